#include "platform/core/WallClock.h"

namespace corvel::WallClock {

QDateTime of(const QDateTime& dt)
{
    if (dt.timeSpec() == Qt::UTC)
        return dt;
    // QDateTime keeps the date and time of a local time it calls invalid
    return dt.date().isValid() && dt.time().isValid() ? at(dt.date(), dt.time()) : QDateTime();
}

QDateTime now()
{
    return of(QDateTime::currentDateTime());
}

QDateTime fromString(const QString& text, const QString& format)
{
    const qsizetype clock = format.indexOf(QLatin1Char('H'));
    if (clock < 0) {
        const QDate date = QDate::fromString(text, format);
        return date.isValid() ? at(date) : QDateTime();
    }
    // the character before the time part separates date and time in the text too
    const qsizetype split = clock > 0 ? text.indexOf(format.at(clock - 1)) : -1;
    if (split < 0)
        return {};
    const QDate date = QDate::fromString(text.left(split), format.left(clock - 1));
    const QTime time = QTime::fromString(text.mid(split + 1), format.mid(clock));
    return date.isValid() && time.isValid() ? at(date, time) : QDateTime();
}

} // namespace corvel::WallClock
