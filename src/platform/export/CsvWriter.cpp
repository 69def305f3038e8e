#include "platform/export/CsvWriter.h"

#include "platform/export/CsvFieldWriter.h"

#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/export/ExportSheet.h"
#include "platform/export/ReplacingFile.h"

#include <QTemporaryFile>
#include <algorithm>
#include <future>
#include <vector>

namespace corvel {

namespace {

// Small enough that both buffers stay in the processor's cache while they are filled and copied.
constexpr std::size_t kBufferBytes = std::size_t(1) << 20;

// The file's bytes, gathered in a large buffer that fields are written into directly. A full
// buffer goes to the file on a thread of its own while the next one fills, so formatting and
// the system's copy into the file overlap.
class CsvOut {
public:
    explicit CsvOut(ReplacingFile& file)
        : m_file(file)
        , m_buffer(kBufferBytes)
        , m_spare(kBufferBytes)
    {
        m_at = m_buffer.data();
        m_end = m_at + m_buffer.size();
    }
    ~CsvOut()
    {
        // A failed or cancelled export: its last write ends before the file is removed.
        if (m_writing.valid())
            m_writing.wait();
    }

    // Room for `bytes` more; flushes or grows the buffer.
    char* room(std::size_t bytes)
    {
        if (std::size_t(m_end - m_at) < bytes) [[unlikely]]
            makeRoom(bytes);
        return m_at;
    }
    void advance(char* to) { m_at = to; }

    // Every byte in the file; raises CorvelError when a write failed.
    void finish()
    {
        flush();
        waitForWrite();
    }

private:
    void flush()
    {
        const qint64 bytes = qint64(m_at - m_buffer.data());
        if (bytes == 0)
            return;
        waitForWrite();
        std::swap(m_buffer, m_spare);
        m_writing = std::async(std::launch::async, [this, bytes] { m_file.append(m_spare.data(), bytes); });
        m_at = m_buffer.data();
        m_end = m_at + m_buffer.size();
    }

    // Raises the failure of the write in progress, if any.
    void waitForWrite()
    {
        if (m_writing.valid())
            m_writing.get();
    }

    void makeRoom(std::size_t bytes)
    {
        flush();
        if (m_buffer.size() < bytes) {
            m_buffer.resize(bytes);
            m_at = m_buffer.data();
            m_end = m_at + m_buffer.size();
        }
    }

    ReplacingFile& m_file;
    std::vector<char> m_buffer;
    std::vector<char> m_spare; // the buffer being written
    std::future<void> m_writing;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

// A value of a sheet's row as its grid writes it.
char* writeCell(char* p, const CsvFieldWriter& fields, const ExportCell& cell)
{
    switch (cell.kind) {
    case ExportCell::Kind::Empty:
        return p;
    case ExportCell::Kind::Integer:
        return cell.text.isEmpty() ? fields.integer(p, cell.integer) : fields.text(p, cell.text);
    case ExportCell::Kind::Number:
        return cell.text.isEmpty() ? fields.number(p, cell.number) : fields.text(p, cell.text);
    case ExportCell::Kind::Date:
        return fields.date(p, cell.date.toJulianDay());
    case ExportCell::Kind::Time:
        return fields.time(p, cell.time.msecsSinceStartOfDay());
    case ExportCell::Kind::DateTime:
        return fields.dateTime(p, cell.date, cell.time);
    default:
        return fields.text(p, cell.displayText());
    }
}

// A column of a table run: how its cells are written, decided once per run.
struct TableColumn {
    const MemTableColumn* column = nullptr; // none: the field stays empty
    FieldKind kind = FieldKind::Blob;
    bool isText = false;
};

class CsvRows : public ExportVisitor {
public:
    CsvRows(CsvOut& out, const CsvFieldWriter& fields, const ExportProgress& progress, qint64 total)
        : m_out(out)
        , m_fields(fields)
        , m_progress(progress)
        , m_total(total)
        , m_untilReport(progress.report && progress.every > 0 ? progress.every : -1)
    {
    }

