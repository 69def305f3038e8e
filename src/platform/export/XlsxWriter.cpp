#include "platform/export/XlsxWriter.h"

#include "platform/core/CorvelError.h"
#include "platform/export/ExportSheet.h"
#include "platform/export/ReplacingFile.h"
#include "platform/export/SpreadsheetNumberFormat.h"

#include <QDir>
#include <QHash>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace corvel {

namespace {

constexpr int kMaxOutlineLevel = 7;
constexpr int kMaxTextLength = 32767;

QString writeFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(path, reason);
}

enum class Role { Header, Data, Group, GroupFooter, Footer };

Role roleOf(ExportRow::Kind kind)
{
    switch (kind) {
    case ExportRow::Kind::Data:
        return Role::Data;
    case ExportRow::Kind::Group:
        return Role::Group;
    case ExportRow::Kind::GroupFooter:
        return Role::GroupFooter;
    case ExportRow::Kind::Footer:
        return Role::Footer;
    case ExportRow::Kind::Header:
        return Role::Header;
    }
    return Role::Data;
}

// One workbook being written; frees the library's workbook unless closed.
class Workbook {
public:
    Workbook(const QString& target, const QString& tempPath, bool streaming, int columns)
        : m_target(target)
        , m_tmpDir(QFile::encodeName(QDir::tempPath()))
        , m_columns(columns)
    {
        const QByteArray path = QFile::encodeName(tempPath);
        lxw_workbook_options options {};
        options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
        options.tmpdir = m_tmpDir.data();
        options.use_zip64 = LXW_TRUE; // large sheets pass the 4 GB of the plain zip format
        m_book = workbook_new_opt(path.constData(), &options);
        if (!m_book)
            throw CorvelError(writeFailure(target, QStringLiteral("no se pudo crear el libro")));
    }
    ~Workbook()
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }

    void close()
    {
        lxw_workbook* book = m_book;
        m_book = nullptr;
        check(workbook_close(book));
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw CorvelError(writeFailure(m_target, QString::fromUtf8(lxw_strerror(error))));
    }

    void addSheet(const QVector<ExportColumn>& columns, const std::optional<ExportHeaders>& headers = {})
    {
        const QByteArray name = QStringLiteral("Hoja%1").arg(++m_sheets).toUtf8();
        m_sheet = workbook_add_worksheet(m_book, name.constData());
        if (!m_sheet)
            throw CorvelError(writeFailure(m_target, QStringLiteral("no se pudo crear la hoja")));
        // Group rows sit above their rows, so their outline buttons go there too.
        worksheet_outline_settings(m_sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
        for (int c = 0; c < columns.size(); ++c) {
            const double chars = std::max(0.0, (columns[c].width - 5) / 7.0);
            check(worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), chars, nullptr));
        }
        m_row = 0;
        if (headers) {
            worksheet_freeze_panes(m_sheet, lxw_row_t(headers->rows), lxw_col_t(headers->columns));
            for (const ExportMerge& m : headers->merges)
                m_mergeStarts.insert(cellKey(m.firstRow, m.firstColumn), {});
            return;
        }
        for (int c = 0; c < columns.size(); ++c)
            writeText(lxw_col_t(c), columns[c].caption, format(Role::Header, ExportCell::Kind::Text, {}));
        worksheet_freeze_panes(m_sheet, 1, 0);
        m_row = 1;
    }

    // Merged ranges of the first sheet, each showing the text written into its first cell.
    void merge(const std::vector<ExportMerge>& merges)
    {
        for (const ExportMerge& m : merges) {
            if (m_sheets != 1 || m.lastRow < m.firstRow || m.lastColumn < m.firstColumn
                || (m.lastRow == m.firstRow && m.lastColumn == m.firstColumn))
                continue;
            const auto start = m_mergeStarts.value(cellKey(m.firstRow, m.firstColumn));
            const QByteArray utf8 = start.first.toUtf8();
            check(worksheet_merge_range(m_sheet, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn),
                lxw_row_t(m.lastRow), lxw_col_t(m.lastColumn), utf8.constData(), start.second));
        }
    }

    void writeRow(const ExportRow& row, const QVector<ExportColumn>& columns)
    {
        if (m_row >= LXW_ROW_MAX)
            addSheet(columns);
        const int level = std::clamp(row.level, 0, kMaxOutlineLevel);
        if (level > 0) {
            lxw_row_col_options options {};
            options.level = uint8_t(level);
            check(worksheet_set_row_opt(m_sheet, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
        }
        const Role role = roleOf(row.kind);
        const std::size_t count
            = std::min<std::size_t>(row.cells.size(), std::size_t(std::max(m_columns, 1)));
        for (std::size_t c = 0; c < count; ++c)
            writeCell(lxw_col_t(c), row.cells[c], role);
        ++m_row;
    }

private:
    void writeCell(lxw_col_t col, const ExportCell& cell, Role role)
    {
        if (!m_mergeStarts.isEmpty())
            if (auto it = m_mergeStarts.find(cellKey(int(m_row), int(col))); it != m_mergeStarts.end())
                *it = { cell.displayText(), format(role, ExportCell::Kind::Text, {}) };
        switch (cell.kind) {
        case ExportCell::Kind::Empty:
            if (role != Role::Data)
                check(worksheet_write_blank(m_sheet, m_row, col, format(role, cell.kind, {})));
            return;
        case ExportCell::Kind::Integer:
            check(worksheet_write_number(
                m_sheet, m_row, col, double(cell.integer), format(role, cell.kind, {})));
            return;
        case ExportCell::Kind::Number: {
            const std::optional<QString> numberFormat = numberFormatOf(cell.format);
            if (!numberFormat) {
                writeText(col, cell.displayText(), format(role, ExportCell::Kind::Text, {}));
                return;
            }
            check(worksheet_write_number(
                m_sheet, m_row, col, cell.number, format(role, cell.kind, *numberFormat)));
            return;
        }
        case ExportCell::Kind::Bool:
            check(worksheet_write_boolean(
                m_sheet, m_row, col, cell.integer ? 1 : 0, format(role, cell.kind, {})));
            return;
        case ExportCell::Kind::Text:
            writeText(col, cell.text, format(role, cell.kind, {}));
            return;
        case ExportCell::Kind::Date:
        case ExportCell::Kind::Time:
        case ExportCell::Kind::DateTime:
            writeDateTime(col, cell, role);
            return;
        }
    }

    void writeDateTime(lxw_col_t col, const ExportCell& cell, Role role)
    {
        lxw_datetime dt {};
        if (cell.kind != ExportCell::Kind::Time) {
            // The spreadsheet's calendar starts in 1900: earlier dates keep their text.
            if (cell.date.year() < 1900 || cell.date.year() > 9999) {
                writeText(col, cell.displayText(), format(role, ExportCell::Kind::Text, {}));
                return;
            }
            dt.year = cell.date.year();
            dt.month = cell.date.month();
            dt.day = cell.date.day();
        }
        if (cell.kind != ExportCell::Kind::Date) {
            dt.hour = cell.time.hour();
            dt.min = cell.time.minute();
            dt.sec = cell.time.second() + cell.time.msec() / 1000.0;
        }
        check(worksheet_write_datetime(m_sheet, m_row, col, &dt, format(role, cell.kind, {})));
    }

    void writeText(lxw_col_t col, QString text, lxw_format* fmt)
    {
        if (text.size() > kMaxTextLength) {
            text.truncate(kMaxTextLength);
            if (text.back().isHighSurrogate())
                text.chop(1);
        }
        const QByteArray utf8 = text.toUtf8();
        check(worksheet_write_string(m_sheet, m_row, col, utf8.constData(), fmt));
    }

    std::optional<QString> numberFormatOf(const QString& mask)
    {
        auto it = m_masks.constFind(mask);
        if (it == m_masks.constEnd())
            it = m_masks.insert(mask, SpreadsheetNumberFormat::fromMask(mask));
        return *it;
    }

    lxw_format* format(Role role, ExportCell::Kind kind, const QString& numberFormat)
    {
        if (numberFormat.isEmpty()) {
            // Every cell asks: the common formats come from a table, not a keyed lookup.
            std::optional<lxw_format*>& slot = m_plainFormats[std::size_t(role)][std::size_t(kind)];
            if (!slot)
                slot = makeFormat(role, kind, numberFormat);
            return *slot;
        }
        const QString key
            = QString::number(int(role)) + u'|' + QString::number(int(kind)) + u'|' + numberFormat;
        auto it = m_formats.constFind(key);
        if (it == m_formats.constEnd())
            it = m_formats.insert(key, makeFormat(role, kind, numberFormat));
        return *it;
    }

    lxw_format* makeFormat(Role role, ExportCell::Kind kind, const QString& numberFormat)
    {
        QString pattern = numberFormat;
        if (kind == ExportCell::Kind::Date)
            pattern = QStringLiteral("yyyy-mm-dd");
        else if (kind == ExportCell::Kind::Time)
            pattern = QStringLiteral("hh:mm:ss");
        else if (kind == ExportCell::Kind::DateTime)
            pattern = QStringLiteral("yyyy-mm-dd hh:mm:ss");
        lxw_format* fmt = nullptr;
        if (!pattern.isEmpty() || role != Role::Data) {
            fmt = workbook_add_format(m_book);
            if (!pattern.isEmpty())
                format_set_num_format(fmt, pattern.toUtf8().constData());
            if (role == Role::Header || role == Role::Group || role == Role::Footer)
                format_set_bold(fmt);
            if (role == Role::GroupFooter)
                format_set_italic(fmt);
            if (role == Role::Header)
                format_set_bottom(fmt, LXW_BORDER_THIN);
            if (role == Role::Footer)
                format_set_top(fmt, LXW_BORDER_THIN);
        }
        return fmt;
    }

    QString m_target;
    QByteArray m_tmpDir;
    int m_columns;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_row_t m_row = 0;
    int m_sheets = 0;
    QHash<QString, lxw_format*> m_formats;
    std::array<std::array<std::optional<lxw_format*>, 8>, 5> m_plainFormats {};
    QHash<QString, std::optional<QString>> m_masks;
    QHash<qint64, std::pair<QString, lxw_format*>> m_mergeStarts;

    static qint64 cellKey(int row, int column) { return (qint64(row) << 20) | column; }
};

} // namespace

