/*
 * Registers the remaining date-utility routines. They cover calendar questions such as leap years
 * and month lengths, and the position of a date within a year, month, week, day, hour or minute.
 * They also encode and decode by ISO week, day of the year or week of the month, and give the
 * first and last instants of a period. Fields come from DateParts::decode and go back through
 * DateParts::encode or DateText::encodeDate. A routine that cannot produce a date raises a
 * conversion error, while its Try form stores any date in an argument through answerTry and
 * answers whether there was one. installDateUtils runs the five installers in order.
 */
#include "platform/script/stdlib/DateParts.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/DateText.h"
#include "platform/script/value/ValueError.h"

#include <cmath>

namespace corvel::script::stdlib {

using DateParts::Stamp;

namespace {

const double kLastMs = 86399999.0 / 86400000.0; // 23:59:59.999

Value date(double v)
{
    return Value::dateTime(v);
}

Stamp stampOf(CallArgs& a, int i)
{
    return DateParts::decode(a[i].toDateTime());
}

int intArg(CallArgs& a, int i)
{
    // Saturating instead of truncating keeps a huge argument invalid: 5000000000 becomes
    // 2147483647 rather than wrapping to a value that might pass as a real field.
    return int(std::clamp<qint64>(a.integer(i), INT32_MIN, INT32_MAX));
}

double encodeOrRaise(const Stamp& s)
{
    auto v = DateParts::encode(s);
    if (!v)
        convertError(DateParts::invalidText(s));
    return *v;
}

double dateOrRaise(int year, int month, int day)
{
    auto v = DateText::encodeDate(year, month, day);
    if (!v)
        convertError(QStringLiteral("Invalid argument to date encode"));
    return *v;
}

// `count` arguments from `first` as year, month, day, hour, minute, second, millisecond.
Stamp stampFrom(CallArgs& a, int first, int count, Stamp s = {})
{
    int* fields[] = { &s.year, &s.month, &s.day, &s.hour, &s.minute, &s.second, &s.msec };
    // Stops after count fields, after the seventh field, or when the call has no more arguments;
    // fields not filled keep their value from s, all zero by default.
    for (int f = 0; f < count && f < 7 && first + f < a.count(); ++f)
        *fields[f] = intArg(a, first + f);
    return s;
}

void installCalendar(HostRegistry& h)
{
    define(h, QStringLiteral("IsLeapYear"), 1, 1, true,
        [](CallArgs& a) { return Value(DateParts::isLeapYear(a.integer(0))); });
    define(h, QStringLiteral("IsInLeapYear"), 1, 1, true,
        [](CallArgs& a) { return Value(DateParts::isLeapYear(stampOf(a, 0).year)); });
    define(h, QStringLiteral("DaysInAMonth"), 2, 2, true, [](CallArgs& a) {
        int n = DateParts::daysInMonth(intArg(a, 0), intArg(a, 1));
        // Months outside 1 to 12 give 0 from daysInMonth and raise a range error instead of
        // answering 0.
        if (n == 0)
            throwValueError(ValueError::Kind::Range, QStringLiteral("Range check error"));
        return Value(qint64(n));
    });
    define(h, QStringLiteral("DaysInMonth"), 1, 1, true, [](CallArgs& a) {
        Stamp s = stampOf(a, 0);
        // Month and year come from the date itself, so no range check is needed.
        return Value(qint64(DateParts::daysInMonth(s.year, s.month)));
    });
    define(h, QStringLiteral("DaysInAYear"), 1, 1, true,
        [](CallArgs& a) { return Value(qint64(DateParts::isLeapYear(a.integer(0)) ? 366 : 365)); });
    define(h, QStringLiteral("DaysInYear"), 1, 1, true,
        [](CallArgs& a) { return Value(qint64(DateParts::isLeapYear(stampOf(a, 0).year) ? 366 : 365)); });
    auto weeksIn = [](int year) {
        // 28 December always lies in the last ISO week of its year, so its week number is the
        // year's week count: 53 for 2020, 52 for 2021. Years DateText cannot encode answer 52.
        auto dec28 = DateText::encodeDate(year, 12, 28);
        return Value(qint64(dec28 ? DateParts::isoWeek(*dec28) : 52));
    };
    define(h, QStringLiteral("WeeksInAYear"), 1, 1, true,
        [weeksIn](CallArgs& a) { return weeksIn(intArg(a, 0)); });
    define(h, QStringLiteral("WeeksInYear"), 1, 1, true,
        [weeksIn](CallArgs& a) { return weeksIn(stampOf(a, 0).year); });
    define(h, QStringLiteral("CurrentYear"), 0, 0, true, [](CallArgs&) {
        return Value(qint64(DateParts::decode(DateText::fromQDateTime(QDateTime::currentDateTime())).year));
    });
    auto today = [](double offset) {
        return [offset](CallArgs&) {
            // offset is -1, 0 or 1 day from midnight of the current date.
            return date(DateParts::dateOf(DateText::fromQDateTime(QDateTime::currentDateTime())) + offset);
        };
    };
    define(h, QStringLiteral("Today"), 0, 0, true, today(0));
    define(h, QStringLiteral("Yesterday"), 0, 0, true, today(-1));
    define(h, QStringLiteral("Tomorrow"), 0, 0, true, today(1));
    define(h, QStringLiteral("IsToday"), 1, 1, true, [](CallArgs& a) {
        double now = DateText::fromQDateTime(QDateTime::currentDateTime());
        return Value(DateParts::dateOf(now) == DateParts::dateOf(a[0].toDateTime()));
    });
    define(h, QStringLiteral("IsSameDay"), 2, 2, true, [](CallArgs& a) {
        return Value(DateParts::dateOf(a[0].toDateTime()) == DateParts::dateOf(a[1].toDateTime()));
    });
    define(h, QStringLiteral("DateOf"), 1, 1, true,
        [](CallArgs& a) { return date(DateParts::dateOf(a[0].toDateTime())); });
    define(h, QStringLiteral("TimeOf"), 1, 1, true,
        [](CallArgs& a) { return date(DateParts::timeOf(a[0].toDateTime())); });
    define(
        h, QStringLiteral("IsPM"), 1, 1, true, [](CallArgs& a) { return Value(stampOf(a, 0).hour >= 12); });
    define(h, QStringLiteral("IsAM"), 1, 1, true, [](CallArgs& a) { return Value(stampOf(a, 0).hour < 12); });
    define(h, QStringLiteral("IsValidDate"), 3, 3, true,
        [](CallArgs& a) { return Value(DateParts::encode(stampFrom(a, 0, 3)).has_value()); });
    define(h, QStringLiteral("IsValidTime"), 4, 4, true, [](CallArgs& a) {
        // 1 January 2000 is a placeholder date so that only the time fields decide the encode.
        Stamp s { 2000, 1, 1, intArg(a, 0), intArg(a, 1), intArg(a, 2), intArg(a, 3) };
        return Value(
            s.hour == 24 ? s.minute == 0 && s.second == 0 && s.msec == 0 : DateParts::encode(s).has_value());
    });
    define(h, QStringLiteral("IsValidDateTime"), 7, 7, true,
        [](CallArgs& a) { return Value(DateParts::encode(stampFrom(a, 0, 7)).has_value()); });
    define(h, QStringLiteral("IsValidDateDay"), 2, 2, true, [](CallArgs& a) {
        qint64 day = a.integer(1);
        // Checks the year range and the day against the year's length directly: (2023, 366) is
        // false and (2024, 366) is true.
        return Value(a.integer(0) >= 1 && a.integer(0) <= 9999 && day >= 1
            && day <= (DateParts::isLeapYear(a.integer(0)) ? 366 : 365));
    });
    define(h, QStringLiteral("IsValidDateWeek"), 3, 3, true, [](CallArgs& a) {
        // encodeDateWeek does the checking, including rejecting a week 53 the year does not have.
        return Value(DateParts::encodeDateWeek(intArg(a, 0), intArg(a, 1), intArg(a, 2)).has_value());
    });
}

// The field of a date inside a larger period: DayOfTheYear, MinuteOfTheDay, ...
void installFields(HostRegistry& h)
{
    // field registers a one-argument routine that applies fn to the date and answers the integer
    // result.
    auto field = [&h](const char* name, auto fn) {
        define(h, QLatin1String(name), 1, 1, true,
            [fn](CallArgs& a) { return Value(qint64(fn(a[0].toDateTime()))); });
    };
    // Milliseconds since midnight, taken as a difference of rounded counts so it stays whole.
    auto msOfDay = [](double v) { return DateParts::toMs(v) - DateParts::toMs(DateParts::dateOf(v)); };
    auto dayOfYear = [](double v) {
        // 1 January gives 1 and 31 December of a leap year gives 366.
        return qint64(DateParts::dateOf(v) - DateParts::startOfYear(DateParts::decode(v).year)) + 1;
    };
    auto dayOfWeek = [](double v) { return qint64(DateParts::isoDayOfWeek(v)); };
    auto dayOfMonth = [](double v) { return qint64(DateParts::decode(v).day); };
    field("HourOf", [](double v) { return DateParts::decode(v).hour; });
    field("MinuteOf", [](double v) { return DateParts::decode(v).minute; });
    field("SecondOf", [](double v) { return DateParts::decode(v).second; });
    field("MilliSecondOf", [](double v) { return DateParts::decode(v).msec; });
    field("MonthOfTheYear", [](double v) { return DateParts::decode(v).month; });
    field("WeekOf", [](double v) { return DateParts::isoWeek(v); });
    field("WeekOfTheYear", [](double v) { return DateParts::isoWeek(v); });
    field("DayOfTheYear", dayOfYear);
    field("DayOfTheMonth", dayOfMonth);
    field("DayOfTheWeek", dayOfWeek);
    // Days 1 to 7 are the first occurrence of their weekday in the month, days 8 to 14 the second,
    // and so on.
    field("NthDayOfWeek", [](double v) { return (DateParts::decode(v).day - 1) / 7 + 1; });
    const std::pair<const char*, qint64> units[]
        = { { "Hour", 3600000 }, { "Minute", 60000 }, { "Second", 1000 }, { "MilliSecond", 1 } };
    for (const auto& [unit, ms] : units) {
        qint64 size = ms;
        // within counts from midnight of day 1 of a period: whole days before the value's day plus
        // its milliseconds of the day, divided by the unit. At 06:30 on 2 January, HourOfTheYear
        // gives (86400000 + 23400000) / 3600000 = 30.
        auto within = [size, msOfDay](qint64 days) {
            return [size, msOfDay, days](
                       double v) { return ((days - 1) * DateParts::kMsPerDay + msOfDay(v)) / size; };
        };
        QString u = QLatin1String(unit);
        define(h, u + QStringLiteral("OfTheDay"), 1, 1, true,
            [size, msOfDay](CallArgs& a) { return Value(msOfDay(a[0].toDateTime()) / size); });
        define(h, u + QStringLiteral("OfTheYear"), 1, 1, true, [within, dayOfYear](CallArgs& a) {
            double v = a[0].toDateTime();
            return Value(within(dayOfYear(v))(v));
        });
        define(h, u + QStringLiteral("OfTheMonth"), 1, 1, true, [within, dayOfMonth](CallArgs& a) {
            double v = a[0].toDateTime();
            return Value(within(dayOfMonth(v))(v));
        });
        define(h, u + QStringLiteral("OfTheWeek"), 1, 1, true, [within, dayOfWeek](CallArgs& a) {
            double v = a[0].toDateTime();
            // dayOfWeek is the ISO day, so the week counted here begins on Monday.
            return Value(within(dayOfWeek(v))(v));
        });
    }
    const std::tuple<const char*, qint64, qint64> small[]
        = { { "MinuteOfTheHour", 60000, 60 }, { "SecondOfTheHour", 1000, 3600 },
              { "MilliSecondOfTheHour", 1, 3600000 }, { "SecondOfTheMinute", 1000, 60 },
              { "MilliSecondOfTheMinute", 1, 60000 }, { "MilliSecondOfTheSecond", 1, 1000 } };
    for (const auto& [name, size, per] : small) {
        qint64 unit = size, count = per;
        define(h, QLatin1String(name), 1, 1, true,
            [unit, count, msOfDay](CallArgs& a) { return Value(msOfDay(a[0].toDateTime()) / unit % count); });
    }
}

// The ISO week of the month: weeks run Monday to Sunday and belong to the month of their Thursday.
void monthWeek(double v, int& year, int& month, int& week)
{
    // Moves to the Thursday of the value's ISO week: Monday 29 April 2024 becomes Thursday 2 May
    // 2024, so it is in week 1 of May.
    double thursday = DateParts::dateOf(v) + 4 - DateParts::isoDayOfWeek(v);
    Stamp s = DateParts::decode(thursday);
    year = s.year;
    month = s.month;
    // The Thursday's day of the month fixes the week: Thursdays on days 1 to 7 are in week 1.
    week = (s.day - 1) / 7 + 1;
}

std::optional<double> encodeMonthWeek(int year, int month, qint64 week, qint64 dayOfWeek)
{
    auto first = DateText::encodeDate(year, month, 1);
    if (!first || week < 1 || week > 6 || dayOfWeek < 1 || dayOfWeek > 7)
        return std::nullopt;
    // The first Thursday on or after the 1st: 1 May 2024 is a Wednesday (ISO 3), so (4 - 3 + 7) %
    // 7 = 1 day later, 2 May.
    double thursday = *first + (4 - DateParts::isoDayOfWeek(*first) + 7) % 7;
    // Three days back is the Monday of week 1, 29 April 2024, from which weeks and days are
    // counted.
    double v = thursday - 3 + double((week - 1) * 7 + (dayOfWeek - 1));
    int y, m, w;
    monthWeek(v, y, m, w);
    // Decoding the result again rejects weeks and days that run into another month's weeks, such
    // as a week 6 the month does not have.
    if (y != year || m != month || w != week)
        return std::nullopt;
    return v;
}

// The nth given weekday of a month: the second Tuesday of March 2024.
std::optional<double> dayOfWeekInMonth(int year, int month, qint64 nth, qint64 dayOfWeek)
{
    auto first = DateText::encodeDate(year, month, 1);
    if (!first || nth < 1 || nth > 5 || dayOfWeek < 1 || dayOfWeek > 7)
        return std::nullopt;
    // Steps forward to the first matching weekday, then by whole weeks: 1 March 2024 is a Friday
    // (ISO 5), so the second Tuesday is 1 March + (2 - 5 + 7) % 7 + 7 = 12 March.
    double day = *first + double((dayOfWeek - DateParts::isoDayOfWeek(*first) + 7) % 7 + (nth - 1) * 7);
    // A fifth occurrence that spills into the next month is rejected.
    if (DateParts::decode(day).month != month)
        return std::nullopt;
    return day;
}

std::optional<double> encodeDateDay(qint64 year, qint64 day)
{
    // The year is clamped before the cast to int so a huge year is not narrowed by wrapping; the
    // day limit uses the unclamped year.
    auto jan1 = DateText::encodeDate(int(std::clamp<qint64>(year, 0, 10000)), 1, 1);
    if (!jan1 || day < 1 || day > (DateParts::isLeapYear(year) ? 366 : 365))
        return std::nullopt;
    // Day 60 of 2024 is 1 January plus 59 days, 29 February.
    return *jan1 + double(day - 1);
}

QString fieldList(CallArgs& a, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(a.integer(i));
    // Renders the first count integer arguments as a parenthesised list such as (2024, 13, 1, 1)
    // for error texts.
    return QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

// (year, week[, day of week]) of the call, the day of week `dayOfWeek` when left out.
double dateWeekOrRaise(CallArgs& a, int dayOfWeek)
{
    // The day of the week actually used, supplied or defaulted, is also the one shown in the error
    // text.
    int dow = a.count() > 2 ? intArg(a, 2) : dayOfWeek;
    auto v = DateParts::encodeDateWeek(intArg(a, 0), intArg(a, 1), dow);
    if (!v)
        convertError(QStringLiteral("(%1, %2, %3) is not a valid DateWeek triplet")
                         .arg(a.integer(0))
                         .arg(a.integer(1))
                         .arg(dow));
    return *v;
}

void writeStamp(CallArgs& a, int first, const Stamp& s)
{
    const int fields[] = { s.year, s.month, s.day, s.hour, s.minute, s.second, s.msec };
    // Stops at the call's last argument, so a shorter call receives only the leading fields.
    for (int i = first, f = 0; i < a.count() && f < 7; ++i, ++f)
        a[i] = Value(qint64(fields[f]));
}

void installEncoding(HostRegistry& h)
{
    define(h, QStringLiteral("EncodeDateTime"), 7, 7, true,
        [](CallArgs& a) { return date(encodeOrRaise(stampFrom(a, 0, 7))); });
    define(
        h, QStringLiteral("DecodeDateTime"), 8, 8, false,
        [](CallArgs& a) {
            // Arguments 1 to 7 receive the year through the millisecond of argument 0.
            writeStamp(a, 1, stampOf(a, 0));
            return Value();
        },
        0b11111110);
    // The fields come first, the result last; a time alone is a time of day 0.
    auto tryEncode = [](int count, bool timeOnly) {
        return [count, timeOnly](CallArgs& a) {
            Stamp s = timeOnly
                ? Stamp { 1899, 12, 30, intArg(a, 0), intArg(a, 1), intArg(a, 2), intArg(a, 3) }
                : stampFrom(a, 0, count);
            // The result goes to the argument right after the fields: index 3 for TryEncodeDate, 4
            // for TryEncodeTime, 7 for TryEncodeDateTime.
            return DateParts::answerTry(a, count, DateParts::encode(s));
        };
    };
    define(h, QStringLiteral("TryEncodeDate"), 4, 4, true, tryEncode(3, false), 0b1000);
    define(h, QStringLiteral("TryEncodeTime"), 5, 5, true, tryEncode(4, true), 0b10000);
    define(h, QStringLiteral("TryEncodeDateTime"), 8, 8, true, tryEncode(7, false), 0b10000000);
    define(
        h, QStringLiteral("DecodeDateFully"), 5, 5, true,
        [](CallArgs& a) {
            Stamp s = stampOf(a, 0);
            // writeStamp fills arguments 1 to 4 with year, month, day and hour; the next line must
            // come after it because it replaces the hour in argument 4.
            writeStamp(a, 1, s);
            // This day of the week counts from Sunday as 1: ISO 7 gives 1 and ISO 1 gives 2. The
            // answer is whether the year is a leap year.
            a[4] = Value(qint64(DateParts::isoDayOfWeek(a[0].toDateTime()) % 7 + 1));
            return Value(DateParts::isLeapYear(s.year));
        },
        0b11110);
    define(h, QStringLiteral("EncodeDateWeek"), 2, 3, true,
        [](CallArgs& a) { return date(dateWeekOrRaise(a, 1)); });
    define(
        h, QStringLiteral("TryEncodeDateWeek"), 3, 4, true,
        [](CallArgs& a) {
            // Argument 2 receives the date; the optional argument 3 is the day of the week, Monday
            // when left out.
            return DateParts::answerTry(a, 2,
                DateParts::encodeDateWeek(intArg(a, 0), intArg(a, 1), a.count() > 3 ? intArg(a, 3) : 1));
        },
        0b100);
    define(
        h, QStringLiteral("DecodeDateWeek"), 4, 4, false,
        [](CallArgs& a) {
            double v = a[0].toDateTime();
            int year = 0;
            // The year written is the ISO week-year, which can differ from the calendar year: 1
            // January 2021 decodes as 2020, week 53.
            int week = DateParts::isoWeek(v, &year);
            a[1] = Value(qint64(year));
            a[2] = Value(qint64(week));
            a[3] = Value(qint64(DateParts::isoDayOfWeek(v)));
            return Value();
        },
        0b1110);
    define(h, QStringLiteral("EncodeDateDay"), 2, 2, true, [](CallArgs& a) {
        auto v = encodeDateDay(a.integer(0), a.integer(1));
        if (!v)
            convertError(QStringLiteral("%1 is not a valid DateDay pair").arg(fieldList(a, 2)));
        return date(*v);
    });
    define(
        h, QStringLiteral("TryEncodeDateDay"), 3, 3, true,
        [](CallArgs& a) { return DateParts::answerTry(a, 2, encodeDateDay(a.integer(0), a.integer(1))); },
        0b100);
    define(
        h, QStringLiteral("DecodeDateDay"), 3, 3, false,
        [](CallArgs& a) {
            double v = a[0].toDateTime();
            int year = DateParts::decode(v).year;
            a[1] = Value(qint64(year));
            // Counts days from 1 January of the decoded year, so 1 January gives 1.
            a[2] = Value(qint64(DateParts::dateOf(v) - DateParts::startOfYear(year)) + 1);
            return Value();
        },
        0b110);
}

void installMonthWeeks(HostRegistry& h)
{
    define(h, QStringLiteral("WeekOfTheMonth"), 1, 1, true, [](CallArgs& a) {
        int y, m, w;
        // The week is that of the ISO week's Thursday, so a date at the end of a month can count
        // as week 1 of the next month.
        monthWeek(a[0].toDateTime(), y, m, w);
        return Value(qint64(w));
    });
    define(h, QStringLiteral("EncodeDateMonthWeek"), 4, 4, true, [](CallArgs& a) {
        auto v = encodeMonthWeek(intArg(a, 0), intArg(a, 1), a.integer(2), a.integer(3));
        if (!v)
            convertError(QStringLiteral("%1 is not a valid DateMonthWeek quad").arg(fieldList(a, 4)));
        return date(*v);
    });
    define(
        h, QStringLiteral("DecodeDateMonthWeek"), 5, 5, false,
        [](CallArgs& a) {
            double v = a[0].toDateTime();
            int y, m, w;
            monthWeek(v, y, m, w);
            // Year and month are those of the week's Thursday, not of the date: 29 April 2024
            // decodes as May 2024, week 1.
            a[1] = Value(qint64(y));
            a[2] = Value(qint64(m));
            a[3] = Value(qint64(w));
            a[4] = Value(qint64(DateParts::isoDayOfWeek(v)));
            return Value();
        },
        0b11110);
    define(h, QStringLiteral("EncodeDayOfWeekInMonth"), 4, 4, true, [](CallArgs& a) {
        auto v = dayOfWeekInMonth(intArg(a, 0), intArg(a, 1), a.integer(2), a.integer(3));
        if (!v)
            convertError(QStringLiteral("%1 is not a valid DayOfWeekInMonth quad").arg(fieldList(a, 4)));
        return date(*v);
    });
    auto tryFour = [](std::optional<double> (*encode)(int, int, qint64, qint64)) {
        return [encode](CallArgs& a) {
            // Argument 4 receives the date; arguments 2 and 3 stay 64-bit so the encoders' range
            // checks see them unclamped.
            return DateParts::answerTry(a, 4, encode(intArg(a, 0), intArg(a, 1), a.integer(2), a.integer(3)));
        };
    };
    define(h, QStringLiteral("TryEncodeDayOfWeekInMonth"), 5, 5, true, tryFour(&dayOfWeekInMonth), 0b10000);
    define(h, QStringLiteral("TryEncodeDateMonthWeek"), 5, 5, true, tryFour(&encodeMonthWeek), 0b10000);
    define(h, QStringLiteral("IsValidDateMonthWeek"), 4, 4, true, [](CallArgs& a) {
        return Value(encodeMonthWeek(intArg(a, 0), intArg(a, 1), a.integer(2), a.integer(3)).has_value());
    });
    define(
        h, QStringLiteral("DecodeDayOfWeekInMonth"), 5, 5, false,
        [](CallArgs& a) {
            double v = a[0].toDateTime();
            Stamp s = DateParts::decode(v);
            a[1] = Value(qint64(s.year));
            a[2] = Value(qint64(s.month));
            // Unlike DecodeDateMonthWeek, these fields come from the calendar date: day 12 is
            // occurrence 2 of its weekday in its own month.
            a[3] = Value(qint64((s.day - 1) / 7 + 1));
            a[4] = Value(qint64(DateParts::isoDayOfWeek(v)));
            return Value();
        },
        0b11110);
}

// StartOf... is the period's first day at midnight, EndOf... its last day at 23:59:59.999.
void installBounds(HostRegistry& h)
{
    auto bound = [&h](const QString& period, int minArgs, int maxArgs, auto first, auto last) {
        define(h, QStringLiteral("StartOf") + period, minArgs, maxArgs, true,
            [first](CallArgs& a) { return date(first(a)); });
        define(h, QStringLiteral("EndOf") + period, minArgs, maxArgs, true,
            [last](CallArgs& a) { return date(last(a) + kLastMs); });
    };
    auto lastOfMonth
        = [](int y, int m) { return dateOrRaise(y, m, std::max(DateParts::daysInMonth(y, m), 1)); };
    bound(
        QStringLiteral("TheYear"), 1, 1, [](CallArgs& a) { return dateOrRaise(stampOf(a, 0).year, 1, 1); },
        [](CallArgs& a) { return dateOrRaise(stampOf(a, 0).year, 12, 31); });
    bound(
        QStringLiteral("AYear"), 1, 1, [](CallArgs& a) { return dateOrRaise(intArg(a, 0), 1, 1); },
        [](CallArgs& a) { return dateOrRaise(intArg(a, 0), 12, 31); });
    bound(
        QStringLiteral("TheMonth"), 1, 1,
        [](CallArgs& a) {
            Stamp s = stampOf(a, 0);
            return dateOrRaise(s.year, s.month, 1);
        },
        [lastOfMonth](CallArgs& a) {
            Stamp s = stampOf(a, 0);
            return lastOfMonth(s.year, s.month);
        });
    bound(
        QStringLiteral("AMonth"), 2, 2,
        [](CallArgs& a) { return dateOrRaise(intArg(a, 0), intArg(a, 1), 1); },
        [lastOfMonth](CallArgs& a) { return lastOfMonth(intArg(a, 0), intArg(a, 1)); });
    auto monday = [](CallArgs& a) {
        double v = a[0].toDateTime();
        // Steps back to the Monday of the ISO week; the end is that Monday plus six days, a
        // Sunday.
        return DateParts::dateOf(v) - (DateParts::isoDayOfWeek(v) - 1);
    };
    bound(QStringLiteral("TheWeek"), 1, 1, monday, [monday](CallArgs& a) { return monday(a) + 6; });
    auto weekDay
        = [](int dayOfWeek) { return [dayOfWeek](CallArgs& a) { return dateWeekOrRaise(a, dayOfWeek); }; };
    // Without a third argument StartOfAWeek uses Monday and EndOfAWeek uses Sunday of the given
    // ISO week; a supplied day of the week overrides both.
    bound(QStringLiteral("AWeek"), 2, 3, weekDay(1), weekDay(7));
    auto day = [](CallArgs& a) { return DateParts::dateOf(a[0].toDateTime()); };
    bound(QStringLiteral("TheDay"), 1, 1, day, day);
    auto aDay = [](CallArgs& a) {
        // Two arguments are a year and a day of the year; three are year, month and day.
        if (a.count() == 2) {
            auto v = encodeDateDay(a.integer(0), a.integer(1));
            if (!v)
                convertError(QStringLiteral("%1 is not a valid DateDay pair").arg(fieldList(a, 2)));
            return *v;
        }
        return dateOrRaise(intArg(a, 0), intArg(a, 1), intArg(a, 2));
    };
    bound(QStringLiteral("ADay"), 2, 3, aDay, aDay);
}

} // namespace

void installDateUtils(HostRegistry& host)
{
    installCalendar(host);
    installFields(host);
    installEncoding(host);
    installMonthWeeks(host);
    installBounds(host);
}

} // namespace corvel::script::stdlib
