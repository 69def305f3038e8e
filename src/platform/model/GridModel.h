#pragma once

#include "platform/model/GridEngine.h"

#include <QAbstractTableModel>
#include <QHash>

namespace corvel {

// The engine's flat row list as an item model: rows are group rows, data rows and group
// footers; columns are the shown columns (visible, not grouping) in display order.
// Only the rows a view asks for are turned into text.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        RowKindRole = Qt::UserRole + 1, // int of GridEngine::RowKind
        LevelRole,
        ExpandedRole, // group rows
        TableRowRole, // data rows: physical table row
        GroupTextRole, // group rows: "Caption: value"
        StateColumnRole, // index into GridState::columns of the section
    };

    explicit GridModel(QObject* parent = nullptr);

    const GridEngine& engine() const { return m_engine; }
    const GridState& state() const { return m_engine.state(); }
    void setTable(const MemTable* table, GridState state = {});
    void refresh();
    void setState(const GridState& state);
    // Widths alone: no reset, no row work.
    void setColumnWidth(int stateColumn, int width);

    // Horizontal alignment of a column's cells (GridColumn::name); not part of the layout.
    void setColumnAlignment(const QString& column, Qt::Alignment alignment);

    void toggleGroup(int row);
    void setGroupExpanded(int row, bool expanded);
    void expandAll(bool expanded);

    int stateColumn(int section) const; // -1 when out of range
    int sectionOf(int stateColumn) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void stateChanged();

private:
    GridEngine m_engine;
    QVector<int> m_shown;
    QHash<QString, Qt::Alignment> m_alignment;
};

} // namespace corvel
