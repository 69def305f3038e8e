/*
 * Exposes a MemTable's filtered records as export rows. forEachRow builds a cell for each field,
 * one record at a time. visitRows passes runs of physical row numbers so a writer can read the
 * table's columns directly. Both skip field 0 and follow the table's record order.
 */
#include "platform/export/TableExportSheet.h"

#include "platform/data/MemTable.h"

#include <numeric>
#include <vector>

namespace corvel {

TableExportSheet::TableExportSheet(const MemTable& table)
    : m_table(table)
{
}

QVector<ExportColumn> TableExportSheet::columns() const
{
    QVector<ExportColumn> columns;
    // Field 0 is left out, so column c of the export is field c + 1.
    for (int f = 1; f < m_table.fieldCount(); ++f)
        columns.push_back({ m_table.fieldDef(f).displayLabel() });
    return columns;
}

qint64 TableExportSheet::rowCount() const
{
    return m_table.recordCount();
}

void TableExportSheet::forEachRow(const std::function<void(const ExportRow&)>& visit) const
{
    ExportRow row;
    const int fields = m_table.fieldCount();
    const int count = m_table.recordCount();
    for (int position = 0; position < count; ++position) {
        // Maps a position in filtered order to the table's stored row.
        const int physical = m_table.physicalRow(position);
        // One row object is reused for each record, so a visitor must not keep it past its call.
        row.cells.clear();
        for (int f = 1; f < fields; ++f)
            row.cells.push_back(ExportCell::fromTable(m_table, physical, f));
        visit(row);
    }
}

void TableExportSheet::visitRows(ExportVisitor& visitor) const
{
    // Holds field numbers 1 to fieldCount - 1. The clamp keeps a table with no fields from asking
    // for a negative size.
    std::vector<int> fields(std::size_t(std::max(0, m_table.fieldCount() - 1)));
    std::iota(fields.begin(), fields.end(), 1);
    const int count = m_table.recordCount();
    // Runs of a bounded size keep the row list small for a filtered million rows.
    constexpr int kRun = 1 << 16;
    std::vector<int32_t> rows;
    rows.reserve(std::size_t(std::min(count, kRun)));
    // For 150000 records, the runs hold 65536, 65536 and 18928 rows. The row vector is cleared and
    // refilled for each run, and each run is given outline level 0.
    for (int from = 0; from < count; from += kRun) {
        rows.clear();
        const int to = std::min(count, from + kRun);
        for (int position = from; position < to; ++position)
            rows.push_back(m_table.physicalRow(position));
        visitor.tableRows({ &m_table, fields, rows, 0 });
    }
}

} // namespace corvel
