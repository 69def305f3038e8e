/*
 * Converts MemTable cells to and from QVariant, text, integers, doubles, booleans, date-times and
 * bytes, with one stored form per kind: Date as a Julian day, Time as milliseconds since midnight,
 * DateTime as Julian day times 86400000 plus the time's milliseconds, and Bool as 0 or 1 in the
 * integer slot. Each reader first maps a NULL cell to the kind's empty value, then switches on the
 * column kind. write() sends textual variants to writeText() and date-like ones through
 * writeDateLike() to the storeDateTime helpers. Texts are read by ASCII parsers over
 * std::from_chars and a hand-written ISO fast path, so the process locale never matters. Failures
 * raise CorvelError through invalidValue() or cannotRead().
 */
#include "platform/data/FieldValueCodec.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/MemTableColumn.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace corvel {

namespace {

// 24 * 60 * 60 * 1000; DateTime cells and day-number fractions both count in these units.
constexpr qint64 MsPerDay = 86400000;
// The -1 leaves room for the time of day added after the multiply: (max / MsPerDay - 1) * MsPerDay
// + 86399999 stays below max. That is about 1.07e11 days either way.
constexpr qint64 MaxDateTimeDay = std::numeric_limits<qint64>::max() / MsPerDay - 1;
// Day number 0 of the day-number scale, so day number 1.5 is DayZero + 1 at 12:00.
const qint64 DayZero = QDate(1899, 12, 30).toJulianDay();

// Numbers are ASCII; anything else is not a number.
bool toAscii(QStringView text, std::string& out)
{
    // Trimming first lets surrounding whitespace through. Any non-ASCII character, including
    // non-ASCII digits, refuses. A blank text returns false, so the parsers may read the first
    // char of out without a size check.
    text = text.trimmed();
    out.clear();
    out.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
        out.push_back(char(c.unicode()));
    }
    return !out.empty();
}

// Rounds toward negative infinity, unlike C++ '/'. For example floorDiv(-1, 86400000) is -1 where
// '/' gives 0, so a DateTime stored as -1 reads as day -1 at 86399999 ms.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The word naming a kind in error messages; Text and Memo leave the switch and get "text".
QString kindWord(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        return QStringLiteral("integer");
    case FieldKind::Double:
        return QStringLiteral("number");
    case FieldKind::Bool:
        return QStringLiteral("boolean");
    case FieldKind::Date:
        return QStringLiteral("date");
    case FieldKind::Time:
        return QStringLiteral("time");
    case FieldKind::DateTime:
        return QStringLiteral("date-time");
    case FieldKind::Blob:
        return QStringLiteral("blob");
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return QStringLiteral("text");
}

// Raised by the writers when a value cannot become the column's kind. Being [[noreturn]] lets
// callers continue as if the value were valid.
[[noreturn]] void invalidValue(const MemTableColumn& col, const QString& shown)
{
    throw CorvelError(QStringLiteral("'%1' is not a valid %2 value for field %3")
                          .arg(shown, kindWord(col.kind()), col.def().name));
}

// Raised by the to* readers when the stored kind has no conversion to the one asked for, e.g. a
// Blob read as an integer.
[[noreturn]] void cannotRead(const MemTableColumn& col, const QString& as)
{
    throw CorvelError(QStringLiteral("El campo %1 (%2) no se puede leer como %3")
                          .arg(col.def().name, kindWord(col.kind()), as));
}

// A text field read as another kind: a blank text reads as the kind's empty value, one that
// `parse` refuses raises.
template <class T, class Parse>
T parsedText(const MemTableColumn& col, int row, const char* kind, Parse parse)
{
    // Starts from a value-initialised T, so a blank text yields 0, 0.0, false or an invalid
    // QDateTime. The error quotes the untrimmed text.
    const QStringView t = col.textAt(row);
    T v {};
    if (t.trimmed().isEmpty())
        return v;
    if (!parse(t, v))
        throw CorvelError(QStringLiteral("'%1' is not a valid %2 value for field %3")
                              .arg(t.toString(), QLatin1String(kind), col.def().name));
    return v;
}

// Byte arrays show as "<bytes>" in messages rather than their content.
QString shownValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? QStringLiteral("<bytes>") : v.toString();
}

