/*
 * Writes an ExportSheet as a spreadsheet workbook through libxlsxwriter, into a ReplacingFile's
 * temporary path, which is renamed onto the target only after the workbook has closed. write
 * checks the column count, switches this thread's numeric locale to C, picks streaming mode for
 * large sheets without their own headers, adds the first sheet and lets the sheet push its rows
 * into XlsxRows. XlsxRows counts progress and hands each row or table run to Workbook. Workbook
 * tracks the current sheet and row, starts a new sheet when one is full, and caches cell formats
 * and mask translations. It also records the text of merge starts so merges can be written after
 * all the rows.
 */
#include "platform/export/XlsxWriter.h"

#include "platform/core/CorvelError.h"
#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/export/ExportCellText.h"
#include "platform/export/ExportCounter.h"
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
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace corvel {

namespace {

// Outline levels above this are clamped to it.
constexpr int kMaxOutlineLevel = 7;
// The most UTF-16 units a cell's text may hold; longer text is cut and counted.
constexpr int kMaxTextLength = 32767;
constexpr qint64 kMsPerDay = 86400000;
// Integers past 2^53 have no exact double: they are written as their digits.
constexpr qint64 kExactDoubleLimit = qint64(1) << 53;
// The spreadsheet's day numbers: 1 is 1900-01-01, and its calendar holds a 1900-02-29, so
// days from March 1900 on are one further.
constexpr qint64 kJulian19000101 = 2415021;
// 1900-03-01 is day 61 because day 60 is the calendar's 1900-02-29.
constexpr qint64 kJulian19000301 = 2415080;
constexpr qint64 kJulian10000101 = 5373485;

enum class TimeForm { Date, Time, DateTime };

// The spreadsheet's day number of a Julian day in its calendar (1900-01-01 .. 9999-12-31).
std::optional<double> serialOf(qint64 julianDay)
{
    // The upper bound is exclusive, so 9999-12-31 is the last accepted day.
    if (julianDay < kJulian19000101 || julianDay >= kJulian10000101)
        return std::nullopt;
    // Julian day 2415021 gives 2415021 - 2415020 = 1. Julian day 2415080 gives 2415080 - 2415019 =
    // 61, skipping the 60 the calendar gives its 1900-02-29.
    return double(julianDay - (julianDay >= kJulian19000301 ? 2415019 : 2415020));
}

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
    // Reached only for a value outside the enum; such a row is styled as data.
    return Role::Data;
}

// One workbook being written; frees the library's workbook unless closed.
class Workbook {
public:
    // The temporary folder's bytes live in a member because options.tmpdir points into them for as
    // long as the workbook exists.
    Workbook(const QString& target, const QString& tempPath, bool streaming, int columns)
        : m_target(target)
        , m_tmpDir(QFile::encodeName(QDir::tempPath()))
        , m_columns(columns)
    {
        const QByteArray path = QFile::encodeName(tempPath);
        lxw_workbook_options options {};
        // In streaming mode the library keeps only the current row in memory and takes cells in
        // row order, so earlier rows cannot be written again.
        options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
        options.tmpdir = m_tmpDir.data();
        options.use_zip64 = LXW_TRUE; // large sheets pass the 4 GB of the plain zip format
        m_book = workbook_new_opt(path.constData(), &options);
        if (!m_book)
            throw CorvelError(writeFailure(target, QStringLiteral("no se pudo crear el libro")));
    }
    // On an exception before close, the workbook is freed without being written. The ReplacingFile
    // then removes the temporary file.
    ~Workbook()
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }

    // workbook_close also frees the workbook, even when it fails, so the pointer is cleared first
    // to keep the destructor from freeing it twice.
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
        // Sheets are named Hoja1, Hoja2 and so on, counted by m_sheets.
        const QByteArray name = QStringLiteral("Hoja%1").arg(++m_sheets).toUtf8();
        m_sheet = workbook_add_worksheet(m_book, name.constData());
        if (!m_sheet)
            throw CorvelError(writeFailure(m_target, QStringLiteral("no se pudo crear la hoja")));
        // Group rows sit above their rows, so their outline buttons go there too.
        worksheet_outline_settings(m_sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
        for (int c = 0; c < columns.size(); ++c) {
            // Turns a pixel width into a character width: 75 px gives (75 - 5) / 7 = 10
            // characters. Widths of 5 px or less give 0.
            const double chars = std::max(0.0, (columns[c].width - 5) / 7.0);
            check(worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), chars, nullptr));
        }
        m_row = 0;
        // A sheet with its own headers writes no caption row; its header rows arrive with the data
        // rows, starting at row 0. Its merge starts are registered so writeCell can remember what
        // they show. The panes freeze below the header rows and right of the header columns.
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
            // Merges apply only to the first sheet, where the own headers were written. Reversed
            // ranges and ranges of one cell are skipped.
            if (m_sheets != 1 || m.lastRow < m.firstRow || m.lastColumn < m.firstColumn
                || (m.lastRow == m.firstRow && m.lastColumn == m.firstColumn))
                continue;
            // A start cell that was never written yields empty text and no format.
            const auto start = m_mergeStarts.value(cellKey(m.firstRow, m.firstColumn));
            const QByteArray utf8 = start.first.toUtf8();
            check(worksheet_merge_range(m_sheet, lxw_row_t(m.firstRow), lxw_col_t(m.firstColumn),
                lxw_row_t(m.lastRow), lxw_col_t(m.lastColumn), utf8.constData(), start.second));
        }
    }

    void writeRow(const ExportRow& row, const QVector<ExportColumn>& columns)
    {
        // When a sheet reaches LXW_ROW_MAX rows, the rest go on a new sheet with a plain caption
        // row, even when the first sheet had its own headers.
        if (m_row >= LXW_ROW_MAX)
            addSheet(columns);
        const int level = std::clamp(row.level, 0, kMaxOutlineLevel);
        if (level > 0) {
            lxw_row_col_options options {};
            options.level = uint8_t(level);
            check(worksheet_set_row_opt(m_sheet, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
        }
        const Role role = roleOf(row.kind);
        // Cells past the column count are dropped. The max with 1 lets one cell through for a
        // sheet with no columns.
        const std::size_t count
            = std::min<std::size_t>(row.cells.size(), std::size_t(std::max(m_columns, 1)));
        for (std::size_t c = 0; c < count; ++c)
            writeCell(lxw_col_t(c), row.cells[c], role);
        ++m_row;
    }

    // Data rows straight from the table's columns, formats resolved once per column.
    template <typename Counted>
    void writeRun(const ExportTableRun& run, const QVector<ExportColumn>& columns, Counted&& counted)
    {
        // Resolved once per run, so each cell only reads the column and writes.
        struct Plan {
            const MemTableColumn* column = nullptr;
            lxw_format* plain = nullptr;
            lxw_format* withMsecs = nullptr; // times and date-times with milliseconds
        };
        const std::size_t count
            = std::min<std::size_t>(run.fields.size(), std::size_t(std::max(m_columns, 1)));
        std::vector<Plan> plans(count);
        for (std::size_t c = 0; c < count; ++c) {
            const int f = run.fields[c];
            // A field number of zero or less leaves the plan empty, and that column's cells are
            // left blank.
            if (f <= 0)
                continue;
            Plan& plan = plans[c];
            plan.column = &run.table->column(f);
            // Only date and time kinds need a format. Other kinds are written with the library's
            // default format.
            switch (plan.column->kind()) {
            case FieldKind::Date:
                plan.plain = format(Role::Data, ExportCell::Kind::Date, {});
                break;
            case FieldKind::Time:
                plan.plain = format(Role::Data, ExportCell::Kind::Time, {});
                plan.withMsecs = msecsFormat(Role::Data, ExportCell::Kind::Time);
                break;
            case FieldKind::DateTime:
                plan.plain = format(Role::Data, ExportCell::Kind::DateTime, {});
                plan.withMsecs = msecsFormat(Role::Data, ExportCell::Kind::DateTime);
                break;
            default:
                break;
            }
        }
        const int level = std::clamp(run.level, 0, kMaxOutlineLevel);
        for (const int32_t r : run.rows) {
            // Counted before the sheet-full check, once per table row.
            counted();
            if (m_row >= LXW_ROW_MAX)
                addSheet(columns);
            if (level > 0) {
                lxw_row_col_options options {};
                options.level = uint8_t(level);
                check(worksheet_set_row_opt(m_sheet, m_row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
            }
            for (std::size_t c = 0; c < count; ++c) {
                const Plan& plan = plans[c];
                // Null values leave the cell unwritten.
                if (plan.column && !plan.column->isNull(r))
                    writeTableCell(lxw_col_t(c), *plan.column, r, plan.plain, plan.withMsecs);
            }
            ++m_row;
        }
    }

    qint64 cutCells() const { return m_cut; }

private:
    void writeTableCell(
        lxw_col_t col, const MemTableColumn& column, int row, lxw_format* plain, lxw_format* withMsecs)
    {
        switch (column.kind()) {
        case FieldKind::Int32:
        case FieldKind::Int64:
            writeInteger(col, column.intAt(row), nullptr);
            return;
        case FieldKind::Double: {
            const double v = column.doubleAt(row);
            // NaN and infinities have no spreadsheet value and leave the cell empty.
            if (std::isfinite(v))
                check(worksheet_write_number(m_sheet, m_row, col, v, nullptr));
            return;
        }
        case FieldKind::Text:
        case FieldKind::Memo:
            writeText(col, column.textAt(row), nullptr);
            return;
        case FieldKind::Bool:
            check(worksheet_write_boolean(m_sheet, m_row, col, column.intAt(row) ? 1 : 0, nullptr));
            return;
        case FieldKind::Date:
            // Date columns hold a Julian day number, as writeMoment expects.
            writeMoment(col, TimeForm::Date, column.intAt(row), 0, plain, nullptr, nullptr);
            return;
        case FieldKind::Time: {
            const qint64 ms = column.intAt(row);
            // A time outside one day, negative or 24 hours or more, is not written.
            if (ms >= 0 && ms < kMsPerDay)
                writeMoment(col, TimeForm::Time, 0, int(ms), plain, withMsecs, nullptr);
            return;
        }
        case FieldKind::DateTime: {
            const qint64 v = column.intAt(row);
            // Rounds toward minus infinity so the milliseconds part is never negative. For v = -1,
            // day is -1 and msecs is 86399999.
            const qint64 day = v >= 0 ? v / kMsPerDay : -((-v + kMsPerDay - 1) / kMsPerDay);
            writeMoment(col, TimeForm::DateTime, day, int(v - day * kMsPerDay), plain, withMsecs, nullptr);
            return;
        }
        case FieldKind::Blob:
            return;
        }
    }

    void writeInteger(lxw_col_t col, qint64 v, lxw_format* fmt)
    {
        // Values strictly inside ±2^53 become numbers; the rest are written as their decimal
        // digits.
        if (v > -kExactDoubleLimit && v < kExactDoubleLimit) {
            check(worksheet_write_number(m_sheet, m_row, col, double(v), fmt));
            return;
        }
        char digits[ExportCellText::kNumberBytes + 1];
        char* end = digits;
        ExportCellText::integer(end, v);
        *end = 0;
        check(worksheet_write_string(m_sheet, m_row, col, digits, fmt));
    }

    // A date, time or both as the spreadsheet's day number with the format the grid's text
    // has: milliseconds are shown when the value has them, so nothing is rounded up to the
    // next second or day. Dates outside the spreadsheet's calendar keep their text.
    void writeMoment(lxw_col_t col, TimeForm form, qint64 julianDay, int msecs, lxw_format* plain,
        lxw_format* withMsecs, lxw_format* textFormat)
    {
        double serial = 0;
        if (form != TimeForm::Time) {
            const std::optional<double> day = serialOf(julianDay);
            if (!day) {
                // Dates outside the calendar are written as text. ExportCellText::date is tried
                // first, then the grid's own text cut to 20 bytes; date-times also get their time
                // appended.
                char text[ExportCellText::kDateTimeBytes * 2];
                char* end = text;
                if (!ExportCellText::date(end, julianDay)) {
                    const QByteArray shown = GridValueText::date(QDate::fromJulianDay(julianDay)).toUtf8();
                    end = std::copy_n(shown.constData(), std::min<qsizetype>(shown.size(), 20), text);
                }
                if (form == TimeForm::DateTime) {
                    *end++ = ' ';
                    ExportCellText::time(end, msecs);
                }
                *end = 0;
                check(worksheet_write_string(m_sheet, m_row, col, text, textFormat));
                return;
            }
            serial = *day;
        }
        if (form != TimeForm::Date)
            serial += double(msecs) / double(kMsPerDay);
        // The format with milliseconds is used only when the value has them. 12:30:05.250 uses it;
        // 12:30:05 and every plain date do not.
        lxw_format* fmt = (msecs % 1000 != 0 && withMsecs) ? withMsecs : plain;
        check(worksheet_write_number(m_sheet, m_row, col, serial, fmt));
    }

    void writeCell(lxw_col_t col, const ExportCell& cell, Role role)
    {
        // The text and text format of a merge start are kept for merge(); the cell is still
        // written as usual.
        if (!m_mergeStarts.isEmpty())
            if (auto it = m_mergeStarts.find(cellKey(int(m_row), int(col))); it != m_mergeStarts.end())
                *it = { cell.displayText(), format(role, ExportCell::Kind::Text, {}) };
        switch (cell.kind) {
        case ExportCell::Kind::Empty:
            // Empty data cells stay unwritten, while header, group and footer rows get styled
            // blank cells so their bold, italic or border runs across the whole row.
            if (role != Role::Data)
                check(worksheet_write_blank(m_sheet, m_row, col, format(role, cell.kind, {})));
            return;
        case ExportCell::Kind::Integer:
            writeFormattedInteger(col, cell, role);
            return;
        case ExportCell::Kind::Number: {
            // A mask with no spreadsheet equivalent keeps its shown text.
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

    // An integer in the number format of its mask; past what a spreadsheet number holds
    // exactly, its plain digits as text (grouped, a reader could take a group separator for a
    // decimal one).
    void writeFormattedInteger(lxw_col_t col, const ExportCell& cell, Role role)
    {
        // With no mask, large integers still go through writeInteger, which writes them as plain
        // digits.
        if (cell.format.isEmpty()) {
            writeInteger(col, cell.integer, format(role, cell.kind, {}));
            return;
        }
        if (cell.integer <= -kExactDoubleLimit || cell.integer >= kExactDoubleLimit) {
            writeText(col, QString::number(cell.integer), format(role, ExportCell::Kind::Text, {}));
            return;
        }
        const std::optional<QString> numberFormat = numberFormatOf(cell.format);
        if (!numberFormat) {
            writeText(col, cell.displayText(), format(role, ExportCell::Kind::Text, {}));
            return;
        }
        check(worksheet_write_number(m_sheet, m_row, col, double(cell.integer),
            format(role, ExportCell::Kind::Number, *numberFormat)));
    }

    void writeDateTime(lxw_col_t col, const ExportCell& cell, Role role)
    {
        const TimeForm form = cell.kind == ExportCell::Kind::Date ? TimeForm::Date
            : cell.kind == ExportCell::Kind::Time                 ? TimeForm::Time
                                                                  : TimeForm::DateTime;
        // Dates carry no time, and times pass Julian day 0, which writeMoment ignores for them.
        const int msecs = form == TimeForm::Date ? 0 : cell.time.msecsSinceStartOfDay();
        writeMoment(col, form, form == TimeForm::Time ? 0 : cell.date.toJulianDay(), msecs,
            format(role, cell.kind, {}), form == TimeForm::Date ? nullptr : msecsFormat(role, cell.kind),
            format(role, ExportCell::Kind::Text, {}));
    }

    // UTF-8 for the library, cut to what a cell holds (the cut is counted).
    void writeText(lxw_col_t col, QStringView text, lxw_format* fmt)
    {
        // Cut to 32767 UTF-16 units. If the last kept unit is a high surrogate, it is dropped too,
        // leaving 32766, so no half pair is written. m_cut counts cells, not characters.
        if (text.size() > kMaxTextLength) {
            text = text.first(kMaxTextLength);
            if (text.back().isHighSurrogate())
                text.chop(1);
            ++m_cut;
        }
        // Three bytes per UTF-16 unit is enough: a single unit takes at most three UTF-8 bytes,
        // and a surrogate pair takes four for its two units. The buffer is reused from cell to
        // cell.
        m_utf8.resize(std::size_t(text.size()) * 3 + 1);
        char* end = m_utf8.data();
        ExportCellText::utf8(end, text);
        *end = 0;
        check(worksheet_write_string(m_sheet, m_row, col, m_utf8.data(), fmt));
    }

    lxw_format* msecsFormat(Role role, ExportCell::Kind kind)
    {
        // One slot per role for times and one for date-times; dates never ask here.
        std::optional<lxw_format*>& slot
            = m_msecsFormats[std::size_t(role)][kind == ExportCell::Kind::Time ? 0 : 1];
        if (!slot)
            slot = makeFormat(role, kind, {}, true);
        return *slot;
    }

    std::optional<QString> numberFormatOf(const QString& mask)
    {
        // Failed translations are cached too, so a mask that cannot be translated is tried only
        // once.
        auto it = m_masks.constFind(mask);
        if (it == m_masks.constEnd())
            it = m_masks.insert(mask, SpreadsheetNumberFormat::fromMask(mask));
        return *it;
    }

    lxw_format* format(Role role, ExportCell::Kind kind, const QString& numberFormat)
    {
        // The table holds five roles by eight cell kinds.
        if (numberFormat.isEmpty()) {
            // Every cell asks: the common formats come from a table, not a keyed lookup.
            std::optional<lxw_format*>& slot = m_plainFormats[std::size_t(role)][std::size_t(kind)];
            if (!slot)
                slot = makeFormat(role, kind, numberFormat);
            return *slot;
        }
        // The key joins role, kind and format, for example "1|k|#,##0.00" for a data cell of kind
        // k.
        const QString key
            = QString::number(int(role)) + u'|' + QString::number(int(kind)) + u'|' + numberFormat;
        auto it = m_formats.constFind(key);
        if (it == m_formats.constEnd())
            it = m_formats.insert(key, makeFormat(role, kind, numberFormat));
        return *it;
    }

    lxw_format* makeFormat(Role role, ExportCell::Kind kind, const QString& numberFormat, bool msecs = false)
    {
        // Date and time kinds always use fixed ISO-style patterns and ignore any number format
        // given.
        QString pattern = numberFormat;
        if (kind == ExportCell::Kind::Date)
            pattern = QStringLiteral("yyyy-mm-dd");
        else if (kind == ExportCell::Kind::Time)
            pattern = QStringLiteral("hh:mm:ss");
        else if (kind == ExportCell::Kind::DateTime)
            pattern = QStringLiteral("yyyy-mm-dd hh:mm:ss");
        if (msecs)
            pattern += QStringLiteral(".000");
        lxw_format* fmt = nullptr;
        // A data cell with no pattern uses the library's default format (null), so no format
        // object is created for it.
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

    // The row goes in the high bits and the column in the low 20 bits, which hold every column
    // below LXW_COL_MAX. Row 2, column 3 gives 2097155.
    static qint64 cellKey(int row, int column) { return (qint64(row) << 20) | column; }
    std::array<std::array<std::optional<lxw_format*>, 2>, 5> m_msecsFormats {};
    std::string m_utf8;
    qint64 m_cut = 0;
};

// The library prints numbers (values, widths, margins) with printf: on this thread they keep
// the point whatever numeric locale the process has (a tool's or a test's, say).
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread()
    {
        // uselocale(0) only reads the thread's locale. The duplicate becomes the base that
        // newlocale changes for numbers alone; on success newlocale takes over the base, so the
        // base is freed here only on failure.
        locale_t base = duplocale(uselocale(locale_t(0)));
        m_locale = base ? newlocale(LC_NUMERIC_MASK, "C", base) : locale_t(0);
        if (!m_locale) {
            if (base)
                freelocale(base);
            return;
        }
        // Installs the changed locale for this thread only and keeps the previous one for the
        // destructor.
        m_previous = uselocale(m_locale);
    }
    ~CNumbersOnThisThread()
    {
        if (!m_locale)
            return;
        // Restores the previous locale before freeing this one, since a locale in use must not be
        // freed.
        uselocale(m_previous);
        freelocale(m_locale);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};

class XlsxRows : public ExportVisitor {
public:
    XlsxRows(
        Workbook& book, const QVector<ExportColumn>& columns, const ExportProgress& progress, qint64 total)
        : m_book(book)
        , m_columns(columns)
        , m_count(progress, total)
    {
    }
    void row(const ExportRow& row) override
    {
        m_count.one();
        m_book.writeRow(row, m_columns);
    }
    void tableRows(const ExportTableRun& run) override
    {
        m_book.writeRun(run, m_columns, [this] { m_count.one(); });
    }

private:
    Workbook& m_book;
    const QVector<ExportColumn>& m_columns;
    ExportCounter m_count;
};

} // namespace

XlsxWriter::Result XlsxWriter::write(
    const ExportSheet& sheet, const QString& path, const ExportProgress& progress)
{
    return write(sheet, path, Options {}, progress);
}

XlsxWriter::Result XlsxWriter::write(
    const ExportSheet& sheet, const QString& path, const Options& options, const ExportProgress& progress)
{
    const QVector<ExportColumn> columns = sheet.columns();
    // A sheet wider than the spreadsheet allows fails before any file is created.
    if (columns.size() > LXW_COL_MAX)
        throw CorvelError(writeFailure(path,
            QStringLiteral("la vista tiene %1 columnas y la hoja admite %2")
                .arg(columns.size())
                .arg(LXW_COL_MAX)));
    const CNumbersOnThisThread numbers;
    ReplacingFile file(path);
    // Closed so libxlsxwriter can write the temporary path by name. commit then skips the flush of
    // the closed file.
    file.file().close(); // the library writes the file by its name
    const qint64 total = sheet.rowCount();
    const std::optional<ExportHeaders> headers = sheet.ownHeaders();
    // Merged ranges are written after their rows, which streaming does not allow.
    const bool streaming = !headers && total * std::max<qint64>(columns.size(), 1) > options.streamingCells;
    Workbook book(path, file.temporaryPath(), streaming, int(columns.size()));
    book.addSheet(columns, headers);
    XlsxRows rows(book, columns, progress, total);
    // Rows past the first sheet's limit go on to new sheets inside Workbook.
    sheet.visitRows(rows);
    if (headers)
        book.merge(headers->merges);
    // The workbook must be closed and complete before the rename, so an error here leaves the old
    // target in place.
    book.close();
    file.commit();
    // A last report marks the work as done, whatever the counter last reported.
    if (progress.report)
        progress.report(total, total);
    // The number of text cells that were cut to fit.
    return { book.cutCells() };
}

} // namespace corvel
