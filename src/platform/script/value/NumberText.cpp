/*
 * Turns doubles into script number text and parses script integer and real texts through
 * std::to_chars and std::from_chars, so the result never depends on the locale. The parsers trim
 * blanks, take an optional sign and reject any text with characters left over, returning nullopt
 * instead of throwing.
 */
#include "platform/script/value/NumberText.h"

#include <charconv>
#include <cmath>

namespace corvel::script::NumberText {

namespace {

// "1e-05" -> "1E-5", as the dialect writes exponents.
QString tidyExponent(const char* begin, const char* end)
{
    QString out;
    const char* p = begin;
    for (; p != end && *p != 'e' && *p != 'E'; ++p)
        out += QLatin1Char(*p);
    if (p == end)
        return out;
    ++p;
    out += QLatin1Char('E');
    // A plus sign in the exponent is dropped, so "1e+20" becomes "1E20".
    if (p != end && (*p == '+' || *p == '-')) {
        if (*p == '-')
            out += QLatin1Char('-');
        ++p;
    }
    // Leading zeros of the exponent go but its last digit stays, so "1e+00" ends as "1E0".
    while (p + 1 < end && *p == '0')
        ++p;
    for (; p != end; ++p)
        out += QLatin1Char(*p);
    return out;
}

} // namespace

QString fromDouble(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NAN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    return tidyExponent(buf, r.ptr);
}

QString fromDouble(double d, int precision, bool fixed)
{
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, d,
        fixed ? std::chars_format::fixed : std::chars_format::scientific, precision);
    // A fixed or scientific text too long for the buffer, such as a huge value in fixed form,
    // falls back to the shortest form.
    if (r.ec != std::errc())
        return fromDouble(d);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

std::optional<qint64> parseInt(QStringView text)
{
    QByteArray b = text.trimmed().toLatin1();
    if (b.isEmpty())
        return std::nullopt;
    const char* p = b.constData();
    const char* end = p + b.size();
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    // Both "$ff" and "0xff" read as 255; "0x" alone is too short for the prefix, so it is read as
    // decimal and rejected at the "x".
    if (p != end && *p == '$') {
        base = 16;
        ++p;
    } else if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == end)
        return std::nullopt;
    quint64 value = 0;
    auto r = std::from_chars(p, end, value, base);
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    if (!negative && value > quint64(INT64_MAX))
        return std::nullopt;
    // A negative text may reach 2^63; 0 - value then wraps to INT64_MIN, so "-9223372036854775808"
    // is accepted.
    if (negative && value > quint64(INT64_MAX) + 1)
        return std::nullopt;
    return negative ? qint64(0 - value) : qint64(value);
}

std::optional<double> parseDouble(QStringView text)
{
    QByteArray b = text.trimmed().toLatin1();
    if (b.isEmpty())
        return std::nullopt;
    const char* p = b.constData();
    const char* end = p + b.size();
    // from_chars takes a leading minus but no plus, so the plus is skipped here.
    if (*p == '+')
        ++p;
    if (p == end)
        return std::nullopt;
    double value = 0;
    auto r = std::from_chars(p, end, value);
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace corvel::script::NumberText
