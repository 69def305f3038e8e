#pragma once

#include <QString>

namespace corvel::script::DecimalDigits {

// Number texts of Format, FormatFloat and FloatToStrF. A value is first taken to 15 significant
// digits, the precision of its decimal form, and then rounded half away from zero, so 2.5 gives
// "3" and 1.005 gives "1.01" with two decimals. "." is the decimal separator.

// The digits of |v| rounded to `count` significant ones; v = d.ddd x 10^exponent.
struct Digits {
    QString digits;
    int exponent = 0;
};
Digits significant(double v, int count);

// "-12.35": `decimals` digits after the point; no sign when every digit is zero.
QString fixed(double v, int decimals);
// "1.50E+003": `precision` significant digits, at least `expDigits` exponent digits.
QString scientific(double v, int precision, int expDigits);
// Fixed when the value has at most `precision` integer digits and is 0.0001 or more, else
// scientific; trailing zeros dropped.
QString general(double v, int precision, int expDigits);

} // namespace corvel::script::DecimalDigits
