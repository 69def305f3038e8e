/*
 * Lays a PivotEngine's table out as a sheet with its own headers: the first headerRows() rows hold
 * captions and column headers, and the first rowLevels() columns hold row headers. forEachRow
 * writes the header rows, then one row per engine line with typed cell values, while ownHeaders
 * describes the same layout as merges. Both place a column header at left + line * perLine, so the
 * two must agree on that arithmetic.
 */
#include "platform/export/PivotExportSheet.h"

#include "platform/pivot/PivotEngine.h"

#include <QDateTime>
#include <algorithm>

namespace corvel {

namespace {

ExportRow::Kind kindOf(PivotEngine::LineKind kind)
{
    switch (kind) {
    case PivotEngine::LineKind::Value:
        return ExportRow::Kind::Data;
    case PivotEngine::LineKind::Total:
        return ExportRow::Kind::GroupFooter;
    case PivotEngine::LineKind::GrandTotal:
        return ExportRow::Kind::Footer;
    }
    // A value outside the three kinds is exported as a data row.
    return ExportRow::Kind::Data;
}

} // namespace

PivotExportSheet::PivotExportSheet(const PivotEngine& engine)
    : m_engine(engine)
{
}

int PivotExportSheet::rowLevels() const
{
    // At least one, so a pivot with no row fields still keeps a left column for headers and
    // captions.
    return std::max(1, int(m_engine.axisFields(PivotAxis::Rows).size()));
}

int PivotExportSheet::columnLevels() const
{
    return std::max(1, int(m_engine.axisFields(PivotAxis::Columns).size()));
}

bool PivotExportSheet::dataCaptionRow() const
{
    return m_engine.dataFields().size() > 1;
}

int PivotExportSheet::headerRows() const
{
    // One caption row, then one row per column level, then the data-caption row: 2 column fields
    // and 3 data fields give 1 + 2 + 1 = 4.
    return 1 + columnLevels() + (dataCaptionRow() ? 1 : 0);
}

QVector<ExportColumn> PivotExportSheet::columns() const
{
    // Captions stay empty because the headers are written as rows; the row-header columns are 140
    // wide, and the rest keep the default width.
    QVector<ExportColumn> out(rowLevels() + m_engine.columnCount());
    for (int c = 0; c < rowLevels(); ++c)
        out[c].width = 140;
    return out;
}

qint64 PivotExportSheet::rowCount() const
{
    return headerRows() + m_engine.rowCount();
}

ExportCell PivotExportSheet::cell(int row, int column) const
{
    const QVariant value = m_engine.cellValue(row, column);
    // Empty and invalid values give an empty cell; the display format comes from the column's data
    // field and is empty where the column has none.
    if (value.isNull() || !value.isValid())
        return {};
    const int data = m_engine.dataFieldOfColumn(column);
    const QString format
        = data < 0 ? QString() : m_engine.layout().fields[m_engine.dataFields()[data]].displayFormat;
    ExportCell out;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return ExportCell::ofInteger(
            value.toLongLong(), format, m_engine.cellText(row, column, ValueLocale::c()));
    case QMetaType::QString:
        return ExportCell::ofText(value.toString());
    case QMetaType::QDate:
        out.kind = ExportCell::Kind::Date;
        out.date = value.toDate();
        return out;
    case QMetaType::QTime:
        out.kind = ExportCell::Kind::Time;
        out.time = value.toTime();
        return out;
    case QMetaType::QDateTime:
        out.kind = ExportCell::Kind::DateTime;
        out.date = value.toDateTime().date();
        out.time = value.toDateTime().time();
        return out;
    default:
        break;
    }
    return ExportCell::ofNumber(value.toDouble(), format, m_engine.cellText(row, column, ValueLocale::c()));
}

