#include "runtime/webquery/TimeStamp.h"

#include "platform/data/CivilDate.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace corvel::TimeStamp {

namespace {

int part(QByteArrayView text, qsizetype from, qsizetype length)
{
    if (from >= text.size())
        return 0;
    const QByteArrayView p = text.sliced(from, qMin(length, text.size() - from));
    int value = 0;
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
    if (ec != std::errc() || end != p.data() + p.size())
        return 0;
    return value;
}

// Eight digits at `p` as four two-digit numbers, read as one word; false when a byte is not a
// digit.
bool digitPairs(const char* p, int (&pairs)[4])
{
    constexpr quint64 Zeros = 0x3030303030303030ULL;
    constexpr quint64 HighNibbles = 0xF0F0F0F0F0F0F0F0ULL;
    quint64 word;
    std::memcpy(&word, p, 8);
    if ((word & HighNibbles) != Zeros || ((word + 0x0606060606060606ULL) & HighNibbles) != Zeros)
        return false;
    word -= Zeros;
    // Each even byte becomes ten times itself plus the byte after it (the first byte read is the
    // lowest on a little-endian machine).
    word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFULL;
    for (int i = 0; i < 4; ++i)
        pairs[i] = int((word >> (16 * i)) & 0xFF);
    return true;
}

// A stamp of exactly 8 or 14 characters, the ones the service writes; false when it is not all
// digits.
bool wholeDigitParts(QByteArrayView text, int (&parts)[6])
{
    int date[4];
    if (!digitPairs(text.data(), date))
        return false;
    int time[4] = { 0, 0, 0, 0 };
    if (text.size() == 14 && !digitPairs(text.data() + 6, time)) // ddhhnnss
        return false;
    parts[0] = date[0] * 100 + date[1];
    parts[1] = date[2];
    parts[2] = date[3];
    parts[3] = time[1];
    parts[4] = time[2];
    parts[5] = time[3];
    return true;
}

// The six parts (year, month, day, hour, minute, second) when the stamp is all digits, the
// common case, read by arithmetic; false for anything else.
bool digitParts(QByteArrayView text, int (&parts)[6])
{
    if constexpr (std::endian::native == std::endian::little) {
        if (text.size() == 14 || text.size() == 8)
            return wholeDigitParts(text, parts);
    }
    static constexpr int Start[6] = { 0, 4, 6, 8, 10, 12 };
    static constexpr int End[6] = { 4, 6, 8, 10, 12, 14 };
    const qsizetype n = qMin<qsizetype>(text.size(), 14);
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    for (int p = 0; p < 6; ++p) {
        int value = 0;
        for (qsizetype i = Start[p]; i < qMin<qsizetype>(End[p], n); ++i)
            value = value * 10 + (text[i] - '0');
        parts[p] = value;
    }
    return true;
}

constexpr qint64 ZeroDay = 2415019; // 30 December 1899

// The stamp from its six parts, without building a QDate or a QTime from parts.
Value fromParts(const int (&parts)[6], bool hasTime)
{
    const int year = parts[0], month = parts[1], day = parts[2];
    const bool hasDate = year != 0 && month != 0 && day != 0;
    qint64 jd = ZeroDay;
    if (hasDate && year < 1) {
        // Only a malformed stamp ("-001...") gets here; the calendar's own rules judge it.
        const QDate date(year, month, day);
        if (!date.isValid())
            return {};
        jd = date.toJulianDay();
    } else if (hasDate) {
        if (!CivilDate::isValid(year, month, day))
            return {};
        jd = CivilDate::julianDay(year, month, day);
    }
    int ms = 0;
    if (hasTime) {
        const int h = parts[3], n = parts[4], s = parts[5];
        if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59)
            return {};
        ms = ((h * 60 + n) * 60 + s) * 1000;
    }
    if (!hasDate && ms == 0)
        return {}; // zero
    return { QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms), true };
}

} // namespace

QDate zeroDate()
{
    return QDate::fromJulianDay(ZeroDay);
}

Value decode(QByteArrayView text)
{
    int parts[6];
    if (!digitParts(text, parts)) {
        parts[0] = part(text, 0, 4);
        parts[1] = part(text, 4, 2);
        parts[2] = part(text, 6, 2);
        parts[3] = part(text, 8, 2);
        parts[4] = part(text, 10, 2);
        parts[5] = part(text, 12, 2);
    }
    return fromParts(parts, text.size() > 8);
}

QByteArray encodeDate(QDate date)
{
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%04d%02d%02d", date.year(), date.month(), date.day());
    return QByteArray(buf, n);
}

QByteArray encodeDateTime(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    char buf[24];
    const int n = d == zeroDate()
        ? std::snprintf(buf, sizeof buf, "00000000%02d%02d%02d", t.hour(), t.minute(), t.second())
        : std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.year(), d.month(), d.day(), t.hour(),
            t.minute(), t.second());
    return QByteArray(buf, n);
}

} // namespace corvel::TimeStamp
