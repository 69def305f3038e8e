#include "runtime/webquery/TimeStamp.h"

#include <charconv>
#include <cstdio>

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

// The six parts (year, month, day, hour, minute, second) when the stamp is all digits, the
// common case, read by arithmetic; false for anything else.
bool digitParts(QByteArrayView text, int (&parts)[6])
{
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

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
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
    const int year = parts[0], month = parts[1], day = parts[2];
    const bool hasDate = year != 0 && month != 0 && day != 0;
    const bool hasTime = text.size() > 8;
    QDate date = zeroDate();
    QTime time(0, 0);
    if (hasDate) {
        date = QDate(year, month, day);
        if (!date.isValid())
            return {};
    }
    if (hasTime) {
        const int h = parts[3], n = parts[4], s = parts[5];
        if (!QTime::isValid(h, n, s))
            return {};
        time = QTime(h, n, s);
    }
    if (!hasDate && time == QTime(0, 0))
        return {}; // zero
    return { date, time, true };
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
