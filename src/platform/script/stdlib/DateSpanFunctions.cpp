/*
 * Registers the span routines: whole periods and fractional spans between two date-times, stepping
 * by years, weeks and smaller units, and comparisons to the millisecond. It also covers recoding
 * single fields, Unix and Julian conversions, more text parsing, and named constants. Most
 * arithmetic first turns values into whole milliseconds with DateParts::toMs, so results agree to
 * the millisecond rather than to the double's fraction. Field work goes through DateParts::decode
 * and encode, and routines that write into arguments give define a mask of those argument indexes.
 * installDateSpans runs the installers in order.
 */
#include "platform/script/stdlib/DateParts.h"
#include "platform/script/stdlib/DecimalDigits.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/DateText.h"
#include "platform/script/value/ValueError.h"

#include <cmath>

namespace corvel::script::stdlib {

using DateParts::Stamp;

namespace {

// 365.25 / 12, the average month used by the month spans and by ApproxDaysPerMonth.
constexpr double kDaysPerMonth = 30.4375;
constexpr double kDaysPerYear = 365.25;
constexpr double kUnixDay = 25569; // 1 January 1970
constexpr double kJulianDay = 2415018.5; // day 0 as a Julian date

Value date(double v)
{
    return Value::dateTime(v);
}

qint64 msBetween(CallArgs& a)
{
    // The order of the two arguments does not matter: the difference is an absolute count of
    // milliseconds.
    return std::llabs(DateParts::toMs(a[0].toDateTime()) - DateParts::toMs(a[1].toDateTime()));
}

// Raises the date-encode error when an addMonths or encodeDate result is empty.
double datesOrRaise(std::optional<double> v)
{
    if (!v)
        convertError(QStringLiteral("Invalid argument to date encode"));
    return *v;
}

// ...Between counts whole periods, ...Span their fractions, WithinPast... compares the count.
// Months and years count 30.4375 and 365.25 days.
void installBetween(HostRegistry& h)
{
    // Each entry pairs a unit name with its length in milliseconds; a year is 365.25 days,
    // 31557600000 ms.
    const std::pair<const char*, double> units[] = { { "Year", kDaysPerYear * DateParts::kMsPerDay },
        { "Month", kDaysPerMonth * DateParts::kMsPerDay }, { "Week", 7.0 * DateParts::kMsPerDay },
        { "Day", double(DateParts::kMsPerDay) }, { "Hour", 3600000.0 }, { "Minute", 60000.0 },
        { "Second", 1000.0 }, { "MilliSecond", 1.0 } };
    for (const auto& [unit, ms] : units) {
        double size = ms;
        QString u = QLatin1String(unit);
        // Whole-millisecond sizes divide as integers, avoiding the rounding of a double division.
        bool exact = size == std::floor(size);
        auto between = [size, exact](CallArgs& a) {
            qint64 n = msBetween(a);
            // Whole periods only: 2.5 hours, 9000000 ms, gives 2 for HoursBetween.
            return exact ? n / qint64(size) : qint64(std::trunc(double(n) / size));
        };
        if (u != QLatin1String("Day")) // DaysBetween comes with the date routines
            define(h, u + QStringLiteral("sBetween"), 2, 2, true,
                [between](CallArgs& a) { return Value(between(a)); });
        define(h, u + QStringLiteral("Span"), 2, 2, true,
            [size](CallArgs& a) { return Value(double(msBetween(a)) / size); });
        define(h, QStringLiteral("WithinPast") + u + QStringLiteral("s"), 3, 3, true,
            [between](CallArgs& a) { return Value(between(a) <= a.integer(2)); });
    }
}

void installSteps(HostRegistry& h)
{
    define(h, QStringLiteral("IncYear"), 1, 2, true, [](CallArgs& a) {
        // The year count defaults to 1 and is clamped so that n * 12 stays far from overflow.
        // addMonths then caps the day, so 29 February 2024 plus one year gives 28 February 2025.
        qint64 n = std::clamp<qint64>(a.count() > 1 ? a.integer(1) : 1, -100000, 100000);
        return date(datesOrRaise(DateParts::addMonths(a[0].toDateTime(), n * 12)));
    });
    // Weeks are whole numbers of seven days each; the count defaults to 1.
    define(h, QStringLiteral("IncWeek"), 1, 2, true,
        [](CallArgs& a) { return date(a[0].toDateTime() + 7.0 * double(a.count() > 1 ? a.integer(1) : 1)); });
    const std::pair<const char*, qint64> units[]
        = { { "IncHour", 3600000 }, { "IncMinute", 60000 }, { "IncSecond", 1000 }, { "IncMilliSecond", 1 } };
    for (const auto& [name, ms] : units) {
        qint64 size = ms;
        define(h, QLatin1String(name), 1, 2, true, [size](CallArgs& a) {
            // The count may carry a fraction; going through toMs and back puts the result on a
            // whole millisecond, so IncHour by 1.5 moves by 5400000 ms.
            double n = a.count() > 1 ? a.number(1) : 1;
            return date(DateParts::fromMs(
                DateParts::toMs(a[0].toDateTime() + n * double(size) / DateParts::kMsPerDay)));
        });
    }
    define(
        h, QStringLiteral("IncAMonth"), 3, 4, false,
        [](CallArgs& a) {
            // Arguments 0 to 2 are year, month and day, both in and out; an invalid triple raises
            // before any argument is written.
            double from
                = datesOrRaise(DateText::encodeDate(int(a.integer(0)), int(a.integer(1)), int(a.integer(2))));
            Stamp s = DateParts::decode(
                datesOrRaise(DateParts::addMonths(from, a.count() > 3 ? a.integer(3) : 1)));
            a[0] = Value(qint64(s.year));
            a[1] = Value(qint64(s.month));
            a[2] = Value(qint64(s.day));
            return Value();
        },
        0b111);
}

// Compare... answers -1, 0 or 1, to the millisecond.
void installComparisons(HostRegistry& h)
{
    // sign collapses a millisecond difference to -1, 0 or 1.
    auto sign = [](qint64 d) { return Value(qint64(d < 0 ? -1 : (d > 0 ? 1 : 0))); };
    auto whole = [](double v) { return DateParts::toMs(v); };
    auto day = [](double v) { return DateParts::toMs(DateParts::dateOf(v)); };
    // Milliseconds since midnight, so values on different days with the same clock time compare
    // equal.
    auto time = [](double v) { return DateParts::toMs(v) - DateParts::toMs(DateParts::dateOf(v)); };
    // compare defines the Compare and Same pair for one key. It holds h by reference only while
    // installComparisons runs, and the routines it defines copy sign and key.
    auto compare = [&h, sign](const QString& what, auto key) {
        define(h, QStringLiteral("Compare") + what, 2, 2, true,
            [sign, key](CallArgs& a) { return sign(key(a[0].toDateTime()) - key(a[1].toDateTime())); });
        define(h, QStringLiteral("Same") + what, 2, 2, true,
            [key](CallArgs& a) { return Value(key(a[0].toDateTime()) == key(a[1].toDateTime())); });
    };
    compare(QStringLiteral("DateTime"), whole);
    compare(QStringLiteral("Date"), day);
    compare(QStringLiteral("Time"), time);
}

// Replaces count fields, starting at index field (0 is the year through 6, the millisecond), with
// arguments 1 onward, then encodes the result.
Value recode(CallArgs& a, int field, int count)
{
    Stamp s = DateParts::decode(a[0].toDateTime());
    int* fields[] = { &s.year, &s.month, &s.day, &s.hour, &s.minute, &s.second, &s.msec };
    for (int i = 0; i < count; ++i) {
        qint64 v = a.integer(1 + i);
        // The RecodeLeaveFieldAsIs value keeps the decoded field; any other value is clamped to
        // int before it is stored.
        if (v != DateParts::kLeaveAsIs)
            *fields[field + i] = int(std::clamp<qint64>(v, INT32_MIN, INT32_MAX));
    }
    auto v = DateParts::encode(s);
    // Fields that make no date raise with the full field text: RecodeMonth of 30 January 2023 at
    // midnight to 2 reports '2023/2/30 0:0:0.0'.
    if (!v)
        convertError(DateParts::invalidText(s));
    return date(*v);
}

void installRecode(HostRegistry& h)
{
    const char* names[] = { "Year", "Month", "Day", "Hour", "Minute", "Second", "MilliSecond" };
    // One routine per field, RecodeYear through RecodeMilliSecond, each taking the date and one
    // new value.
    for (int f = 0; f < 7; ++f)
        define(h, QStringLiteral("Recode") + QLatin1String(names[f]), 2, 2, true,
            [f](CallArgs& a) { return recode(a, f, 1); });
    define(h, QStringLiteral("RecodeDate"), 4, 4, true, [](CallArgs& a) { return recode(a, 0, 3); });
    define(h, QStringLiteral("RecodeTime"), 5, 5, true, [](CallArgs& a) { return recode(a, 3, 4); });
    define(h, QStringLiteral("RecodeDateTime"), 8, 8, true, [](CallArgs& a) { return recode(a, 0, 7); });
    define(
        h, QStringLiteral("TryRecodeDateTime"), 9, 9, true,
        [](CallArgs& a) {
            // A failed recode surfaces here as ValueError; argument 8 is then left as it was and
            // the answer is false.
            try {
                a[8] = recode(a, 0, 7);
                return Value(true);
            } catch (const ValueError&) {
                return Value(false);
            }
        },
        0b100000000);
    define(
        h, QStringLiteral("ReplaceDate"), 2, 2, false,
        [](CallArgs& a) {
            // Argument 0 is both read and replaced, so its value is taken first; ReplaceDate keeps
            // its time and takes the date of argument 1.
            double v = a[0].toDateTime();
            a[0] = date(DateParts::dateOf(a[1].toDateTime()) + DateParts::timeOf(v));
            return Value();
        },
        0b1);
    define(
        h, QStringLiteral("ReplaceTime"), 2, 2, false,
        [](CallArgs& a) {
            double v = a[0].toDateTime();
            // ReplaceTime keeps argument 0's date and takes argument 1's time of day.
            a[0] = date(DateParts::dateOf(v) + DateParts::timeOf(a[1].toDateTime()));
            return Value();
        },
        0b1);
}

// A Julian day count as a date of the years 1 to 9999.
std::optional<double> julianToDate(double julian, double offset)
{
    double v = julian - offset;
    // The isfinite test is needed because NaN fails both range comparisons; the upper bound is
    // exclusive so that any time on day 2958465 still passes.
    if (!std::isfinite(v) || v < -693593.0 || v >= 2958466.0)
        return std::nullopt;
    return v;
}

void installOtherDays(HostRegistry& h)
{
    define(h, QStringLiteral("DateTimeToUnix"), 1, 1, true,
        [](CallArgs& a) { return Value(qint64(std::llround((a[0].toDateTime() - kUnixDay) * 86400.0))); });
    define(h, QStringLiteral("UnixToDateTime"), 1, 1, true,
        [](CallArgs& a) { return date(double(a.integer(0)) / 86400.0 + kUnixDay); });
    define(h, QStringLiteral("DateTimeToJulianDate"), 1, 1, true,
        [](CallArgs& a) { return Value(a[0].toDateTime() + kJulianDay); });
    define(h, QStringLiteral("DateTimeToModifiedJulianDate"), 1, 1, true,
        [](CallArgs& a) { return Value(a[0].toDateTime() + kJulianDay - 2400000.5); });
    // fromJulian builds a converter for one offset; a number out of range raises with the number
    // shown to two decimals.
    auto fromJulian = [](double offset) {
        return [offset](CallArgs& a) {
            auto v = julianToDate(a.number(0), offset);
            if (!v)
                convertError(QStringLiteral("%1 Julian cannot be represented as a DateTime")
                                 .arg(DecimalDigits::fixed(a.number(0), 2)));
            return date(*v);
        };
    };
    auto tryFromJulian = [](double offset) {
        return
            [offset](CallArgs& a) { return DateParts::answerTry(a, 1, julianToDate(a.number(0), offset)); };
    };
    // Offset that turns a modified Julian date back into a day count.
    const double modified = kJulianDay - 2400000.5;
    define(h, QStringLiteral("JulianDateToDateTime"), 1, 1, true, fromJulian(kJulianDay));
    define(h, QStringLiteral("ModifiedJulianDateToDateTime"), 1, 1, true, fromJulian(modified));
    define(h, QStringLiteral("TryJulianDateToDateTime"), 2, 2, true, tryFromJulian(kJulianDay), 0b10);
    define(h, QStringLiteral("TryModifiedJulianDateToDateTime"), 2, 2, true, tryFromJulian(modified), 0b10);
}

void installTexts(HostRegistry& h)
{
    auto tryRead = [](std::optional<double> (*parse)(const QString&)) {
        // Each Try reader parses the text in argument 0 and writes the date to argument 1 only on
        // success.
        return [parse](CallArgs& a) { return DateParts::answerTry(a, 1, parse(a.string(0))); };
    };
    define(h, QStringLiteral("TryStrToDate"), 2, 2, true, tryRead(&DateText::parseDate), 0b10);
    define(h, QStringLiteral("TryStrToTime"), 2, 2, true, tryRead(&DateText::parseTime), 0b10);
    define(h, QStringLiteral("TryStrToDateTime"), 2, 2, true, tryRead(&DateText::parseDateTime), 0b10);
    auto readOr = [](std::optional<double> (*parse)(const QString&)) {
        return [parse](CallArgs& a) {
            auto v = parse(a.string(0));
            // Argument 1 is the fallback, read only when parsing fails.
            return date(v ? *v : a[1].toDateTime());
        };
    };
    define(h, QStringLiteral("StrToTimeDef"), 2, 2, true, readOr(&DateText::parseTime));
    define(h, QStringLiteral("StrToDateTimeDef"), 2, 2, true, readOr(&DateText::parseDateTime));
    define(
        h, QStringLiteral("DateTimeToString"), 3, 3, false,
        [](CallArgs& a) {
            // The result string goes to argument 0; argument 1 is the format and argument 2 the
            // date-time.
            a[0] = Value(DateText::format(a.string(1), a[2].toDateTime()));
            return Value();
        },
        0b1);
}

void installConstants(HostRegistry& h)
{
    const char* days[] = { "DayMonday", "DayTuesday", "DayWednesday", "DayThursday", "DayFriday",
        "DaySaturday", "DaySunday" };
    // Monday is 1 and Sunday 7, matching isoDayOfWeek and not DayOfWeek, which starts with Sunday.
    for (int i = 0; i < 7; ++i)
        h.setConstant(QLatin1String(days[i]), Value(qint64(i + 1)));
    // RecodeLeaveFieldAsIs shares its value with the marker recode checks for.
    const std::pair<const char*, qint64> counts[] = { { "HoursPerDay", 24 }, { "MinsPerHour", 60 },
        { "SecsPerMin", 60 }, { "MSecsPerSec", 1000 }, { "MinsPerDay", 1440 }, { "SecsPerDay", 86400 },
        { "SecsPerHour", 3600 }, { "MSecsPerDay", 86400000 }, { "DaysPerWeek", 7 },
        { "WeeksPerFortnight", 2 }, { "MonthsPerYear", 12 }, { "YearsPerDecade", 10 },
        { "YearsPerCentury", 100 }, { "YearsPerMillennium", 1000 }, { "DateDelta", 693594 },
        { "UnixDateDelta", 25569 }, { "RecodeLeaveFieldAsIs", DateParts::kLeaveAsIs } };
    for (const auto& [name, value] : counts)
        h.setConstant(QLatin1String(name), Value(value));
    const std::pair<const char*, double> parts[] = { { "OneHour", 1.0 / 24 }, { "OneMinute", 1.0 / 1440 },
        { "OneSecond", 1.0 / 86400 }, { "OneMillisecond", 1.0 / 86400000 },
        { "ApproxDaysPerMonth", kDaysPerMonth }, { "ApproxDaysPerYear", kDaysPerYear } };
    for (const auto& [name, value] : parts)
        h.setConstant(QLatin1String(name), Value(value));
    h.setConstant(QStringLiteral("MinDateTime"), Value::dateTime(-657434.0)); // 1 January 100
    // The last day plus the fraction for 23:59:59.999.
    h.setConstant(QStringLiteral("MaxDateTime"), Value::dateTime(2958465.0 + 86399999.0 / 86400000.0));
}

} // namespace

void installDateSpans(HostRegistry& host)
{
    installBetween(host);
    installSteps(host);
    installComparisons(host);
    installRecode(host);
    installOtherDays(host);
    installTexts(host);
    installConstants(host);
}

} // namespace corvel::script::stdlib
