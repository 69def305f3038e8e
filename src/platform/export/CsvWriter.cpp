#include "platform/export/CsvWriter.h"

#include "platform/core/CorvelError.h"
#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/export/ExportCellText.h"
#include "platform/export/ExportSheet.h"
#include "platform/export/ReplacingFile.h"

#include <QLocale>
#include <QTemporaryFile>
#include <algorithm>
#include <vector>

namespace corvel {

namespace {

constexpr std::size_t kBufferBytes = std::size_t(4) << 20;
constexpr qint64 kMsPerDay = 86400000;

// The file's bytes, gathered in one large buffer that cells are written into directly.
class CsvOut {
public:
    CsvOut(ReplacingFile& file, const CsvWriter::Options& options)
        : m_file(file)
        , m_buffer(kBufferBytes)
        , m_separator(options.separator.unicode())
        , m_trim(options.trim)
        , m_lineEnd(options.lineEnd.constData(), std::size_t(options.lineEnd.size()))
        , m_plainStops(m_separator, u'"', u'\n', u'\r')
    {
        m_at = m_buffer.data();
        m_end = m_at + m_buffer.size();
        char sep[4];
        char* s = sep;
        ExportCellText::utf8(s, QStringView(&m_separator, 1));
        m_separatorBytes.assign(sep, s);
        const QString point
            = options.decimalPoint.isNull() ? QLocale::system().decimalPoint() : options.decimalPoint;
        m_point = point.isEmpty() ? QByteArray(".") : point.toUtf8();
        m_pointHasSeparator = point.contains(QChar(m_separator));
        m_pointByte = m_point.size() == 1 && !m_pointHasSeparator ? m_point.front() : 0;
        m_true = fieldBytes(u"True");
        m_false = fieldBytes(u"False");
    }

    // Room for `bytes` more; flushes or grows the buffer.
    char* room(std::size_t bytes)
    {
        if (std::size_t(m_end - m_at) < bytes) [[unlikely]]
            makeRoom(bytes);
        return m_at;
    }
    void advance(char* to) { m_at = to; }

    void separator() { bytes(m_separatorBytes); }
    void lineEnd() { bytes(m_lineEnd); }
    void boolean(bool v) { bytes(v ? m_true : m_false); }

    void text(QStringView v)
    {
        if (m_trim)
            v = trimmed(v);
        char* p = room(std::size_t(v.size()) * 3 + 2);
        char* start = p;
        if (plain(p, v)) {
            advance(p);
            return;
        }
        p = start;
        *p++ = '"';
        quoted(p, v);
        *p++ = '"';
        advance(p);
    }

    void number(double v)
    {
        if (m_pointByte) {
            char* p = room(ExportCellText::kNumberBytes);
            ExportCellText::number(p, v, m_pointByte);
            advance(p);
            return;
        }
        char digits[ExportCellText::kNumberBytes];
        char* end = digits;
        if (!ExportCellText::number(end, v))
            return;
        const bool quote = m_pointHasSeparator && std::find(digits, end, '.') != end;
        char* p = room(std::size_t(end - digits) + std::size_t(m_point.size()) + 2);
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
        advance(p);
    }

    void integer(qint64 v)
    {
        char* p = room(ExportCellText::kNumberBytes);
        ExportCellText::integer(p, v);
        advance(p);
    }

    void date(qint64 julianDay)
    {
        char* p = room(ExportCellText::kDateTimeBytes);
        if (ExportCellText::date(p, julianDay))
            advance(p);
        else
            text(GridValueText::date(QDate::fromJulianDay(julianDay)));
    }

    void time(qint64 msecs)
    {
        if (msecs < 0 || msecs >= kMsPerDay)
            return;
        char* p = room(ExportCellText::kDateTimeBytes);
        ExportCellText::time(p, int(msecs));
        advance(p);
    }

    void dateTime(qint64 msecs)
    {
        const qint64 day = msecs >= 0 ? msecs / kMsPerDay : -((-msecs + kMsPerDay - 1) / kMsPerDay);
        char* p = room(ExportCellText::kDateTimeBytes * 2);
        if (!ExportCellText::date(p, day)) {
            text(GridValueText::dateTime(QDateTime(
                QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(msecs - day * kMsPerDay)))));
            return;
        }
        *p++ = ' ';
        ExportCellText::time(p, int(msecs - day * kMsPerDay));
        advance(p);
    }

    void flush()
    {
        const qint64 bytes = qint64(m_at - m_buffer.data());
        if (bytes == 0)
            return;
        if (m_file.file().write(m_buffer.data(), bytes) != bytes)
            throw CorvelError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2")
                                  .arg(m_file.target(), m_file.file().errorString()));
        m_at = m_buffer.data();
    }

private:
    static QStringView trimmed(QStringView v)
    {
        while (!v.isEmpty() && QChar::isSpace(v.front().unicode()))
            v = v.sliced(1);
        while (!v.isEmpty() && QChar::isSpace(v.back().unicode()))
            v.chop(1);
        return v;
    }

    // The text as it is, unless it holds the separator, a quote or a line break (false).
    bool plain(char*& out, QStringView v) const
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

    // The inside of a quoted field: its quotes doubled.
    void quoted(char*& out, QStringView v) const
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

