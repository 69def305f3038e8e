#include "platform/export/CsvWriter.h"

#include "platform/export/CsvFieldWriter.h"

#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/export/ExportCounter.h"
#include "platform/export/ExportSheet.h"
#include "platform/export/ReplacingFile.h"

#include <QTemporaryFile>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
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
    // Bytes formatted elsewhere: written from where they are once the buffer's bytes are in.
    void write(const char* data, std::size_t bytes)
    {
        flush();
        waitForWrite();
        m_file.append(data, qint64(bytes));
    }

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

// The bytes of a chunk of rows, formatted on a thread of their own.
class CsvChunk {
public:
    char* room(std::size_t bytes)
    {
        if (m_size - m_used < bytes) [[unlikely]] {
            const std::size_t size = std::max(m_size * 2, m_used + bytes);
            auto grown = std::make_unique_for_overwrite<char[]>(size);
            std::copy_n(m_bytes.get(), m_used, grown.get());
            m_bytes = std::move(grown);
            m_size = size;
        }
        return m_bytes.get() + m_used;
    }
    void advance(char* to) { m_used = std::size_t(to - m_bytes.get()); }
    void clear() { m_used = 0; }
    const char* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_used; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_used = 0;
};

// The lines of a table run's rows. Each row in one go: its texts are looked up first, so that
// room for the whole line is made once and every field is written without a check. Reads the
// table only, so several threads may write chunks of one run at once.
class TableLines {
public:
    TableLines(const ExportTableRun& run, const CsvFieldWriter& fields)
        : m_fields(fields)
    {
        for (int f : run.fields) {
            TableColumn& c = m_columns.emplace_back();
            if (f <= 0)
                continue;
            c.column = &run.table->column(f);
            c.kind = c.column->kind();
            c.isText = c.kind == FieldKind::Text || c.kind == FieldKind::Memo;
        }
        m_fixedBytes
            = m_columns.size() * (fields.separatorBytes() + fields.valueBytes()) + fields.lineEndBytes();
    }

    template <typename Out> void write(Out& out, const int32_t* begin, const int32_t* end) const
    {
        std::vector<QStringView> texts(m_columns.size());
        for (const int32_t* row = begin; row != end; ++row) {
            const int32_t r = *row;
            std::size_t bytes = m_fixedBytes;
            for (std::size_t i = 0; i < m_columns.size(); ++i)
                if (m_columns[i].isText) {
                    texts[i]
                        = m_columns[i].column->isNull(r) ? QStringView() : m_columns[i].column->textAt(r);
                    bytes += CsvFieldWriter::textBytes(texts[i]);
                }
            char* p = out.room(bytes);
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                if (i > 0)
                    p = m_fields.separator(p);
                p = m_columns[i].isText ? m_fields.text(p, texts[i]) : cell(p, m_columns[i], r);
            }
            out.advance(m_fields.lineEnd(p));
        }
    }

private:
    // A cell of a table column that is not a text, written by its field kind.
    char* cell(char* p, const TableColumn& c, int row) const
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

    const CsvFieldWriter& m_fields;
    std::vector<TableColumn> m_columns;
    std::size_t m_fixedBytes = 0;
};

// Rows per chunk of a large run: under a megabyte of text, so the chunks in flight stay warm
// in the processor's cache and are reused.
constexpr std::size_t kChunkRows = 8192;

// The chunks of a large run formatted by a few threads of their own, ahead of the one that
// takes them in order. Each chunk has a slot of its own among a few reused ones; a slot is
// formatted again once its chunk has been released.
class ChunkFormatting {
public:
    ChunkFormatting(const TableLines& lines, std::span<const int32_t> rows, std::size_t threads)
        : m_lines(lines)
        , m_rows(rows)
        , m_chunks((rows.size() + kChunkRows - 1) / kChunkRows)
        , m_slots(threads * 2)
    {
        try {
            for (std::size_t i = 0; i < threads; ++i)
                m_threads.emplace_back([this] { work(); });
        } catch (...) {
            stop(); // a thread the system would not start: the others end before this raises
            throw;
        }
    }
    ~ChunkFormatting() { stop(); }

    std::size_t chunks() const { return m_chunks; }
    std::size_t rows(std::size_t index) const
    {
        return std::min(kChunkRows, m_rows.size() - index * kChunkRows);
    }
    // Chunk `index`, the chunks taken in order; raises what its formatting raised.
    const CsvChunk& take(std::size_t index)
    {
        Slot& slot = m_slots[index % m_slots.size()];
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_error || slot.chunk == index + 1; });
        if (m_error)
            std::rethrow_exception(m_error);
        return slot.bytes;
    }
    void release(std::size_t index)
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = index + 1;
        }
        m_changed.notify_all();
    }

private:
    struct Slot {
        CsvChunk bytes;
        std::size_t chunk = 0; // the chunk it holds, plus one; 0 while being formatted
    };

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    void work()
    {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock,
                    [&] { return m_stopped || m_next >= m_chunks || m_next < m_released + m_slots.size(); });
                if (m_stopped || m_next >= m_chunks)
                    return;
                index = m_next++;
                m_slots[index % m_slots.size()].chunk = 0;
            }
            Slot& slot = m_slots[index % m_slots.size()];
            try {
                slot.bytes.clear();
                const int32_t* begin = m_rows.data() + index * kChunkRows;
                m_lines.write(slot.bytes, begin, begin + rows(index));
            } catch (...) {
                std::lock_guard lock(m_mutex);
                m_error = std::current_exception();
                m_changed.notify_all();
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                slot.chunk = index + 1;
            }
            m_changed.notify_all();
        }
    }

    const TableLines& m_lines;
    const std::span<const int32_t> m_rows;
    const std::size_t m_chunks;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_next = 0; // the next chunk to format
    std::size_t m_released = 0; // chunks taken and written
    bool m_stopped = false;
    std::exception_ptr m_error;
};

class CsvRows : public ExportVisitor {
public:
    CsvRows(CsvOut& out, const CsvFieldWriter& fields, const ExportProgress& progress, qint64 total)
        : m_out(out)
        , m_fields(fields)
        , m_count(progress, total)
    {
    }

    void row(const ExportRow& row) override
    {
        m_count.add(1);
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

    // A large run is formatted in chunks by several threads while this one writes the
    // finished chunks in order; formatting, not the copy into the file, is what takes the time.
    void tableRows(const ExportTableRun& run) override
    {
        const TableLines lines(run, m_fields);
        const int32_t* rows = run.rows.data();
        const std::size_t total = run.rows.size();
        // Every core but the writer's formats.
        const std::size_t threads
            = std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()) - 1, 7);
        if (threads < 2 || total < 2 * kChunkRows) {
            // Up to each progress report in one go.
            for (std::size_t done = 0; done < total;) {
                const std::size_t step = std::min(total - done, m_count.untilReport());
                lines.write(m_out, rows + done, rows + done + step);
                done += step;
                m_count.add(step);
            }
            return;
        }
        ChunkFormatting chunks(lines, run.rows, threads);
        for (std::size_t i = 0; i < chunks.chunks(); ++i) {
            const CsvChunk& chunk = chunks.take(i);
            m_out.write(chunk.data(), chunk.size());
            chunks.release(i);
            m_count.add(chunks.rows(i));
        }
    }

private:
    CsvOut& m_out;
    const CsvFieldWriter& m_fields;
    ExportCounter m_count;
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
