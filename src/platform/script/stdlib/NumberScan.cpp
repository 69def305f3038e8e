/*
 * Reads integers and reals from script text by hand and puts the 1-based column of the first
 * character that does not fit into `Scan::errorAt`. `integer` walks through a sign, an optional
 * hexadecimal prefix and the digits using `digitOf`. Before each step it checks for overflow
 * against a bound derived from `bits`. `real` only checks the layout with `skipBlanks` and
 * `skipDigits`, then passes the checked span to `std::from_chars`. `toInteger` and `toReal` wrap
 * these and turn any nonzero `errorAt` into an empty optional; `toReal` also accepts trailing
 * blanks.
 */
#include "platform/script/stdlib/NumberScan.h"

#include <charconv>
#include <cmath>

namespace corvel::script::NumberScan {

namespace {

int digitOf(QChar c, int base)
{
    char16_t u = c.unicode();
    // Characters outside 0-9, a-f and A-F map to 99, which is at least any base used here, so they
    // return -1 just like digits too large for the base (an 'a' in base 10 gives 10, which also
    // returns -1).
    int d = u >= '0' && u <= '9' ? u - '0'
        : u >= 'a' && u <= 'f'   ? u - 'a' + 10
        : u >= 'A' && u <= 'F'   ? u - 'A' + 10
                                 : 99;
    return d < base ? d : -1;
}

int skipBlanks(QStringView text, int i)
{
    // Only the space character counts as a blank; tabs and line breaks stop the skip.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return i;
}

int skipDigits(QStringView text, int i)
{
    while (i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9')
        ++i;
    return i;
}

} // namespace

Scan integer(QStringView text, int bits)
{
    Scan r;
    const int n = text.size();
    int i = skipBlanks(text, 0);
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    // A bare "$", "x" or "X" selects hexadecimal, and so does the two-character "0x" or "0X"; a
    // "0" followed by anything else stays a decimal digit.
    if (i < n
        && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
        && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Decimal bounds are signed magnitudes: for 32 bits they are 2147483647 when positive and
    // 2147483648 when negative, so "-2147483648" fits. Hexadecimal may use all `bits` bits, for
    // example 4294967295 for 32.
    const quint64 limit = base == 16 ? (bits >= 64 ? ~quint64(0) : (quint64(1) << bits) - 1)
                                     : (quint64(1) << (bits - 1)) - (negative ? 0 : 1);
    quint64 value = 0;
    int start = i;
    for (; i < n; ++i) {
        int d = digitOf(text[i], base);
        // The check runs before the multiply, so `value` never wraps. With limit 255 (8-bit hex)
        // and value 15, digit 15 passes because (255-15)/16 = 15, giving 255; one more digit then
        // fails. Trailing blanks and any other stray character also stop here, with that
        // character's column.
        if (d < 0 || value > (limit - quint64(d)) / quint64(base)) {
            r.errorAt = i + 1;
            return r;
        }
        value = value * quint64(base) + quint64(d);
    }
    // Nothing was read after the sign or prefix: empty text gives errorAt 1 and "$" gives errorAt
    // 2.
    if (i == start) {
        r.errorAt = i + 1;
        return r;
    }
    // Unsigned negation keeps the two's-complement bit pattern, so the negative decimal limit 2^63
    // in 64 bits becomes the minimum qint64.
    quint64 result = negative ? 0 - value : value;
    if (base == 16 && bits < 64) { // a full-width hexadecimal text wraps within its bits
        // Masks to `bits`, then sign-extends from the top bit: "$FF" with 8 bits is 255, stays 255
        // after masking, and has bit 7 set, so it becomes -1.
        result &= (quint64(1) << bits) - 1;
        if (result >> (bits - 1))
            result |= ~quint64(0) << bits;
    }
    r.integer = qint64(result);
    return r;
}

Scan real(QStringView text, bool trailingBlanks)
{
    Scan r;
    const int n = text.size();
    int i = skipBlanks(text, 0);
    int from = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int intEnd = skipDigits(text, i);
    int end = intEnd;
    // A number needs a digit before or after the point, so "5." and ".5" pass, while "." alone
    // fails with errorAt 2.
    bool digits = intEnd > i;
    if (end < n && text[end] == QLatin1Char('.')) {
        int fracEnd = skipDigits(text, end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits) {
        r.errorAt = end + 1;
        return r;
    }
    if (end < n && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
        int e = end + 1;
        if (e < n && (text[e] == QLatin1Char('+') || text[e] == QLatin1Char('-')))
            ++e;
        int expEnd = skipDigits(text, e);
        // An "e" must be followed by digits, so "1e" and "1e+" fail at the column just past the
        // exponent sign.
        if (expEnd == e) {
            r.errorAt = expEnd + 1;
            return r;
        }
        end = expEnd;
    }
    int rest = trailingBlanks ? skipBlanks(text, end) : end;
    // Anything left over is an error at its own column, including blanks when `trailingBlanks` is
    // false.
    if (rest < n) {
        r.errorAt = rest + 1;
        return r;
    }
    QByteArray b = text.mid(from, end - from).toLatin1();
    const char* p = b.constData();
    // `std::from_chars` rejects a leading '+', so it is stepped over; a '-' is passed through.
    if (*p == '+')
        ++p;
    auto parsed = std::from_chars(p, b.constData() + b.size(), r.real);
    // An out-of-range result counts as underflow to zero when the text has a negative exponent or
    // starts with "0." or "."; any other out-of-range or non-finite result is an error at the
    // number's first column.
    bool tiny = b.contains("e-") || b.contains("E-") || b.startsWith("0.") || b.startsWith(".");
    if (parsed.ec == std::errc::result_out_of_range && tiny)
        r.real = 0; // too small: underflows to zero
    else if (parsed.ec != std::errc() || !std::isfinite(r.real))
        r.errorAt = from + 1;
    return r;
}

std::optional<qint64> toInteger(QStringView text, int bits)
{
    Scan s = integer(text, bits);
    return s.errorAt ? std::nullopt : std::optional<qint64>(s.integer);
}

std::optional<double> toReal(QStringView text)
{
    Scan s = real(text, true);
    return s.errorAt ? std::nullopt : std::optional<double>(s.real);
}

} // namespace corvel::script::NumberScan
