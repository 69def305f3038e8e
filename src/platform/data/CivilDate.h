#pragma once

#include <QtGlobal>

// Dates of the Gregorian calendar by arithmetic, for readers that parse a date in every cell and
// cannot afford a QDate per cell.
namespace corvel::CivilDate {

inline bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Year 1 or later, a real month and a day the month has.
inline bool isValid(int year, int month, int day)
{
    static constexpr int Days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= Days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// The day number QDate counts, for a valid date.
inline qint64 julianDay(int year, int month, int day)
{
    const int a = month < 3 ? 1 : 0;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

} // namespace corvel::CivilDate