void XlsxWriter::write(const ExportSheet& sheet, const QString& path, const ExportProgress& progress)
{
    write(sheet, path, Options {}, progress);
}

void XlsxWriter::write(
    const ExportSheet& sheet, const QString& path, const Options& options, const ExportProgress& progress)
{
    const QVector<ExportColumn> columns = sheet.columns();
    if (columns.size() > LXW_COL_MAX)
        throw CorvelError(writeFailure(path,
            QStringLiteral("la vista tiene %1 columnas y la hoja admite %2")
                .arg(columns.size())
                .arg(LXW_COL_MAX)));
    ReplacingFile file(path);
    file.file().close(); // the library writes the file by its name
    const qint64 total = sheet.rowCount();
    const std::optional<ExportHeaders> headers = sheet.ownHeaders();
    // Merged ranges are written after their rows, which streaming does not allow.
    const bool streaming = !headers && total * std::max<qint64>(columns.size(), 1) > options.streamingCells;
    Workbook book(path, file.temporaryPath(), streaming, int(columns.size()));
    book.addSheet(columns, headers);
    qint64 done = 0;
    sheet.forEachRow([&](const ExportRow& row) {
        ++done;
        if (progress.report && progress.every > 0 && done % progress.every == 0)
            progress.report(done, total);
        book.writeRow(row, columns);
    });
    if (headers)
        book.merge(headers->merges);
    book.close();
    file.commit();
    if (progress.report)
        progress.report(total, total);
}

} // namespace corvel