    // A fixed text as a field of this file (quoted if it holds the separator).
    std::string fieldBytes(QStringView v) const
    {
        std::string bytes(std::size_t(v.size()) * 3 + 2, '\0');
        char* p = bytes.data();
        if (!plain(p, v)) {
            p = bytes.data();
            *p++ = '"';
            quoted(p, v);
            *p++ = '"';
        }
        bytes.resize(std::size_t(p - bytes.data()));
        return bytes;
    }

    void bytes(const std::string& b)
    {
        char* p = room(b.size());
        if (b.size() <= 2) [[likely]] {
            // A separator or a line end: no call for a byte or two.
            if (!b.empty())
                p[0] = b[0];
            if (b.size() == 2)
                p[1] = b[1];
            p += b.size();
        } else {
            p = std::copy(b.begin(), b.end(), p);
        }
        advance(p);
    }

    void makeRoom(std::size_t bytes)
    {
        flush();
        if (m_buffer.size() < bytes) {
            m_buffer.resize(bytes);
            m_at = m_buffer.data();
        }
        m_end = m_buffer.data() + m_buffer.size();
    }

    ReplacingFile& m_file;
    std::vector<char> m_buffer;
    char* m_at = nullptr;
    char* m_end = nullptr;
    char16_t m_separator;
    bool m_trim;
    std::string m_lineEnd;
    ExportCellText::AsciiStops m_plainStops;
    ExportCellText::AsciiStops m_quoteStops { u'"' };
    std::string m_separatorBytes;
    std::string m_true;
    std::string m_false;
    QByteArray m_point;
    char m_pointByte = 0; // the point when it is one byte that needs no quotes
    bool m_pointHasSeparator = false;
};

// A cell of a table column, written by its field kind.
void writeTableCell(CsvOut& out, const MemTableColumn& column, int row)
{
    if (column.isNull(row))
        return;
    switch (column.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
        out.integer(column.intAt(row));
        return;
    case FieldKind::Double:
        out.number(column.doubleAt(row));
        return;
    case FieldKind::Text:
    case FieldKind::Memo:
        out.text(column.textAt(row));
        return;
    case FieldKind::Bool:
        out.boolean(column.intAt(row) != 0);
        return;
    case FieldKind::Date:
        out.date(column.intAt(row));
        return;
    case FieldKind::Time:
        out.time(column.intAt(row));
        return;
    case FieldKind::DateTime:
        out.dateTime(column.intAt(row));
        return;
    case FieldKind::Blob:
        return;
    }
}

void writeCell(CsvOut& out, const ExportCell& cell)
{
    switch (cell.kind) {
    case ExportCell::Kind::Empty:
        return;
    case ExportCell::Kind::Integer:
        out.integer(cell.integer);
        return;
    case ExportCell::Kind::Number:
        if (cell.text.isEmpty())
            out.number(cell.number);
        else
            out.text(cell.text);
        return;
    default:
        out.text(cell.displayText());
        return;
    }
}

class CsvRows : public ExportVisitor {
public:
    CsvRows(CsvOut& out, const ExportProgress& progress, qint64 total)
        : m_out(out)
        , m_progress(progress)
        , m_total(total)
        , m_untilReport(progress.report && progress.every > 0 ? progress.every : -1)
    {
    }

    void row(const ExportRow& row) override
    {
        counted();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0)
                m_out.separator();
            writeCell(m_out, row.cells[i]);
        }
        m_out.lineEnd();
    }

    void tableRows(const ExportTableRun& run) override
    {
        std::vector<const MemTableColumn*> columns;
        for (int f : run.fields)
            columns.push_back(f > 0 ? &run.table->column(f) : nullptr);
        for (const int32_t r : run.rows) {
            counted();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    m_out.separator();
                if (columns[i])
                    writeTableCell(m_out, *columns[i], r);
            }
            m_out.lineEnd();
        }
    }

private:
    // A count down rather than a division per row.
    void counted()
    {
        ++m_done;
        if (--m_untilReport == 0) [[unlikely]] {
            m_untilReport = m_progress.every;
            m_progress.report(m_done, m_total);
        }
    }

    CsvOut& m_out;
    const ExportProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_untilReport; // rows until the next report; below 0: none
};

} // namespace

QString CsvWriter::field(const QString& value, const Options& options)
{
    const QString text = options.trim ? value.trimmed() : value;
    bool needsQuotes = false;
    for (QChar c : text)
        if (c == options.separator || c == u'"' || c == u'\n' || c == u'\r') {
            needsQuotes = true;
            break;
        }
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvWriter::line(const QStringList& values, const Options& options)
{
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += options.separator;
        out += field(values[i], options);
    }
    return out;
}

void CsvWriter::write(const ExportSheet& sheet, const QString& path, const ExportProgress& progress)
{
    write(sheet, path, Options {}, progress);
}

void CsvWriter::write(
    const ExportSheet& sheet, const QString& path, const Options& options, const ExportProgress& progress)
{
    ReplacingFile file(path);
    CsvOut out(file, options);
    const QVector<ExportColumn> columns = sheet.columns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out.separator();
        out.text(columns[i].caption);
    }
    out.lineEnd();

    const qint64 total = sheet.rowCount();
    CsvRows rows(out, progress, total);
    sheet.visitRows(rows);
    out.flush();
    file.commit();
    if (progress.report)
        progress.report(total, total);
}

} // namespace corvel
