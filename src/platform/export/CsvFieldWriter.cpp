/*
 * Writes each kind of CSV field as bytes at a caller's pointer. The constructor turns the options
 * into ready byte strings and one-byte shortcuts, so the inline writers in the header mostly copy.
 * Dates, times and date-times use ExportCellText's fixed formats and fall back to the grid's text
 * for a date it cannot write. A text is first written as it is; if it holds a stop character,
 * `text` rewinds and writes it again between quotes.
 */
#include "platform/export/CsvFieldWriter.h"

#include "platform/core/WallClock.h"
#include "platform/data/GridValueText.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace corvel {

namespace {

constexpr qint64 kMsPerDay = 86400000;

std::string utf8Of(QStringView v)
{
    // Three bytes per UTF-16 unit is enough for any unit's UTF-8 form, since a surrogate pair
    // takes four bytes for two units.
    std::string bytes(std::size_t(v.size()) * 3, '\0');
    char* end = bytes.data();
    ExportCellText::utf8(end, v);
    // Cuts the string down to the bytes actually written.
    bytes.resize(std::size_t(end - bytes.data()));
    return bytes;
}

} // namespace

CsvFieldWriter::CsvFieldWriter(const CsvWriter::Options& options)
    : m_trim(options.trim)
    , m_separatorUnit(options.separator.unicode())
    , m_separator(utf8Of(QStringView(&m_separatorUnit, 1)))
    , m_lineEnd(options.lineEnd.constData(), std::size_t(options.lineEnd.size()))
    , m_plainStops(m_separatorUnit, u'"', u'\n', u'\r')
    , m_quoteStops(u'"')
{
    // A null option means the locale's point; an empty one ends up as ".".
    const QString point
        = options.decimalPoint.isNull() ? QLocale::system().decimalPoint() : options.decimalPoint;
    m_point = point.isEmpty() ? QByteArray(".") : point.toUtf8();
    if (m_separator.size() == 1)
        m_separatorByte = m_separator.front();
    // When the point contains the separator (for example "," with a "," separator), numbers with a
    // fraction must be quoted in `numberWithPoint`.
    m_pointHasSeparator = point.contains(QChar(m_separatorUnit));
    // Zero sends `number` to the slower `numberWithPoint`.
    m_pointByte = m_point.size() == 1 && !m_pointHasSeparator ? m_point.front() : 0;
    // Digits, quotes and points of a number, or the text of a date outside the usual years.
    m_valueBytes = 128 + std::size_t(m_point.size());
    // Booleans go through `text`, so trimming, quoting and formula guarding apply to them too.
    m_true = fieldOf(u"True");
    m_false = fieldOf(u"False");
}

char* CsvFieldWriter::date(char* p, qint64 julianDay) const
{
    char* start = p;
    // False for a date outside its range; the grid's text is then written from `start`.
    if (ExportCellText::date(p, julianDay))
        return p;
    return text(start, GridValueText::date(QDate::fromJulianDay(julianDay)));
}

char* CsvFieldWriter::time(char* p, qint64 msecs) const
{
    // A time outside one day is left as an empty field.
    if (msecs < 0 || msecs >= kMsPerDay)
        return p;
    ExportCellText::time(p, int(msecs));
    return p;
}

char* CsvFieldWriter::dateTime(char* p, qint64 msecs) const
{
    // Rounds toward minus infinity: msecs -1 gives day -((1 + 86399999) / 86400000) = -1, and a
    // time of 86399999.
    const qint64 day = msecs >= 0 ? msecs / kMsPerDay : -((-msecs + kMsPerDay - 1) / kMsPerDay);
    char* start = p;
    if (!ExportCellText::date(p, day))
        return text(start,
            GridValueText::dateTime(WallClock::at(
                QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(msecs - day * kMsPerDay)))));
    *p++ = ' ';
    // The remainder always lies in 0 to kMsPerDay - 1.
    ExportCellText::time(p, int(msecs - day * kMsPerDay));
    return p;
}

QStringView CsvFieldWriter::trimmedSpaces(QStringView v)
{
    while (!v.isEmpty() && QChar::isSpace(v.front().unicode()))
        v = v.sliced(1);
    while (!v.isEmpty() && QChar::isSpace(v.back().unicode()))
        v.chop(1);
    return v;
}

bool CsvFieldWriter::plain(char*& out, QStringView v) const
{
    const char16_t* p = v.utf16();
    const char16_t* end = p + v.size();
    while (p < end) {
        // Copies the ASCII units up to the first stop or non-ASCII unit and returns how many it
        // copied.
        const qsizetype ascii = ExportCellText::asciiRun(out, p, end - p, m_plainStops);
        out += ascii;
        p += ascii;
        if (p == end)
            break;
        // A stop character: bytes already written are abandoned when the caller rewinds to quote.
        if (m_plainStops.has(*p))
            return false;
        // Encodes one non-ASCII unit or surrogate pair and moves `p` past it.
        ExportCellText::utf8Unit(out, p, end);
    }
    return true;
}

void CsvFieldWriter::quoted(char*& out, QStringView v) const
{
    const char16_t* p = v.utf16();
    const char16_t* end = p + v.size();
    while (p < end) {
        const qsizetype ascii = ExportCellText::asciiRun(out, p, end - p, m_quoteStops);
        out += ascii;
        p += ascii;
        if (p == end)
            break;
        if (*p == u'"') {
            *out++ = '"';
            *out++ = '"';
            ++p;
            continue;
        }
        ExportCellText::utf8Unit(out, p, end);
    }
}

char* CsvFieldWriter::numberWithPoint(char* p, double v) const
{
    char digits[ExportCellText::kNumberBytes];
    char* end = digits;
    if (!ExportCellText::number(end, v))
        return p;
    // Quotes are needed only when there is a fraction and the point would split the field.
    const bool quote = m_pointHasSeparator && std::find(digits, end, '.') != end;
    if (quote)
        *p++ = '"';
    for (const char* c = digits; c != end; ++c) {
        if (*c == '.')
            p = std::copy(m_point.begin(), m_point.end(), p);
        else
            *p++ = *c;
    }
    if (quote)
        *p++ = '"';
    return p;
}

std::string CsvFieldWriter::fieldOf(QStringView v) const
{
    std::string bytes(textBytes(v), '\0');
    bytes.resize(std::size_t(text(bytes.data(), v) - bytes.data()));
    return bytes;
}

} // namespace corvel
