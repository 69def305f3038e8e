#include "platform/export/CsvFieldWriter.h"

#include "platform/data/GridValueText.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace corvel {

namespace {

constexpr qint64 kMsPerDay = 86400000;

std::string utf8Of(QStringView v)
{
    std::string bytes(std::size_t(v.size()) * 3, '\0');
    char* end = bytes.data();
    ExportCellText::utf8(end, v);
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
    const QString point
        = options.decimalPoint.isNull() ? QLocale::system().decimalPoint() : options.decimalPoint;
    m_point = point.isEmpty() ? QByteArray(".") : point.toUtf8();
    if (m_separator.size() == 1)
        m_separatorByte = m_separator.front();
    m_pointHasSeparator = point.contains(QChar(m_separatorUnit));
    m_pointByte = m_point.size() == 1 && !m_pointHasSeparator ? m_point.front() : 0;
    // Digits, quotes and points of a number, or the text of a date outside the usual years.
    m_valueBytes = 128 + std::size_t(m_point.size());
    m_true = fieldOf(u"True");
    m_false = fieldOf(u"False");
}

char* CsvFieldWriter::date(char* p, qint64 julianDay) const
{
    char* start = p;
    if (ExportCellText::date(p, julianDay))
        return p;
    return text(start, GridValueText::date(QDate::fromJulianDay(julianDay)));
}

char* CsvFieldWriter::time(char* p, qint64 msecs) const
{
    if (msecs < 0 || msecs >= kMsPerDay)
        return p;
    // The point straight into place when it is one byte (or not needed), else through digits.
    if (m_pointByte || msecs % 1000 == 0) {
        ExportCellText::time(p, int(msecs), m_pointByte ? m_pointByte : '.');
        return p;
    }
    char digits[ExportCellText::kDateTimeBytes];
    char* end = digits;
    ExportCellText::time(end, int(msecs));
    return withPoint(p, digits, end);
}

char* CsvFieldWriter::dateTime(char* p, qint64 msecs) const
{
    const qint64 day = msecs >= 0 ? msecs / kMsPerDay : -((-msecs + kMsPerDay - 1) / kMsPerDay);
    return dayAndTime(p, day, int(msecs - day * kMsPerDay));
}

char* CsvFieldWriter::dateTime(char* p, const QDate& date, const QTime& time) const
{
    return dayAndTime(p, date.toJulianDay(), time.msecsSinceStartOfDay());
}

char* CsvFieldWriter::dayAndTime(char* p, qint64 julianDay, int msecs) const
{
    if (m_pointByte || msecs % 1000 == 0) {
        char* start = p;
        if (ExportCellText::date(p, julianDay)) {
            *p++ = ' ';
            ExportCellText::time(p, msecs, m_pointByte ? m_pointByte : '.');
            return p;
        }
        return shownDateTime(start, julianDay, msecs);
    }
    char digits[ExportCellText::kDateTimeBytes * 2];
    char* end = digits;
    if (!ExportCellText::date(end, julianDay))
        return shownDateTime(p, julianDay, msecs);
    *end++ = ' ';
    ExportCellText::time(end, msecs);
    return withPoint(p, digits, end);
}

char* CsvFieldWriter::shownDateTime(char* p, qint64 julianDay, int msecs) const
{
    QString shown = GridValueText::date(QDate::fromJulianDay(julianDay)) + u' '
        + GridValueText::time(QTime::fromMSecsSinceStartOfDay(msecs));
    if (msecs % 1000 != 0)
        shown.replace(shown.lastIndexOf(u'.'), 1, QString::fromUtf8(m_point));
    return text(p, shown);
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
        const qsizetype ascii = ExportCellText::asciiRun(out, p, end - p, m_plainStops);
        out += ascii;
        p += ascii;
        if (p == end)
            break;
        if (m_plainStops.has(*p))
            return false;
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
    return withPoint(p, digits, end);
}

bool CsvFieldWriter::isFormula(QStringView v)
{
    if (v.size() < 2)
        return false;
    const char16_t first = v.front().unicode();
    if (first == u'=' || first == u'@' || first == u'\t' || first == u'\r')
        return true;
    if (first != u'+' && first != u'-')
        return false;
    // Signed numbers stay numbers: digits with points or commas, then maybe an exponent.
    qsizetype i = 1;
    int digits = 0;
    for (; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c != u'.' && c != u',')
            break;
    }
    if (digits == 0)
        return true;
    if (i < v.size() && (v[i] == u'e' || v[i] == u'E')) {
        ++i;
        if (i < v.size() && (v[i] == u'+' || v[i] == u'-'))
            ++i;
        const qsizetype exponent = i;
        while (i < v.size() && v[i] >= u'0' && v[i] <= u'9')
            ++i;
        if (i == exponent)
            return true;
    }
    return i < v.size();
}

char* CsvFieldWriter::withPoint(char* p, const char* digits, const char* end) const
{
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
