#pragma once

#include <QDateTime>

// Stored dates and date-times are wall-clock readings. They are carried as UTC date-times,
// which no time zone moves or invalidates: a local midnight that the zone skips (Santiago's in
// September) is still a date. Only the clock's "now" is read in the local zone.
namespace corvel::WallClock {

inline QDateTime at(QDate date, QTime time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}

// The same reading, whatever zone `dt` was built in; a local time that the zone skips keeps
// its date and time too. Invalid when there is no date.
QDateTime of(const QDateTime& dt);

// What the local clock reads now.
QDateTime now();

// `text` read by a QDateTime `format` of a date, or of a date, one separating character and a
// time from the first "H" on; the date and the time are read apart, so no zone can refuse them.
// Invalid when the text does not fit.
QDateTime fromString(const QString& text, const QString& format);

} // namespace corvel::WallClock
