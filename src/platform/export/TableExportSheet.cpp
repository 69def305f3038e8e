#include "platform/export/TableExportSheet.h"

#include "platform/data/MemTable.h"

namespace corvel {

TableExportSheet::TableExportSheet(const MemTable& table)
    : m_table(table)
{
}

QVector<ExportColumn> TableExportSheet::columns() const
{
    QVector<ExportColumn> columns;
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
        const int physical = m_table.physicalRow(position);
        row.cells.clear();
        for (int f = 1; f < fields; ++f)
            row.cells.push_back(ExportCell::fromTable(m_table, physical, f));
        visit(row);
    }
}

} // namespace corvel
