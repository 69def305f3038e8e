/*
 * Presents a MemTable to Qt item views by reading cells on demand. View row r goes through
 * physicalRow, and view column c maps to field c+1, so field 0 never appears. The edit role yields
 * raw values and the display role yields grid-formatted text. reset() only tells attached views to
 * query everything again.
 */
#include "platform/data/MemTableModel.h"

#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"

namespace corvel {

MemTableModel::MemTableModel(MemTable* table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
{
}

void MemTableModel::reset()
{
    beginResetModel();
    endResetModel();
}

int MemTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children, and a missing table gives an empty model.
    if (parent.isValid() || !m_table)
        return 0;
    return m_table->recordCount();
}

int MemTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_table)
        return 0;
    // Field 0 is left out, so a table of 4 fields shows 3 columns.
    return m_table->fieldCount() - 1;
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const
{
    // Also turns away rows the table lost before reset(): nothing may throw into the event loop.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int row = m_table->physicalRow(index.row());
    const int field = index.column() + 1;
    // Editors get the stored value without formatting.
    if (role == Qt::EditRole)
        return m_table->value(row, field);
    if (m_table->isNull(row, field))
        return QString();
    if (m_table->fieldDef(field).kind == FieldKind::Blob)
        return m_table->textAt(row, field);
    return GridValueText::cell(*m_table, row, field, ValueLocale::user());
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section < rowCount() ? QVariant(section + 1) : QVariant();
    if (section >= columnCount())
        return {};
    return m_table->fieldDef(section + 1).displayLabel();
}

} // namespace corvel
