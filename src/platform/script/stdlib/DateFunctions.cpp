/*
 * Registers the script's basic date routines with a HostRegistry: the current clock, building and
 * splitting dates into fields, stepping by months or days, and converting dates to and from text.
 * Each routine is a lambda handed to define with its name and its minimum and maximum argument
 * counts. Routines that answer through their arguments also pass a bit mask. A date-time is a
 * double: the whole part counts days and the fraction is the time of day. DateText does the
 * calendar arithmetic and the parsing, and installDates runs the three installers in turn.
 */
#include "platform/core/WallClock.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/DateText.h"

#include <cmath>

namespace corvel::script::stdlib {

namespace {

// Unwraps a DateText result, handing message to convertError when the encode or parse found no
// valid date.
double checked(std::optional<double> v, const QString& message)
{
    if (!v)
        convertError(message);
    return *v;
}

void installClock(HostRegistry& h)
{
    define(h, QStringLiteral("Now"), 0, 0, true,
        [](CallArgs&) { return Value::dateTime(DateText::fromQDateTime(QDateTime::currentDateTime())); });
    define(h, QStringLiteral("Date"), 0, 0, true, [](CallArgs&) {
        // Date drops the fraction, so 45000.75 (a day at 18:00) becomes 45000, midnight of the
        // same day.
        return Value::dateTime(std::floor(DateText::fromQDateTime(QDateTime::currentDateTime())));
    });
    define(h, QStringLiteral("Time"), 0, 0, true, [](CallArgs&) {
        double now = DateText::fromQDateTime(QDateTime::currentDateTime());
        // Time keeps only the fraction: 45000.75 gives 0.75, which is 18:00 on day 0.
        return Value::dateTime(now - std::floor(now));
    });
}

void installParts(HostRegistry& h)
{
    define(h, QStringLiteral("EncodeDate"), 3, 3, true, [](CallArgs& a) {
        return Value::dateTime(
            checked(DateText::encodeDate(int(a.integer(0)), int(a.integer(1)), int(a.integer(2))),
                QStringLiteral("Invalid argument to date encode")));
    });
    define(h, QStringLiteral("EncodeTime"), 4, 4, true, [](CallArgs& a) {
        return Value::dateTime(checked(
            DateText::encodeTime(int(a.integer(0)), int(a.integer(1)), int(a.integer(2)), int(a.integer(3))),
            QStringLiteral("Invalid argument to time encode")));
    });
    // The set bits of the final mask match the arguments this routine assigns: here 1 to 3, which
    // receive year, month and day, while argument 0 is only read.
    define(
        h, QStringLiteral("DecodeDate"), 4, 4, false,
        [](CallArgs& a) {
            int y, m, d;
            DateText::decodeDate(a[0].toDateTime(), y, m, d);
            a[1] = Value(qint64(y));
            a[2] = Value(qint64(m));
            a[3] = Value(qint64(d));
            return Value();
        },
        0b1110);
    define(
        h, QStringLiteral("DecodeTime"), 5, 5, false,
        [](CallArgs& a) {
            int hh, mm, ss, ms;
            DateText::decodeTime(a[0].toDateTime(), hh, mm, ss, ms);
            a[1] = Value(qint64(hh));
            a[2] = Value(qint64(mm));
            a[3] = Value(qint64(ss));
            a[4] = Value(qint64(ms));
            return Value();
        },
        0b11110);
    // part builds one reader per field so YearOf, MonthOf and DayOf share a single decode; which
    // is 0 for the year, 1 for the month and 2 for the day.
    auto part = [](int which) {
        return [which](CallArgs& a) {
            int y, m, d;
            DateText::decodeDate(a[0].toDateTime(), y, m, d);
            return Value(qint64(which == 0 ? y : (which == 1 ? m : d)));
        };
    };
    define(h, QStringLiteral("YearOf"), 1, 1, true, part(0));
    define(h, QStringLiteral("MonthOf"), 1, 1, true, part(1));
    define(h, QStringLiteral("DayOf"), 1, 1, true, part(2));
    define(h, QStringLiteral("DayOfWeek"), 1, 1, true, [](CallArgs& a) {
        QDate d = DateText::toQDateTime(a[0].toDateTime()).date();
        // Qt numbers Monday 1 to Sunday 7; the modulo turns Sunday into 0, so Monday becomes 2 and
        // Saturday 7.
        return Value(qint64(d.dayOfWeek() % 7 + 1)); // 1 is Sunday
    });
    define(h, QStringLiteral("IncMonth"), 1, 2, true, [](CallArgs& a) {
        double v = a[0].toDateTime();
        QDateTime dt = DateText::toQDateTime(v);
        // The month count defaults to 1 and may be negative; 31 January 2023 plus one month lands
        // on 28 February 2023. Only the date moves, and the time of day from dt is put back.
        QDate moved
            = dt.date().addMonths(int(a.count() > 1 ? a.integer(1) : 1)); // keeps the day within the month
        return Value::dateTime(DateText::fromQDateTime(WallClock::at(moved, dt.time())));
    });
    define(h, QStringLiteral("IncDay"), 1, 2, true,
        [](CallArgs& a) { return Value::dateTime(a[0].toDateTime() + (a.count() > 1 ? a.number(1) : 1.0)); });
    define(h, QStringLiteral("DaysBetween"), 2, 2, true, [](CallArgs& a) {
        // Counts whole days in either order; the 1e-9 lifts a difference such as 2.9999999999 to 3
        // before truncating, while 1.5 still gives 1.
        return Value(qint64(std::trunc(std::fabs(a[0].toDateTime() - a[1].toDateTime()) + 1e-9)));
    });
}

void installTexts(HostRegistry& h)
{
    define(h, QStringLiteral("DateToStr"), 1, 1, true,
        [](CallArgs& a) { return Value(DateText::dateToStr(a[0].toDateTime())); });
    define(h, QStringLiteral("TimeToStr"), 1, 1, true,
        [](CallArgs& a) { return Value(DateText::timeToStr(a[0].toDateTime())); });
    define(h, QStringLiteral("DateTimeToStr"), 1, 1, true,
        [](CallArgs& a) { return Value(DateText::dateTimeToStr(a[0].toDateTime())); });
    define(h, QStringLiteral("FormatDateTime"), 2, 2, true,
        [](CallArgs& a) { return Value(DateText::format(a.string(0), a[1].toDateTime())); });
    define(h, QStringLiteral("StrToDate"), 1, 1, true, [](CallArgs& a) {
        // The text is kept in s so the same string can appear in the error message.
        QString s = a.string(0);
        return Value::dateTime(
            checked(DateText::parseDate(s), QStringLiteral("'%1' is not a valid date").arg(s)));
    });
    define(h, QStringLiteral("StrToTime"), 1, 1, true, [](CallArgs& a) {
        QString s = a.string(0);
        return Value::dateTime(
            checked(DateText::parseTime(s), QStringLiteral("'%1' is not a valid time").arg(s)));
    });
    define(h, QStringLiteral("StrToDateTime"), 1, 1, true, [](CallArgs& a) {
        QString s = a.string(0);
        return Value::dateTime(
            checked(DateText::parseDateTime(s), QStringLiteral("'%1' is not a valid date and time").arg(s)));
    });
    define(h, QStringLiteral("StrToDateDef"), 2, 2, true, [](CallArgs& a) {
        auto d = DateText::parseDate(a.string(0));
        // The second argument is read only when the text does not parse as a date.
        return Value::dateTime(d ? *d : a[1].toDateTime());
    });
}

} // namespace

void installDates(HostRegistry& host)
{
    installClock(host);
    installParts(host);
    installTexts(host);
}

} // namespace corvel::script::stdlib