// Bool is not integral here; the callers that accept Bool test QMetaType::Bool themselves.
bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// QByteArray counts as text, so write() decodes it as UTF-8 for every kind except Blob, which
// write() handles before this test.
bool isTextual(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

QString textOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Only Int32 needs a range check, because the value arrives as qint64. For example, 3000000000
// raises in an Int32 field and is stored in an Int64 one.
void storeInteger(MemTableColumn& col, int row, qint64 v, const QString& shown)
{
    if (col.kind() == FieldKind::Int32
        && (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()))
        throw CorvelError(QStringLiteral("%1 está fuera del rango del campo %2").arg(shown, col.def().name));
    col.setInt(row, v);
}

// std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. NaN, infinities and
// magnitudes of 9.2e18 or more raise first, since they have no qint64 result.
qint64 roundedInteger(MemTableColumn& col, double d, const QString& shown)
{
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        throw CorvelError(QStringLiteral("%1 está fuera del rango del campo %2").arg(shown, col.def().name));
    return std::llround(d);
}

// Date and time travel apart so that no local QDateTime (and no zone lookup) is built per cell.
void storeDateTime(MemTableColumn& col, int row, const QDate& date, const QTime& time)
{
    // A Time field needs only a valid time, so an invalid date is ignored there. Date and DateTime
    // need both parts, so an invalid time stores NULL even in a Date field.
    const bool valid = col.kind() == FieldKind::Time ? time.isValid() : date.isValid() && time.isValid();
    if (!valid) {
        col.setNull(row);
        return;
    }
    // The default branch is the DateTime encoding.
    switch (col.kind()) {
    case FieldKind::Date:
        col.setInt(row, date.toJulianDay());
        break;
    case FieldKind::Time:
        col.setInt(row, time.msecsSinceStartOfDay());
        break;
    default: {
        // Milliseconds from the Julian epoch fit 64 bits for about 290 million years.
        const qint64 day = date.toJulianDay();
        // Beyond MaxDateTimeDay the multiply below would overflow qint64, so those days raise
        // instead of wrapping.
        if (day > MaxDateTimeDay || day < -MaxDateTimeDay)
            throw CorvelError(
                QStringLiteral("%1 está fuera del rango del campo %2")
                    .arg(FieldValueCodec::formatDateTime(WallClock::at(date, time)), col.def().name));
        // For example, Julian day 2451545 at 12:00 stores 2451545 * 86400000 + 43200000 =
        // 211813531200000.
        col.setInt(row, day * MsPerDay + time.msecsSinceStartOfDay());
        break;
    }
    }
}

// Passes dt through WallClock::of and stores NULL when the result is invalid. Otherwise its date
// and time go to the overload above.
void storeDateTime(MemTableColumn& col, int row, const QDateTime& dt)
{
    const QDateTime wall = WallClock::of(dt);
    if (!wall.isValid())
        col.setNull(row);
    else
        storeDateTime(col, row, wall.date(), wall.time());
}

// Inverse of storeDateTime. A Time is placed on DayZero, so its day number is its fraction alone.
// DateTime splits with floorDiv, so negative stored values still get a time of day in 0..86399999.
QDateTime dateTimeOf(const MemTableColumn& col, int row)
{
    const qint64 raw = col.intAt(row);
    switch (col.kind()) {
    case FieldKind::Date:
        return WallClock::at(QDate::fromJulianDay(raw));
    case FieldKind::Time:
        return WallClock::at(QDate::fromJulianDay(DayZero), QTime::fromMSecsSinceStartOfDay(int(raw)));
    default: {
        const qint64 day = floorDiv(raw, MsPerDay);
        return WallClock::at(
            QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(raw - day * MsPerDay)));
    }
    }
}

// The same as toDayNumber(dateTimeOf(..)) straight from the stored value: a local QDateTime
// costs a time-zone lookup per cell, which bulk copies cannot afford.
double dayNumberOf(const MemTableColumn& col, int row)
{
    // For example, a Date of DayZero + 2 gives 2.0, and a Time of 64800000 ms (18:00) gives 0.75.
    const qint64 raw = col.intAt(row);
    switch (col.kind()) {
    case FieldKind::Date:
        return double(raw - DayZero);
    case FieldKind::Time:
        return double(raw) / double(MsPerDay);
    default: {
        const qint64 day = floorDiv(raw, MsPerDay);
        return double(day - DayZero) + double(raw - day * MsPerDay) / double(MsPerDay);
    }
    }
}