    void row(const ExportRow& row) override
    {
        counted();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const ExportCell& cell = row.cells[i];
            // Texts are held in `text`; the shown text of any other kind is short.
            char* p = m_out.room(
                m_fields.separatorBytes() + m_fields.valueBytes() + CsvFieldWriter::textBytes(cell.text));
            if (i > 0)
                p = m_fields.separator(p);
            m_out.advance(writeCell(p, m_fields, cell));
        }
        m_out.advance(m_fields.lineEnd(m_out.room(m_fields.lineEndBytes())));
    }

    // Each row in one go: its texts are looked up first, so that room for the whole line is
    // made once and every field is written without a check.
    void tableRows(const ExportTableRun& run) override
    {
        std::vector<TableColumn> columns;
        for (int f : run.fields) {
            TableColumn& c = columns.emplace_back();
            if (f <= 0)
                continue;
            c.column = &run.table->column(f);
            c.kind = c.column->kind();
            c.isText = c.kind == FieldKind::Text || c.kind == FieldKind::Memo;
        }
        const std::size_t fixedBytes
            = columns.size() * (m_fields.separatorBytes() + m_fields.valueBytes()) + m_fields.lineEndBytes();
        std::vector<QStringView> texts(columns.size());
        for (const int32_t r : run.rows) {
            counted();
            std::size_t bytes = fixedBytes;
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i].isText) {
                    texts[i] = columns[i].column->isNull(r) ? QStringView() : columns[i].column->textAt(r);
                    bytes += CsvFieldWriter::textBytes(texts[i]);
                }
            char* p = m_out.room(bytes);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i > 0)
                    p = m_fields.separator(p);
                p = columns[i].isText ? m_fields.text(p, texts[i]) : tableCell(p, columns[i], r);
            }
            m_out.advance(m_fields.lineEnd(p));
        }
    }

private:
    // A cell of a table column that is not a text, written by its field kind.
    char* tableCell(char* p, const TableColumn& c, int row) const
    {
        if (!c.column || c.column->isNull(row))
            return p;
        switch (c.kind) {
        case FieldKind::Int32:
        case FieldKind::Int64:
            return CsvFieldWriter::integer(p, c.column->intAt(row));
        case FieldKind::Double:
            return m_fields.number(p, c.column->doubleAt(row));
        case FieldKind::Bool:
            return m_fields.boolean(p, c.column->intAt(row) != 0);
        case FieldKind::Date:
            return m_fields.date(p, c.column->intAt(row));
        case FieldKind::Time:
            return m_fields.time(p, c.column->intAt(row));
        case FieldKind::DateTime:
            return m_fields.dateTime(p, c.column->intAt(row));
        case FieldKind::Text:
        case FieldKind::Memo:
        case FieldKind::Blob:
            return p;
        }
        return p;
    }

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
    const CsvFieldWriter& m_fields;
    const ExportProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_untilReport; // rows until the next report; below 0: none
};

} // namespace

QString CsvWriter::field(const QString& value, const Options& options)
{
    QString text = options.trim ? value.trimmed() : value;
    if (CsvFieldWriter::isFormula(text))
        text.prepend(u'\'');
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
    CsvOut out(file);
    const CsvFieldWriter fields(options);
    const QVector<ExportColumn> columns = sheet.columns();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        char* p = out.room(fields.separatorBytes() + CsvFieldWriter::textBytes(columns[i].caption));
        if (i > 0)
            p = fields.separator(p);
        out.advance(fields.text(p, columns[i].caption));
    }
    out.advance(fields.lineEnd(out.room(fields.lineEndBytes())));

    const qint64 total = sheet.rowCount();
    CsvRows rows(out, fields, progress, total);
    sheet.visitRows(rows);
    out.finish();
    file.commit();
    if (progress.report)
        progress.report(total, total);
}

} // namespace corvel
