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

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

Value decode(QByteArrayView text)
{
    const int year = part(text, 0, 4), month = part(text, 4, 2), day = part(text, 6, 2);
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
        const int h = part(text, 8, 2), n = part(text, 10, 2), s = part(text, 12, 2);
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
