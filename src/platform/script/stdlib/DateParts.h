#pragma once

#include "platform/script/api/CallArgs.h"

#include <QString>
#include <optional>

namespace corvel::script::DateParts {

// A date-time's fields, read and written by arithmetic on the day count (no time zone).
struct Stamp {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

constexpr int kLeaveAsIs = 65535; // RecodeLeaveFieldAsIs
constexpr qint64 kMsPerDay = 86400000;

Stamp decode(double value);
std::optional<double> encode(const Stamp& s);
bool isLeapYear(qint64 year);
int daysInMonth(int year, int month); // 0 for a month outside 1..12
double dateOf(double value);
double timeOf(double value);
double startOfYear(int year); // EConvertError outside the years 1 to 9999
qint64 toMs(double value);
double fromMs(qint64 ms);
int isoDayOfWeek(double value); // 1 is Monday
// The ISO week (weeks start on Monday; week 1 holds the year's first Thursday) and its year.
int isoWeek(double value, int* weekYear = nullptr);
std::optional<double> encodeDateWeek(int year, int week, int dayOfWeek);
std::optional<double> addMonths(double value, qint64 months); // none past year 9999
// The Try... routines: the date goes to argument `out` when there is one; answers whether.
Value answerTry(CallArgs& a, int out, const std::optional<double>& date);
// The text of EConvertError for fields that make no date: "'2023/2/30 0:0:0.0' is not ...".
QString invalidText(const Stamp& s);

} // namespace corvel::script::DateParts
