/*
 * Shows chosen physical table rows as a Qt table model. The constructor binds each pivot layout
 * field to a table column once. data() then maps a view row through m_rows and a view column
 * through m_fields to read the table's value, text or alignment.
 */
#include "platform/pivot/PivotDrillDownModel.h"

#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"

namespace corvel {

PivotDrillDownModel::PivotDrillDownModel(
    const MemTable* table, const PivotLayout& layout, std::vector<int> rows, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_rows(std::move(rows))
{
    // One column per layout field, in layout order, visible or not. A field index of 0 or below, a
    // missing table, or a Blob field leaves the column at -1, and its cells then return an empty
    // QVariant.
    for (const PivotField& f : layout.fields) {
        const int index = table ? table->fieldIndex(f.fieldName) : -1;
        m_fields.push_back(index > 0 && table->fieldDef(index).kind != FieldKind::Blob ? index : -1);
        m_captions.append(f.displayCaption());
        m_visible.push_back(f.visible);
    }
}

int PivotDrillDownModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PivotDrillDownModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant PivotDrillDownModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range indexes return an empty QVariant instead of indexing past m_rows or m_fields.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int field = m_fields[std::size_t(index.column())];
    if (field < 0)
        return {};
    const int row = m_rows[std::size_t(index.row())];
    // Display text goes through the user's locale, while EditRole returns the raw table value so
    // that sorting and copying see the typed value.
    if (role == Qt::DisplayRole)
        return GridValueText::cell(*m_table, row, field, ValueLocale::user());
    if (role == Qt::EditRole)
        return m_table->value(row, field);
    if (role == Qt::TextAlignmentRole) {
        const FieldKind kind = m_table->fieldDef(field).kind;
        // Int32, Int64 and Double values are right-aligned. Every other kind is left-aligned, and
        // all are vertically centred.
        const bool number = kind == FieldKind::Int32 || kind == FieldKind::Int64 || kind == FieldKind::Double;
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return {};
}

QVariant PivotDrillDownModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_captions.size() ? QVariant(m_captions[section]) : QVariant();
    // Vertical headers number the drill-down rows from 1, not by their table row.
    return section + 1;
}

} // namespace corvel