// Writes a date-like or numeric variant into a Date, Time or DateTime column, or into write()'s
// one-row DateTime column for Double fields. A QDate is stored at midnight, so in a Time column it
// stores 0. A number is a day number, e.g. 2.5 is DayZero + 2 at 12:00. A Bool or any other type
// raises.
void writeDateLike(MemTableColumn& col, int row, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        storeDateTime(col, row, v.toDateTime());
        return;
    case QMetaType::QDate:
        storeDateTime(col, row, v.toDate(), QTime(0, 0));
        return;
    case QMetaType::QTime:
        // A bare time has no date for a Date column, so it raises rather than storing DayZero.
        if (col.kind() == FieldKind::Date)
            invalidValue(col, shownValue(v));
        storeDateTime(col, row, QDate::fromJulianDay(DayZero), v.toTime());
        return;
    default:
        break;
    }
    if (isIntegral(v) || isFloating(v)) {
        storeDateTime(col, row, FieldValueCodec::fromDayNumber(v.toDouble()));
        return;
    }
    invalidValue(col, shownValue(v));
}

} // namespace

// Null or invalid variants give a null QString. Bool, numbers and date kinds use the same forms
// toText() gives the matching column kinds. Anything else goes through textOf().
QString FieldValueCodec::variantText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isIntegral(v))
        return QString::number(v.toLongLong());
    if (isFloating(v))
        return formatDouble(v.toDouble());
    switch (v.typeId()) {
    case QMetaType::QDate:
        return formatDate(v.toDate());
    case QMetaType::QTime:
        return formatTime(v.toTime());
    case QMetaType::QDateTime:
        return formatDateTime(v.toDateTime());
    default:
        return textOf(v);
    }
}

