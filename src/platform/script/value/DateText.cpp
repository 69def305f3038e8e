/*
 * Converts dates and times to and from a double whose whole part counts days from 1899-12-30 and
 * whose fraction is the time of day. It also formats and parses these values with Spanish month
 * and day names and the day first. dayPart and msOfDay split a value into its day and its
 * milliseconds, and decoding, formatting and QDateTime conversion all go through them. The parsers
 * build values through encodeDate and encodeTime, which give no value when a field is out of
 * range.
 */
#include "platform/script/value/DateText.h"

#include "platform/core/WallClock.h"

#include <QRegularExpression>
#include <cmath>

namespace corvel::script::DateText {

namespace {

const qint64 kBaseDay = QDate(1899, 12, 30).toJulianDay();
const char* const kMonths[] = { "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
    "septiembre", "octubre", "noviembre", "diciembre" };
const char* const kDays[] = { "domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado" };

QString pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

qint64 dayPart(double value)
{
    // The small tolerance lets a value a hair below a whole day, left by arithmetic, count as that
    // day: 2.9999999999999 gives 3. Negative values floor down, so -0.25 falls on day -1.
    return qint64(std::floor(value + 1e-12));
}

int msOfDay(double value)
{
    // fabs covers a value that dayPart rounded up: the tiny negative remainder becomes 0 ms. For
    // -0.25 the remainder from day -1 is 0.75, that is 18:00.
    double frac = std::fabs(value - double(dayPart(value)));
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    // A fraction that rounds to a full day is held at 23:59:59.999, so the time never reads 24:00.
    return int(std::min<qint64>(ms, 86399999));
}

} // namespace

double fromQDateTime(const QDateTime& dt)
{
    double days = double(dt.date().toJulianDay() - kBaseDay);
    // Noon on the day after the base day gives 1.5.
    return days + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime toQDateTime(double value)
{
    QDate d = QDate::fromJulianDay(kBaseDay + dayPart(value));
    return WallClock::at(d, QTime::fromMSecsSinceStartOfDay(msOfDay(value)));
}

std::optional<double> encodeDate(int year, int month, int day)
{
    QDate d(year, month, day);
    // QDate rejects dates such as 31 February, and years outside 1..9999 are refused as well.
    if (!d.isValid() || year < 1 || year > 9999)
        return std::nullopt;
    return double(d.toJulianDay() - kBaseDay);
}

std::optional<double> encodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        return std::nullopt;
    // Noon is 43,200,000 ms of 86,400,000, giving 0.5.
    return (((hour * 60 + minute) * 60 + second) * 1000 + msec) / 86400000.0;
}

void decodeDate(double value, int& year, int& month, int& day)
{
    QDate d = QDate::fromJulianDay(kBaseDay + dayPart(value));
    year = d.year();
    month = d.month();
    day = d.day();
}

void decodeTime(double value, int& hour, int& minute, int& second, int& msec)
{
    int ms = msOfDay(value);
    hour = ms / 3600000;
    minute = ms / 60000 % 60;
    second = ms / 1000 % 60;
    msec = ms % 1000;
}

QString dateToStr(double value)
{
    return format(QStringLiteral("dd/mm/yyyy"), value);
}
QString timeToStr(double value)
{
    return format(QStringLiteral("hh:nn:ss"), value);
}

QString dateTimeToStr(double value)
{
    if (msOfDay(value) == 0)
        return dateToStr(value);
    return format(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
}

QString format(const QString& mask, double value)
{
    int y, mo, d, h, mi, s, ms;
    decodeDate(value, y, mo, d);
    decodeTime(value, h, mi, s, ms);
    // dayOfWeek counts Monday as 1 through Sunday as 7; modulo 7 makes Sunday 0 to match kDays.
    int dow = QDate::fromJulianDay(kBaseDay + dayPart(value)).dayOfWeek() % 7;
    // An empty mask formats as c, the date and time.
    QString m = mask.isEmpty() ? QStringLiteral("c") : mask;
    QString out;
    bool lastWasHour = false;
    int i = 0;
    // Counts the run of the letter c starting at i, in either case, so hh and HH are both a run of
    // 2.
    auto take = [&](QChar c) {
        int n = 0;
        while (i + n < m.size() && m[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < m.size()) {
        QChar c = m[i];
        QChar lc = c.toLower();
        // Quoted text is copied without its quotes; a quote that never closes runs to the end of
        // the mask.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = m.indexOf(c, i + 1);
            if (j < 0)
                j = m.size();
            out += m.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // c gives the date alone at midnight and the date and time otherwise, through
        // dateTimeToStr.
        if (lc == QLatin1Char('c')) {
            out += dateTimeToStr(value);
            ++i;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            int n = take(lc);
            // One or two y give the year's last two digits; three or more give the four-digit
            // year.
            out += n <= 2 ? pad(y % 100, 2) : pad(y, 4);
            i += n;
        } else if (lc == QLatin1Char('m')) {
            int n = take(lc);
            // An m run right after an h run, with only spaces between, means minutes: hh mm gives
            // hours and minutes, while hh:mm gives the month after the colon. n always means
            // minutes.
            if (lastWasHour && n <= 2)
                out += n == 1 ? QString::number(mi) : pad(mi, 2);
            else if (n >= 4)
                out += QString::fromUtf8(kMonths[mo - 1]);
            else if (n == 3)
                out += QString::fromUtf8(kMonths[mo - 1]).left(3);
            else
                out += n == 1 ? QString::number(mo) : pad(mo, 2);
            i += n;
            lastWasHour = false;
            continue;
        } else if (lc == QLatin1Char('d')) {
            int n = take(lc);
            // dddd gives the full weekday name, ddd its first three letters, and d or dd the day
            // of the month.
            if (n >= 4)
                out += QString::fromUtf8(kDays[dow]);
            else if (n == 3)
                out += QString::fromUtf8(kDays[dow]).left(3);
            else
                out += n == 1 ? QString::number(d) : pad(d, 2);
            i += n;
        } else if (lc == QLatin1Char('h')) {
            int n = take(lc);
            out += n == 1 ? QString::number(h) : pad(h, 2);
            i += n;
            lastWasHour = true;
            continue;
        } else if (lc == QLatin1Char('n')) {
            int n = take(lc);
            out += n == 1 ? QString::number(mi) : pad(mi, 2);
            i += n;
        } else if (lc == QLatin1Char('s')) {
            int n = take(lc);
            out += n == 1 ? QString::number(s) : pad(s, 2);
            i += n;
        } else if (lc == QLatin1Char('z')) {
            int n = take(lc);
            // Three or more z pad the milliseconds to three digits; fewer print them unpadded.
            out += n >= 3 ? pad(ms, 3) : QString::number(ms);
            i += n;
        } else if (m.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // Hours before 12 print am and the rest pm; the hour field itself stays 0..23.
            out += h < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else {
            out += c;
            ++i;
        }
        // Spaces keep lastWasHour set; any other character clears it.
        if (lc != QLatin1Char(' '))
            lastWasHour = false;
    }
    return out;
}

std::optional<double> parseDate(const QString& text)
{
    // Day-first forms take /, . or - between parts. A one- or two-digit year below 50 falls in the
    // 2000s and the rest in the 1900s, so year 49 becomes 2049 and year 50 becomes 1950.
    static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2,4})\\s*$"));
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    // A four-digit year first, with dashes, is read as year, month, day.
    QRegularExpressionMatch mt = ymd.match(text);
    if (mt.hasMatch())
        return encodeDate(mt.captured(1).toInt(), mt.captured(2).toInt(), mt.captured(3).toInt());
    mt = dmy.match(text);
    if (!mt.hasMatch())
        return std::nullopt;
    int year = mt.captured(3).toInt();
    if (mt.captured(3).size() <= 2)
        year += year < 50 ? 2000 : 1900;
    return encodeDate(year, mt.captured(2).toInt(), mt.captured(1).toInt());
}

std::optional<double> parseTime(const QString& text)
{
    static const QRegularExpression hms(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?\\s*$"));
    QRegularExpressionMatch mt = hms.match(text);
    if (!mt.hasMatch())
        return std::nullopt;
    // Milliseconds are padded on the right, so .5 is 500 ms, not 5. Absent seconds and
    // milliseconds capture empty and read as 0.
    return encodeTime(mt.captured(1).toInt(), mt.captured(2).toInt(), mt.captured(3).toInt(),
        mt.captured(4).leftJustified(3, QLatin1Char('0')).toInt());
}

std::optional<double> parseDateTime(const QString& text)
{
    QString t = text.trimmed();
    // Date and time are split at the first space or T. With neither, the text is tried as a date,
    // then as a time, so a time alone gives a value on day 0.
    int space = t.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    if (space < 0) {
        if (auto d = parseDate(t))
            return d;
        return parseTime(t);
    }
    auto d = parseDate(t.left(space));
    auto tm = parseTime(t.mid(space + 1));
    // When both parts are present, either one failing fails the whole.
    if (!d || !tm)
        return std::nullopt;
    return *d + *tm;
}

} // namespace corvel::script::DateText
