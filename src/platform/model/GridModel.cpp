/*
 * Shows a GridEngine as a flat Qt table model. The engine holds the state and the row list, and
 * m_shown caches its shown columns so that a section number maps to an index into
 * GridState::columns. Table and state changes reset the model around the engine call and then emit
 * stateChanged, while refresh and expandAll reset without it. Expanding or collapsing one group
 * inserts or removes only the rows under it, and column alignments live beside the state, keyed by
 * column name.
 */
#include "platform/model/GridModel.h"

#include "platform/data/MemTable.h"

namespace corvel {

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void GridModel::setTable(const MemTable* table, GridState state)
{
    // The engine changes only between begin and end, and m_shown is refreshed before endResetModel
    // because views ask for columnCount as soon as the reset ends.
    beginResetModel();
    m_engine.setTable(table, std::move(state));
    m_shown = m_engine.shownColumns();
    endResetModel();
    // setTable always reports a state change, even when the state handed in equals the old one.
    emit stateChanged();
}

void GridModel::refresh()
{
    // The state itself stays the same, so no stateChanged is emitted here.
    beginResetModel();
    m_engine.refresh();
    m_shown = m_engine.shownColumns();
    endResetModel();
}

void GridModel::setState(const GridState& state)
{
    // An equal state costs no reset and emits no signal.
    if (state == m_engine.state())
        return;
    beginResetModel();
    m_engine.setState(state);
    m_shown = m_engine.shownColumns();
    endResetModel();
    emit stateChanged();
}

void GridModel::setColumnWidth(int stateColumn, int width)
{
    // An out-of-range column or an unchanged width returns without touching the engine.
    GridState s = m_engine.state();
    if (stateColumn < 0 || stateColumn >= s.columns.size() || s.columns[stateColumn].width == width)
        return;
    s.columns[stateColumn].width = width;
    m_engine.setState(s);
    emit stateChanged();
}

void GridModel::setColumnAlignment(const QString& column, Qt::Alignment alignment)
{
    // Kept by column name, so the choice survives state changes that reorder or hide columns.
    m_alignment.insert(column, alignment);
    const int section = sectionOf(m_engine.state().columnIndex(column));
    // sectionOf gives -1 when the column is unknown, hidden or grouping, and then there is no cell
    // to repaint.
    if (section >= 0 && rowCount() > 0)
        emit dataChanged(index(0, section), index(rowCount() - 1, section), { Qt::TextAlignmentRole });
}

void GridModel::toggleGroup(int row)
{
    // Only group rows toggle; data rows, footers and out-of-range rows are ignored.
    if (row < 0 || row >= m_engine.rowCount() || m_engine.row(row).kind != GridEngine::RowKind::Group)
        return;
    setGroupExpanded(row, !m_engine.group(m_engine.row(row).ref).expanded);
}

void GridModel::setGroupExpanded(int row, bool expanded)
{
    if (row < 0 || row >= m_engine.rowCount() || m_engine.row(row).kind != GridEngine::RowKind::Group)
        return;
    const int g = m_engine.row(row).ref;
    if (m_engine.group(g).expanded == expanded)
        return;
    // The group row stays where it is; only the rows under it come or go, so the view keeps
    // its scroll position and selection.
    const int under = m_engine.rowsUnderGroup(g);
    // With no rows under the group, only the flag changes and no rows are announced.
    if (under == 0) {
        m_engine.setExpanded(g, expanded);
    } else if (expanded) {
        // The range is row + 1 through row + under: a group at row 4 with 3 rows under it inserts
        // rows 5 to 7.
        beginInsertRows({}, row + 1, row + under);
        m_engine.setExpanded(g, expanded);
        endInsertRows();
    } else {
        beginRemoveRows({}, row + 1, row + under);
        m_engine.setExpanded(g, expanded);
        endRemoveRows();
    }
    const QModelIndex index = this->index(row, 0);
    // Only the group row's ExpandedRole changes in place, and that role is read from column 0.
    emit dataChanged(index, index, { ExpandedRole });
}

void GridModel::expandAll(bool expanded)
{
    // Any number of groups may change, so the whole model is reset instead of announcing row
    // ranges.
    beginResetModel();
    m_engine.expandAll(expanded);
    endResetModel();
}

int GridModel::stateColumn(int section) const
{
    // Maps a view section to its index in GridState::columns.
    return section >= 0 && section < m_shown.size() ? m_shown[section] : -1;
}

int GridModel::sectionOf(int stateColumn) const
{
    // Returns -1 when the state column is not shown.
    return int(m_shown.indexOf(stateColumn));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: a valid parent has no children.
    return parent.isValid() ? 0 : m_engine.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Indexes beyond the current rows or sections return an empty value.
    if (!index.isValid() || index.row() >= m_engine.rowCount() || index.column() >= m_shown.size())
        return {};
    const GridEngine::Row row = m_engine.row(index.row());
    const int column = m_shown[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        switch (row.kind) {
        case GridEngine::RowKind::Data:
            return m_engine.cellText(index.row(), column);
        case GridEngine::RowKind::Group:
            // A group's caption and value appear in the first section only.
            return index.column() == 0 ? m_engine.groupText(index.row()) : QString();
        case GridEngine::RowKind::GroupFooter:
            // A footer cell lists every total for that column, joined with "; ".
            return m_engine.groupFooterTexts(index.row(), column).join(QStringLiteral("; "));
        }
        return {};
    case Qt::TextAlignmentRole: {
        if (row.kind == GridEngine::RowKind::Group)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        // An alignment set through setColumnAlignment takes precedence over the one chosen by
        // field kind, and vertical centring is always added.
        const auto chosen = m_alignment.constFind(m_engine.state().columns[column].name);
        if (chosen != m_alignment.constEnd())
            return int(*chosen | Qt::AlignVCenter);
        const int field = m_engine.fieldOf(column);
        // Only bound columns of kinds Int32, Int64 and Double are right-aligned; unbound columns
        // and every other kind stay left.
        if (field > 0) {
            const FieldKind kind = m_engine.table()->fieldDef(field).kind;
            if (kind == FieldKind::Int32 || kind == FieldKind::Int64 || kind == FieldKind::Double)
                return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case RowKindRole:
        return int(row.kind);
    case LevelRole:
        return int(row.level);
    case ExpandedRole:
        return row.kind == GridEngine::RowKind::Group ? QVariant(m_engine.group(row.ref).expanded)
                                                      : QVariant();
    case TableRowRole:
        return row.kind == GridEngine::RowKind::Data ? QVariant(m_engine.tableRow(index.row())) : QVariant();
    case GroupTextRole:
        return row.kind == GridEngine::RowKind::Group ? QVariant(m_engine.groupText(index.row()))
                                                      : QVariant();
    case StateColumnRole:
        return column;
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers have data; vertical headers stay empty.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_shown.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_engine.state().columns[m_shown[section]].caption;
    if (role == StateColumnRole)
        return m_shown[section];
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is never returned, so views cannot edit cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace corvel
