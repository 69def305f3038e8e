#pragma once

#include "platform/pivot/PivotLayout.h"

#include <QAbstractTableModel>
#include <vector>

namespace corvel {

class MemTable;

// The source rows behind a pivot cell as a table: one column per pivot field, in field
// order, titled with the field's caption; fields bound to no table field show empty cells.
// Column visibility is left to the view (isColumnVisible).
class PivotDrillDownModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `table` is not owned and must outlive the model.
    PivotDrillDownModel(
        const MemTable* table, const PivotLayout& layout, std::vector<int> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool isColumnVisible(int column) const { return m_visible[std::size_t(column)]; }
    int tableRow(int row) const { return m_rows[std::size_t(row)]; }

private:
    const MemTable* m_table; // not owned
    std::vector<int> m_rows;
    std::vector<int> m_fields; // table field per column, -1 when unbound
    QStringList m_captions;
    std::vector<bool> m_visible;
};

} // namespace corvel
