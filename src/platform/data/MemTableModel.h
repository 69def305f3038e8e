#pragma once

#include <QAbstractTableModel>

namespace corvel {

class MemTable;

// Shows a MemTable in item views without copying it: column c is field c+1 (RecId hidden),
// row r is the r-th row as filtered; numbers and dates as the grid shows them, in the user's
// locale. Call reset() after the table changed wholesale.
class MemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemTableModel(MemTable* table, QObject* parent = nullptr);

    void reset();
    MemTable* table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    MemTable* m_table; // not owned
};

} // namespace corvel
