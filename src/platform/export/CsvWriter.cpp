#include "platform/export/CsvWriter.h"

#include "platform/core/CorvelError.h"
#include "platform/export/ExportSheet.h"
#include "platform/export/ReplacingFile.h"

#include <QTemporaryFile>

namespace corvel {

namespace {

constexpr qsizetype kFlushBytes = 1 << 20;

class BufferedOut {
public:
    explicit BufferedOut(ReplacingFile& file)
        : m_file(file)
    {
        m_buffer.reserve(kFlushBytes + 4096);
    }
    void append(const QString& line, const QByteArray& end)
    {
        m_buffer += line.toUtf8();
        m_buffer += end;
        if (m_buffer.size() >= kFlushBytes)
            flush();
    }
    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        if (m_file.file().write(m_buffer) != m_buffer.size())
            throw CorvelError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2")
                                  .arg(m_file.target(), m_file.file().errorString()));
        m_buffer.clear();
    }

private:
    ReplacingFile& m_file;
    QByteArray m_buffer;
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
    BufferedOut out(file);

    QStringList captions;
    for (const ExportColumn& column : sheet.columns())
        captions << column.caption;
    out.append(line(captions, options), options.lineEnd);

    const qint64 total = sheet.rowCount();
    qint64 done = 0;
    QString text;
    sheet.forEachRow([&](const ExportRow& row) {
        ++done;
        if (progress.report && progress.every > 0 && done % progress.every == 0)
            progress.report(done, total);
        text.clear();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0)
                text += options.separator;
            text += field(row.cells[i].displayText(), options);
        }
        out.append(text, options.lineEnd);
    });
    out.flush();
    file.commit();
    if (progress.report)
        progress.report(total, total);
}

} // namespace corvel
