/*
 * Holds the calendar arithmetic shared by the date routines: splitting a day-count double into a
 * Stamp and back, leap years and month lengths, separating date and time, millisecond conversion,
 * ISO weekdays and weeks, and month stepping. decode and encode wrap DateText's separate date and
 * time halves, and most other helpers go through them or through dateOf. A result that may not
 * exist comes back as an empty optional, and answerTry turns it into the answer of a Try routine.
 */
#include "platform/script/stdlib/DateParts.h"

#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/DateText.h"

#include <cmath>

namespace corvel::script::DateParts {

namespace {

// Upper limit for the dates encodeDateWeek may return.
constexpr double kLastDay = 2958465; // 31 December 9999

} // namespace

Stamp decode(double value)
{
    Stamp s;
    DateText::decodeDate(value, s.year, s.month, s.day);
    DateText::decodeTime(value, s.hour, s.minute, s.second, s.msec);
    return s;
}

std::optional<double> encode(const Stamp& s)
{
    auto date = DateText::encodeDate(s.year, s.month, s.day);
    auto time = DateText::encodeTime(s.hour, s.minute, s.second, s.msec);
    if (!date || !time)
        return std::nullopt;
    // Both halves must be valid: a Stamp with a good date but hour 25 yields nothing.
    return *date + *time;
}

bool isLeapYear(qint64 year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    // February gains a day in leap years: (2024, 2) gives 29 and (2023, 2) gives 28.
    return days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

double dateOf(double value)
{
    Stamp s = decode(value);
    auto date = DateText::encodeDate(s.year, s.month, s.day);
    // Re-encoding the decoded fields gives the date part as DateText counts it.
    return date ? *date : std::floor(value); // beyond the years 1 to 9999
}

double startOfYear(int year)
{
    auto date = DateText::encodeDate(year, 1, 1);
    if (!date)
        stdlib::convertError(QStringLiteral("Invalid argument to date encode"));
    return *date;
}

double timeOf(double value)
{
    return value - dateOf(value);
}

qint64 toMs(double value)
{
    // Clamping the day count keeps the product well within qint64 before llround rounds to the
    // nearest millisecond; 0.5 gives 43200000.
    return std::llround(std::clamp(value, -1e8, 1e8) * double(kMsPerDay)); // far beyond any date
}

double fromMs(qint64 ms)
{
    // fromMs(toMs(v)) rounds v to the nearest whole millisecond.
    return double(ms) / double(kMsPerDay);
}

int isoDayOfWeek(double value)
{
    qint64 day = qint64(std::floor(dateOf(value)));
    // Adding 5 maps Saturday to ISO 6, and the second modulo keeps negative days in range: day -6
    // gives ((-1) % 7 + 7) % 7 + 1 = 7, a Sunday.
    return int(((day + 5) % 7 + 7) % 7) + 1; // day 0, 30 Dec 1899, was a Saturday
}

int isoWeek(double value, int* weekYear)
{
    // The Thursday of the value's Monday-to-Sunday week decides the week's year. For Friday 1
    // January 2021 it is 31 December 2020, 365 days after 1 January 2020, so the week is 365 / 7 +
    // 1 = 53 of 2020.
    double thursday = dateOf(value) + 4 - isoDayOfWeek(value);
    int year = decode(thursday).year;
    if (weekYear)
        *weekYear = year;
    return int((thursday - startOfYear(year)) / 7) + 1;
}

std::optional<double> encodeDateWeek(int year, int week, int dayOfWeek)
{
    // 4 January always falls in ISO week 1, so stepping back to its Monday gives the start of week
    // 1.
    auto jan4 = DateText::encodeDate(year, 1, 4);
    if (!jan4 || week < 1 || dayOfWeek < 1 || dayOfWeek > 7)
        return std::nullopt;
    double monday = *jan4 - (isoDayOfWeek(*jan4) - 1);
    double result = monday + (week - 1) * 7 + (dayOfWeek - 1);
    int resultYear = 0;
    // Weeks past the year's last ISO week spill into the next week-year and are rejected here:
    // week 53 of 2021 is week 1 of 2022.
    isoWeek(result, &resultYear);
    if (resultYear != year || result > kLastDay)
        return std::nullopt;
    return result;
}

std::optional<double> addMonths(double value, qint64 months)
{
    Stamp s = decode(value);
    // Counts months from year 0 so that carries and borrows across years come from one division;
    // the clamps keep total and the year within int.
    qint64 total = qint64(s.year) * 12 + (s.month - 1) + std::clamp<qint64>(months, -200000, 200000);
    Stamp moved = s;
    moved.year = int(std::clamp<qint64>(total / 12, 0, 100000));
    moved.month = int(total % 12) + 1;
    // The day is capped at the target month's length: 31 January 2023 plus one month gives 28
    // February 2023.
    moved.day = std::min(s.day, daysInMonth(moved.year, moved.month));
    auto date = DateText::encodeDate(moved.year, moved.month, moved.day);
    if (!date)
        return std::nullopt;
    // The original value's time of day is carried over.
    return *date + timeOf(value);
}

Value answerTry(CallArgs& a, int out, const std::optional<double>& date)
{
    // The out argument is left untouched when there is no date.
    if (date)
        a[out] = Value::dateTime(*date);
    return Value(date.has_value());
}

QString invalidText(const Stamp& s)
{
    return QStringLiteral("'%1/%2/%3 %4:%5:%6.%7' is not a valid date and time")
        .arg(s.year)
        .arg(s.month)
        .arg(s.day)
        .arg(s.hour)
        .arg(s.minute)
        .arg(s.second)
        .arg(s.msec);
}

} // namespace corvel::script::DateParts