std::optional<ExportHeaders> PivotExportSheet::ownHeaders() const
{
    ExportHeaders h;
    h.rows = headerRows();
    h.columns = rowLevels();
    const int left = rowLevels();
    const int perLine = m_engine.columnCount() / std::max(1, m_engine.tree(PivotAxis::Columns).lineCount());
    // Only cells spanning more than one row or column become merges.
    auto add = [&](int row, int column, int rows, int columns) {
        if (rows > 1 || columns > 1)
            h.merges.push_back({ row, column, row + rows - 1, column + columns - 1 });
    };
    add(0, 0, 1, left);
    for (const PivotEngine::HeaderCell& c : m_engine.headerCells(PivotAxis::Columns, ValueLocale::c()))
        add(1 + c.level, left + c.line * perLine, c.levelSpan, c.lineSpan * perLine);
    for (const PivotEngine::HeaderCell& c : m_engine.headerCells(PivotAxis::Rows, ValueLocale::c()))
        add(h.rows + c.line, c.level, c.lineSpan, c.levelSpan);
    std::sort(h.merges.begin(), h.merges.end(), [](const ExportMerge& a, const ExportMerge& b) {
        return std::tie(a.firstRow, a.firstColumn) < std::tie(b.firstRow, b.firstColumn);
    });
    return h;
}

void PivotExportSheet::forEachRow(const std::function<void(const ExportRow&)>& visit) const
{
    const PivotLayout& layout = m_engine.layout();
    const int left = rowLevels();
    const int width = left + m_engine.columnCount();
    const int perLine = m_engine.columnCount() / std::max(1, m_engine.tree(PivotAxis::Columns).lineCount());
    std::vector<ExportRow> header(static_cast<std::size_t>(headerRows()));
    for (ExportRow& r : header) {
        r.kind = ExportRow::Kind::Header;
        r.cells.resize(std::size_t(width));
    }
    QStringList dataCaptions;
    for (int f : m_engine.dataFields())
        dataCaptions.append(layout.fields[f].displayCaption());
    header[0].cells[0] = ExportCell::ofText(dataCaptions.join(QStringLiteral(", ")));
    const QVector<int>& columnFields = m_engine.axisFields(PivotAxis::Columns);
    // Column field captions run across the first header row from the first value column, and any
    // that would fall past the sheet's width are dropped.
    for (int k = 0; k < columnFields.size() && left + k < width; ++k)
        header[0].cells[std::size_t(left + k)]
            = ExportCell::ofText(layout.fields[columnFields[k]].displayCaption());
    for (const PivotEngine::HeaderCell& c : m_engine.headerCells(PivotAxis::Columns, ValueLocale::c()))
        header[std::size_t(1 + c.level)].cells[std::size_t(left + c.line * perLine)]
            = ExportCell::ofText(c.text);
    if (dataCaptionRow())
        for (int c = 0; c < m_engine.columnCount(); ++c)
            header[std::size_t(1 + columnLevels())].cells[std::size_t(left + c)]
                = ExportCell::ofText(dataCaptions[m_engine.dataFieldOfColumn(c)]);
    const QVector<int>& rowFields = m_engine.axisFields(PivotAxis::Rows);
    // Row field captions go in the last header row (the data-caption row when there is one), above
    // the row-header columns.
    for (int k = 0; k < rowFields.size(); ++k)
        header.back().cells[std::size_t(k)]
            = ExportCell::ofText(layout.fields[rowFields[k]].displayCaption());
    for (const ExportRow& r : header)
        visit(r);

    // Row headers are grouped by engine line, so each body row finds its own in one lookup.
    std::vector<std::vector<std::pair<int, QString>>> rowHeaders(std::size_t(m_engine.rowCount()));
    for (const PivotEngine::HeaderCell& c : m_engine.headerCells(PivotAxis::Rows, ValueLocale::c()))
        rowHeaders[std::size_t(c.line)].push_back({ c.level, c.text });
    ExportRow row;
    for (int r = 0; r < m_engine.rowCount(); ++r) {
        row.kind = kindOf(m_engine.tree(PivotAxis::Rows).line(r).kind);
        row.level = 0;
        // The row is reused, so every cell is reset to keep nothing from the previous line; the
        // level stays 0, which gives the pivot no outline.
        row.cells.assign(std::size_t(width), ExportCell {});
        for (const auto& [level, text] : rowHeaders[std::size_t(r)])
            row.cells[std::size_t(level)] = ExportCell::ofText(text);
        for (int c = 0; c < m_engine.columnCount(); ++c)
            row.cells[std::size_t(left + c)] = cell(r, c);
        visit(row);
    }
}

} // namespace corvel
