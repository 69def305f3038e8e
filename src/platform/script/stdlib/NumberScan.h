#pragma once

#include <QString>
#include <optional>

namespace corvel::script::NumberScan {

// How the dialect reads numbers from text: `Val` and the StrTo* routines. Blanks are spaces only.
// `errorAt` is the 1-based position of the first character that does not fit (Val's code), 0 when
// the whole text is a number.
struct Scan {
    qint64 integer = 0;
    double real = 0;
    int errorAt = 0;
};

// Leading blanks, a sign, decimal digits or hexadecimal ones after "$" or "0x", and nothing after.
// Hexadecimal texts may fill every bit of a `bits`-wide integer (`$FFFFFFFF` is -1 in 32 bits).
Scan integer(QStringView text, int bits);
// Optional sign, digits with an optional "." and exponent; blanks before, and after when
// `trailingBlanks` (the StrTo* routines allow them, Val does not).
Scan real(QStringView text, bool trailingBlanks);

std::optional<qint64> toInteger(QStringView text, int bits);
std::optional<double> toReal(QStringView text);

} // namespace corvel::script::NumberScan
