/*
 * Shows the navigator as a two-level Qt tree: groups at the top and their items as leaves.
 * setNavigator copies only the items visible at that moment, so a later filter shows only after
 * another setNavigator call. An index's internal id holds its parent: 0 for a group and group row
 * + 1 for an item, and parent() reads it back.
 */
#include "shell/controller/NavigatorItemModel.h"

namespace corvel {

// internalId: 0 for a group, group row + 1 for an item of that group.

NavigatorItemModel::NavigatorItemModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void NavigatorItemModel::setNavigator(const NavigatorModel& navigator)
{
    // The whole rebuild sits inside one reset, so attached views drop every index they hold.
    beginResetModel();
    m_groups.clear();
    for (const NavigatorGroup& group : navigator.groups()) {
        Group g { group.caption, {} };
        for (const NavigatorItem& item : group.items) {
            // Hidden items are left out, so an item's row counts visible items only; a group whose
            // items are all hidden still shows, with no children.
            if (item.visible)
                g.items.append(item);
        }
        m_groups.append(g);
    }
    endResetModel();
}

QModelIndex NavigatorItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    // An item under group row 2 gets internal id 3.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex NavigatorItemModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Internal id 3 gives back group row 2, column 0.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int NavigatorItemModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    // Only a group index in column 0 has children, so items never expand.
    if (parent.column() != 0 || parent.internalId() != 0)
        return 0;
    return int(m_groups.at(parent.row()).items.size());
}

int NavigatorItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant NavigatorItemModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes get an empty value before the internal id is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (index.internalId() == 0) {
        if (role == Qt::DisplayRole)
            return m_groups.at(index.row()).caption;
        return {};
    }
    // Internal id minus one is the group row, and the index row picks the item within that group.
    const NavigatorItem& item = m_groups.at(int(index.internalId() - 1)).items.at(index.row());
    if (role == Qt::DisplayRole)
        return item.caption;
    if (role == HintRole)
        return item.hint;
    return {};
}

} // namespace corvel
