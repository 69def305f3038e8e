/*
 * Turns doubles into decimal text for the script's number formatting. It first takes the value's
 * 15-significant-digit scientific form from std::to_chars. It then rounds that digit string by
 * hand, half away from zero, working on the digits as text rather than on the double. exactDigits
 * supplies the digits and exponent that significant, fixed, scientific and general all start from,
 * and roundedPrefix and increment do the rounding and carry. In fixed, scientific and general, NaN
 * and the infinities return fixed words before any digits are taken.
 */
#include "platform/script/stdlib/DecimalDigits.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace corvel::script::DecimalDigits {

namespace {

// exactDigits always yields this many digits, so the digit string reads as an integer scaled by
// 10^(exponent - 14).
constexpr int kPrecision = 15;

// |v| as 15 significant digits and the power of ten of the first one.
Digits exactDigits(double v)
{
    char buf[64];
    // With 14 decimals, 1234.5 becomes "1.23450000000000e+03", giving digits "123450000000000" and
    // exponent 3; zero gives all zeros and exponent 0.
    auto r
        = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, kPrecision - 1);
    Digits d;
    const char* p = buf;
    // Copies every character before the 'e' except the point.
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += QLatin1Char(*p);
    if (p != r.ptr)
        std::from_chars(p + 1 + (p[1] == '+'), r.ptr, d.exponent);
    return d;
}

// Adds one to the last digit, carrying; "99" becomes "100".
QString increment(QString s)
{
    // Turns trailing 9s into 0s from the right; if every digit was a 9, the result is one digit
    // longer, which callers use to detect the carry.
    int i = s.size() - 1;
    for (; i >= 0 && s[i] == QLatin1Char('9'); --i)
        s[i] = QLatin1Char('0');
    if (i < 0)
        return QLatin1Char('1') + s;
    // The digit here is below '9', so adding one to its code stays a digit.
    s[i] = QChar(s[i].unicode() + 1);
    return s;
}

// The first `keep` digits, rounded half away from zero by the next one.
QString roundedPrefix(const QString& digits, int keep)
{
    // A rounding position left of the first digit leaves no digits at all.
    if (keep < 0)
        return QString();
    QString head = digits.left(keep);
    // Only the single next digit decides, on magnitudes, which gives half away from zero; with
    // keep 0 and digits "5…", increment("0") returns "1".
    if (keep < digits.size() && digits[keep] >= QLatin1Char('5'))
        return increment(head.isEmpty() ? QStringLiteral("0") : head);
    return head;
}

QString special(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// A minus sign appears only when a nonzero digit is actually printed, so -0.001 with two decimals
// gives "0.00".
bool negativeText(double v, const QString& digits)
{
    return v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

// Always writes the exponent's sign and pads it to expDigits: exponent 3 with 3 digits gives
// "E+003".
QString exponentText(int exponent, int expDigits)
{
    return QString(exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"))
        + QString::number(std::abs(exponent)).rightJustified(expDigits, QLatin1Char('0'));
}

} // namespace

Digits significant(double v, int count)
{
    Digits d = exactDigits(v);
    // Beyond 15 digits there is nothing left to round, so the digits are padded with zeros up to
    // count.
    count = std::clamp(count, 1, 18);
    if (count >= kPrecision) {
        d.digits = d.digits.leftJustified(count, QLatin1Char('0'));
        return d;
    }
    QString r = roundedPrefix(d.digits, count);
    // Digits "9995…" with count 3 round to "1000"; the last digit is dropped and the exponent
    // grows, giving "100".
    if (r.size() > count) { // 9.99 -> 10.0
        r.chop(1);
        ++d.exponent;
    }
    d.digits = r;
    return d;
}

QString fixed(double v, int decimals)
{
    if (!std::isfinite(v))
        return special(v);
    decimals = std::clamp(decimals, 0, 400);
    Digits d = exactDigits(v);
    // d.digits x 10^(exponent - 14) x 10^decimals, as an integer
    int shift = d.exponent - (kPrecision - 1) + decimals;
    // A negative kPrecision + shift rounds to nothing, or to "1" if the first digit is 5 or more.
    QString n = shift >= 0 ? d.digits + QString(shift, QLatin1Char('0'))
                           : roundedPrefix(d.digits, kPrecision + shift);
    // Padding to decimals + 1 digits guarantees an integer digit: 0.004 with 2 decimals rounds to
    // "" and becomes "000", printed as "0.00".
    n = n.rightJustified(decimals + 1, QLatin1Char('0'));
    int intDigits = n.size() - decimals;
    int lead = 0;
    // Strips leading zeros but keeps at least one integer digit.
    while (lead < intDigits - 1 && n[lead] == QLatin1Char('0'))
        ++lead;
    QString text = n.mid(lead, intDigits - lead);
    if (decimals > 0)
        text += QLatin1Char('.') + n.right(decimals);
    return negativeText(v, n) ? QLatin1Char('-') + text : text;
}

QString scientific(double v, int precision, int expDigits)
{
    if (!std::isfinite(v))
        return special(v);
    Digits d = significant(v, precision);
    QString mantissa = d.digits.left(1);
    if (d.digits.size() > 1)
        mantissa += QLatin1Char('.') + d.digits.mid(1);
    int exponent = v == 0 ? 0 : d.exponent;
    // The sign follows the rounded digits, so -0.0 prints without a minus.
    QString sign = negativeText(v, d.digits) ? QStringLiteral("-") : QString();
    return sign + mantissa + exponentText(exponent, expDigits);
}

QString general(double v, int precision, int expDigits)
{
    if (!std::isfinite(v))
        return special(v);
    if (v == 0)
        return QStringLiteral("0");
    Digits d = significant(v, precision);
    QString digits = d.digits;
    // Drops trailing zeros, keeping at least one digit.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString sign = v < 0 ? QStringLiteral("-") : QString();
    // Unlike scientific, this form writes no '+' in the exponent: 123456 with precision 4 and 2
    // exponent digits gives "1.235E05".
    if (d.exponent >= precision || d.exponent < -4) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += QLatin1Char('.') + digits.mid(1);
        QString e = QString::number(std::abs(d.exponent)).rightJustified(expDigits, QLatin1Char('0'));
        return sign + mantissa + QLatin1Char('E') + (d.exponent < 0 ? QStringLiteral("-") : QString()) + e;
    }
    // 0.00125 has exponent -3 and digits "125", giving "0." followed by two zeros and then "125".
    if (d.exponent < 0)
        return sign + QStringLiteral("0.") + QString(-d.exponent - 1, QLatin1Char('0')) + digits;
    // 1200 has digits "12" and exponent 3, so two zeros are appended to make "1200".
    if (digits.size() <= d.exponent + 1)
        return sign + digits + QString(d.exponent + 1 - digits.size(), QLatin1Char('0'));
    // 12.5 has digits "125" and exponent 1, which splits into "12.5".
    return sign + digits.left(d.exponent + 1) + QLatin1Char('.') + digits.mid(d.exponent + 1);
}

} // namespace corvel::script::DecimalDigits