// std::to_chars with no precision writes the shortest text that reads back to the same double,
// always with '.', e.g. 0.1 gives "0.1" and 1e21 gives "1e+21".
QString FieldValueCodec::formatDouble(double v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// from_chars takes a leading '-' but not '+', so one '+' is skipped. "+-5" keeps its '+' and fails
// instead of reading -5. The whole trimmed text must be consumed, so "12abc" fails, and overflow
// fails through the error code.
bool FieldValueCodec::parseInteger(QStringView text, qint64& out)
{
    std::string s;
    if (!toAscii(text, s))
        return false;
    const char* b = s.data();
    if (*b == '+' && s.size() > 1 && b[1] != '-')
        ++b;
    const auto res = std::from_chars(b, s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Same sign handling as parseInteger. chars_format::general accepts fixed and exponent forms such
// as "1.5" and "2e3" but no hex. The decimal separator is always '.'.
bool FieldValueCodec::parseDouble(QStringView text, double& out)
{
    std::string s;
    if (!toAscii(text, s))
        return false;
    const char* b = s.data();
    if (*b == '+' && s.size() > 1 && b[1] != '-')
        ++b;
    const auto res = std::from_chars(b, s.data() + s.size(), out, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Compared case-insensitively after trimming: " Yes " gives true and "N" gives false. Any other
// word, "2" included, returns false and leaves out untouched.
bool FieldValueCodec::parseBoolean(QStringView text, bool& out)
{
    static const char* const truths[] = { "true", "t", "1", "yes", "y" };
    static const char* const falsities[] = { "false", "f", "0", "no", "n" };
    const QStringView t = text.trimmed();
    for (const char* w : truths) {
        if (t.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0)
            return out = true, true;
    }
    for (const char* w : falsities) {
        if (t.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0)
            return out = false, true;
    }
    return false;
}

// Invalid whenever splitDateTime refuses; otherwise WallClock::at of the two parts.
QDateTime FieldValueCodec::parseDateTime(QStringView text)
{
    QDate date;
    QTime time;
    if (!splitDateTime(text, date, time))
        return {};
    return WallClock::at(date, time);
}

// The date of a full date-time text, so a time part is accepted and dropped. An invalid time part
// still makes the whole text fail.
QDate FieldValueCodec::parseDate(QStringView text)
{
    QDate date;
    QTime time;
    return splitDateTime(text, date, time) ? date : QDate();
}

bool FieldValueCodec::splitDateTime(QStringView text, QDate& date, QTime& time)
{
    const QStringView t = text.trimmed();
    auto digits = [&](qsizetype from, qsizetype count, int& out) {
        if (from + count > t.size())
            return false;
        out = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    auto at = [&](qsizetype i, char c) { return i < t.size() && t[i] == QLatin1Char(c); };

    // The common forms, read by hand since loaders call this once per cell:
    // yyyy-MM-dd, then optionally " " or "T" and HH:mm, :ss, .z to .zzz.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
    // Fast path. For example, "yyyy-MM-dd HH:mm:ss.5" reads 500 ms and ".05" reads 50, because
    // each fraction digit takes the next smaller scale.
    bool simple = digits(0, 4, y) && at(4, '-') && digits(5, 2, mo) && at(7, '-') && digits(8, 2, d);
    // end records how far the fast path read. Trailing text such as a zone suffix leaves end short
    // of the size, and the text goes to Qt's reader.
    qsizetype end = 10;
    if (simple && t.size() > 10) {
        simple = (at(10, ' ') || at(10, 'T')) && digits(11, 2, h) && at(13, ':') && digits(14, 2, mi);
        end = 16;
        if (simple && at(16, ':')) {
            simple = digits(17, 2, sec);
            end = 19;
            if (simple && at(19, '.')) {
                qsizetype i = 20;
                int scale = 100;
                while (i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80) {
                    ms += (t[i].unicode() - '0') * scale;
                    scale /= 10;
                    ++i;
                }
                // One to three fraction digits; four or more leave the fast path.
                simple = i > 20 && i <= 23;
                end = i;
            }
        }
    }
    // QDate and QTime give invalid objects for parts such as month 13 or hour 24. Such a text
    // returns false here without trying Qt's reader.
    if (simple && end == t.size()) {
        date = QDate(y, mo, d);
        time = QTime(h, mi, sec, ms);
        return date.isValid() && time.isValid();
    }

    // Anything else ISO allows (a zone suffix, for one) through Qt's reader. Wall-clock values:
    // the date and time are kept as written, with no zone conversion; a text without a zone is
    // read as UTC, where no midnight is skipped.
    QString s = t.toString();
    // Qt's ISO reader expects 'T' between date and time, so a space there is swapped.
    if (s.size() > 10 && s[10] == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    // Zone markers are sought only after the date, since the date's own '-' signs would otherwise
    // look like an offset.
    const QStringView clock = QStringView(s).mid(std::min<qsizetype>(s.size(), 10));
    if (!clock.endsWith(QLatin1Char('Z')) && !clock.contains(QLatin1Char('+'))
        && !clock.contains(QLatin1Char('-')))
        s += QLatin1Char('Z');
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        return false;
    date = dt.date();
    time = dt.time();
    return true;
}

// Qt's ISO time reader, e.g. "08:30" or "08:30:15.250"; there is no fast path and no zone
// handling.
QTime FieldValueCodec::parseTime(QStringView text)
{
    return QTime::fromString(text.trimmed().toString(), Qt::ISODateWithMs);
}

QString FieldValueCodec::formatDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString FieldValueCodec::formatTime(const QTime& t)
{
    // Milliseconds appear only when nonzero: "08:30:15" but "08:30:15.250".
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString FieldValueCodec::formatDateTime(const QDateTime& dt)
{
    // Always writes milliseconds and a space, a form splitDateTime reads back on its fast path.
    return formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

double FieldValueCodec::toDayNumber(const QDateTime& dt)
{
    // Uses the QDateTime's own date and time, with no zone conversion. For example, DayZero + 1 at
    // 06:00 gives 1.25.
    return double(dt.date().toJulianDay() - DayZero)
        + double(dt.time().msecsSinceStartOfDay()) / double(MsPerDay);
}

// Magnitudes past 1e9 days are refused. floor keeps the fraction positive: -0.25 becomes DayZero -
// 1 at 18:00. A fraction rounding to a full day rolls over: 0.9999999999 rounds to 86400000 ms,
// which becomes the next midnight.
QDateTime FieldValueCodec::fromDayNumber(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 1e9)
        return {};
    const double whole = std::floor(days);
    qint64 ms = std::llround((days - whole) * double(MsPerDay));
    qint64 day = qint64(whole) + DayZero;
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        ++day;
    }
    return WallClock::at(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// A NULL cell gives an invalid QVariant. Int32 and Int64 both widen to qlonglong, and Bool reads
// any nonzero stored integer as true.
QVariant FieldValueCodec::read(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return {};
    switch (col.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        return QVariant(qlonglong(col.intAt(row)));
    case FieldKind::Double:
        return QVariant(col.doubleAt(row));
    case FieldKind::Text:
    case FieldKind::Memo:
        return QVariant(col.textAt(row).toString());
    case FieldKind::Bool:
        return QVariant(col.intAt(row) != 0);
    case FieldKind::Date:
        return QVariant(QDate::fromJulianDay(col.intAt(row)));
    case FieldKind::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(col.intAt(row))));
    case FieldKind::DateTime:
        return QVariant(dateTimeOf(col, row));
    case FieldKind::Blob:
        return QVariant(col.bytesAt(row));
    }
    return {};
}

// A NULL cell gives a null QString. Blob bytes are decoded as UTF-8.
QString FieldValueCodec::toText(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return QString();
    switch (col.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        return QString::number(col.intAt(row));
    case FieldKind::Double:
        return formatDouble(col.doubleAt(row));
    case FieldKind::Text:
    case FieldKind::Memo:
        return col.textAt(row).toString();
    case FieldKind::Bool:
        return col.intAt(row) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return formatDate(QDate::fromJulianDay(col.intAt(row)));
    case FieldKind::Time:
        return formatTime(QTime::fromMSecsSinceStartOfDay(int(col.intAt(row))));
    case FieldKind::DateTime:
        return formatDateTime(dateTimeOf(col, row));
    case FieldKind::Blob:
        return QString::fromUtf8(col.bytesAt(row));
    }
    return QString();
}

// NULL reads 0. Text must be a plain integer, so "2.5" raises. Date kinds give the floor of the
// day number, e.g. DayZero + 1 at 18:00 gives 1 and DayZero - 1 at 18:00 gives -1.
qint64 FieldValueCodec::toInteger(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return 0;
    switch (col.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        return col.intAt(row);
    case FieldKind::Double: {
        const double d = col.doubleAt(row);
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            cannotRead(col, QStringLiteral("integer"));
        return std::llround(d);
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        return parsedText<qint64>(col, row, "integer", parseInteger);
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return qint64(std::floor(toDayNumber(dateTimeOf(col, row))));
    case FieldKind::Blob:
        break;
    }
    cannotRead(col, QStringLiteral("integer"));
}

// Date kinds go through dayNumberOf and build no QDateTime.
double FieldValueCodec::toFloat(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return 0.0;
    switch (col.kind()) {
    case FieldKind::Double:
        return col.doubleAt(row);
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        return double(col.intAt(row));
    case FieldKind::Text:
    case FieldKind::Memo:
        return parsedText<double>(col, row, "number", parseDouble);
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return dayNumberOf(col, row);
    case FieldKind::Blob:
        break;
    }
    cannotRead(col, QStringLiteral("number"));
}

// Text must be one of parseBoolean's words; date kinds and Blob raise.
bool FieldValueCodec::toBoolean(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return false;
    switch (col.kind()) {
    case FieldKind::Bool:
    case FieldKind::Int32:
    case FieldKind::Int64:
        return col.intAt(row) != 0;
    case FieldKind::Double:
        return col.doubleAt(row) != 0.0;
    case FieldKind::Text:
    case FieldKind::Memo:
        return parsedText<bool>(col, row, "boolean", parseBoolean);
    default:
        break;
    }
    cannotRead(col, QStringLiteral("boolean"));
}

// Numbers are taken as day numbers. A blank text gives an invalid QDateTime, and Bool and Blob
// raise.
QDateTime FieldValueCodec::toDateTime(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return {};
    switch (col.kind()) {
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return dateTimeOf(col, row);
    case FieldKind::Double:
        return fromDayNumber(col.doubleAt(row));
    case FieldKind::Int32:
    case FieldKind::Int64:
        return fromDayNumber(double(col.intAt(row)));
    case FieldKind::Text:
    case FieldKind::Memo:
        return parsedText<QDateTime>(col, row, "date-time", [](QStringView t, QDateTime& v) {
            v = parseDateTime(t);
            return v.isValid();
        });
    default:
        break;
    }
    cannotRead(col, QStringLiteral("date-time"));
}

// Non-Blob kinds go through toText and come back as UTF-8.
QByteArray FieldValueCodec::toBytes(const MemTableColumn& col, int row)
{
    if (col.isNull(row))
        return {};
    if (col.kind() == FieldKind::Blob)
        return col.bytesAt(row);
    return toText(col, row).toUtf8();
}

void FieldValueCodec::writeDateTime(MemTableColumn& col, int row, QDate date, QTime time)
{
    storeDateTime(col, row, date, time);
}

void FieldValueCodec::writeText(MemTableColumn& col, int row, QStringView text)
{
    // Text, Memo and Blob store any text, blank included; only the typed kinds below turn a blank
    // text into NULL.
    switch (col.kind()) {
    case FieldKind::Text:
    case FieldKind::Memo:
        col.setText(row, text);
        return;
    case FieldKind::Blob:
        col.setBytes(row, text.toUtf8());
        return;
    default:
        break;
    }
    // An empty text clears a typed field, as editors do.
    if (text.trimmed().isEmpty()) {
        col.setNull(row);
        return;
    }
    switch (col.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64: {
        qint64 v = 0;
        if (!parseInteger(text, v))
            invalidValue(col, text.toString());
        storeInteger(col, row, v, text.toString());
        return;
    }
    case FieldKind::Double: {
        double v = 0;
        if (!parseDouble(text, v))
            invalidValue(col, text.toString());
        col.setDouble(row, v);
        return;
    }
    case FieldKind::Bool: {
        bool v = false;
        if (!parseBoolean(text, v))
            invalidValue(col, text.toString());
        col.setInt(row, v);
        return;
    }
    case FieldKind::Date: {
        // parseDate accepts a date-time text and keeps only its date.
        const QDate d = parseDate(text);
        if (!d.isValid())
            invalidValue(col, text.toString());
        col.setInt(row, d.toJulianDay());
        return;
    }
    case FieldKind::Time: {
        const QTime t = parseTime(text);
        if (!t.isValid())
            invalidValue(col, text.toString());
        col.setInt(row, t.msecsSinceStartOfDay());
        return;
    }
    case FieldKind::DateTime: {
        QDate date;
        QTime time;
        // splitDateTime rather than parseDateTime, so the parts reach storeDateTime with no
        // QDateTime built.
        if (!splitDateTime(text, date, time))
            invalidValue(col, text.toString());
        storeDateTime(col, row, date, time);
        return;
    }
    default:
        return;
    }
}

// The order of tests decides the route. Null stores NULL in any kind. A QByteArray into a Blob
// stays raw. Any other textual variant, QChar and QByteArray included, is parsed as text, so the
// QString "12" into an Int32 field is stored as 12.
void FieldValueCodec::write(MemTableColumn& col, int row, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        col.setNull(row);
        return;
    }
    // Bytes stay bytes in a blob: a trip through text would replace every invalid UTF-8 sequence.
    if (col.kind() == FieldKind::Blob && v.typeId() == QMetaType::QByteArray) {
        col.setBytes(row, v.toByteArray());
        return;
    }
    if (isTextual(v)) {
        writeText(col, row, textOf(v));
        return;
    }
    switch (col.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        // Bool becomes 0 or 1 through toLongLong. Floating values are rounded by roundedInteger,
        // e.g. 2.5 stores 3.
        if (isIntegral(v) || v.typeId() == QMetaType::Bool)
            return storeInteger(col, row, v.toLongLong(), shownValue(v));
        if (isFloating(v))
            return storeInteger(col, row, roundedInteger(col, v.toDouble(), shownValue(v)), shownValue(v));
        break;
    case FieldKind::Double:
        if (isIntegral(v) || isFloating(v) || v.typeId() == QMetaType::Bool)
            return col.setDouble(row, v.toDouble());
        // Date-like values become day numbers through a one-row DateTime column. A QTime alone
        // gives its fraction and a QDate its whole day number; a value that leaves that column
        // NULL stores NULL.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
            || v.typeId() == QMetaType::QTime) {
            FieldDef def;
            def.kind = FieldKind::DateTime;
            MemTableColumn tmp(def);
            tmp.resize(1);
            writeDateLike(tmp, 0, v);
            return tmp.isNull(0) ? col.setNull(row) : col.setDouble(row, toDayNumber(dateTimeOf(tmp, 0)));
        }
        break;
    case FieldKind::Text:
    case FieldKind::Memo:
        // Non-text values take variantText's forms, e.g. 0.1 becomes "0.1" and true becomes
        // "True".
        return col.setText(row, variantText(v));
    case FieldKind::Bool:
        if (isIntegral(v) || isFloating(v) || v.typeId() == QMetaType::Bool)
            return col.setInt(row, v.toDouble() != 0.0);
        break;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return writeDateLike(col, row, v);
    case FieldKind::Blob:
        // Uses QVariant::toString rather than variantText.
        return col.setBytes(row, v.toString().toUtf8());
    }
    // Every remaining combination raises, e.g. a QDate into an Int32 column.
    invalidValue(col, shownValue(v));
}

} // namespace corvel
