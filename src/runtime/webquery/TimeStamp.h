#pragma once

#include "platform/core/WallClock.h"

#include <QByteArrayView>
#include <QDateTime>

namespace corvel {

// The 14-digit time stamps of the result text: yyyymmddhhnnss. The date part counts only when
// year, month and day are all non-zero, the time part only when the text is longer than 8
// characters; a part that is not a number counts 0. A stamp of zero, or one that forms no
// valid date or time, gives an invalid QDateTime (read as NULL). A time alone lies on
// 30 December 1899, the day the date-time zero stands for.
//
// Date and time stay apart: a local QDateTime per value would look the time zone up each time.
namespace TimeStamp {

struct Value {
    QDate date;
    QTime time;
    bool valid = false; // false for zero and for an invalid stamp
    QDateTime toDateTime() const { return valid ? WallClock::at(date, time) : QDateTime(); }
};

Value decode(QByteArrayView text);
QByteArray encodeDate(QDate date); // yyyymmdd
QByteArray encodeDateTime(const QDateTime& value); // yyyymmddhhnnss
QDate zeroDate();

} // namespace TimeStamp

} // namespace corvel
