/*
 * Presents a LayoutEngine's tree to Qt views, and each index carries a pointer to the engine's
 * LayoutNode, so lookups read the node directly. The constructor forwards each engine notification
 * to the matching begin/end row, move or reset call, or to dataChanged, so the engine has to emit
 * its about-to and done signals in pairs. Edits made in a view (captions, item visibility, drag
 * and drop) go back through the engine, and the engine's signals then update the model.
 */
#include "platform/model/LayoutTreeModel.h"

#include "platform/core/CorvelError.h"
#include "platform/model/LayoutEngine.h"

#include <QMimeData>

namespace corvel {

namespace {

// The drag payload is only the node's name in UTF-8 under this type, so drops whose data lack this
// format are refused.
const QString mimeType = QStringLiteral("application/x-corvel-layout-node");

} // namespace

LayoutTreeModel::LayoutTreeModel(LayoutEngine* engine, QObject* parent)
    : QAbstractItemModel(parent)
    , m_engine(engine)
{
    connect(
        engine, &LayoutEngine::nodeAboutToBeInserted, this, [this](const QString& parentName, int position) {
            // The new node takes row `position` under the index of parentName.
            beginInsertRows(indexOf(parentName), position, position);
        });
    connect(engine, &LayoutEngine::nodeInserted, this, [this] { endInsertRows(); });
    connect(engine, &LayoutEngine::nodeAboutToBeRemoved, this, [this](const QString& name) {
        const QModelIndex index = indexOf(name);
        beginRemoveRows(index.parent(), index.row(), index.row());
    });
    connect(engine, &LayoutEngine::nodeRemoved, this, [this] { endRemoveRows(); });
    connect(engine, &LayoutEngine::nodeAboutToBeMoved, this,
        [this](const QString& name, const QString& newParent, int position) {
            const QModelIndex index = indexOf(name);
            // Qt counts the destination row among the target's children before the move, the same
            // way the engine's `position` counts.
            beginMoveRows(index.parent(), index.row(), index.row(), indexOf(newParent), position);
        });
    connect(engine, &LayoutEngine::nodeMoved, this, [this] { endMoveRows(); });
    connect(engine, &LayoutEngine::nodeChanged, this, [this](const QString& name) {
        const QModelIndex index = indexOf(name);
        emit dataChanged(index, index);
    });
    connect(engine, &LayoutEngine::aboutToReset, this, [this] { beginResetModel(); });
    connect(engine, &LayoutEngine::layoutReset, this, [this] { endResetModel(); });
}

const LayoutNode* LayoutTreeModel::nodeAt(const QModelIndex& index) const
{
    // The internal pointer is the engine's own node, so an index is usable only while that node
    // exists in the engine.
    return index.isValid() ? static_cast<const LayoutNode*>(index.internalPointer()) : nullptr;
}

QModelIndex LayoutTreeModel::indexOf(const QString& name) const
{
    const LayoutNode* n = m_engine->find(name);
    if (!n)
        return {};
    const int row = m_engine->indexOf(name);
    // The root is shown as the one top-level row.
    return createIndex(row < 0 ? 0 : row, 0, const_cast<LayoutNode*>(n));
}

QString LayoutTreeModel::nameAt(const QModelIndex& index) const
{
    const LayoutNode* n = nodeAt(index);
    return n ? n->name : QString();
}

QModelIndex LayoutTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    // The top level has exactly one row, the root; any other row there gives an invalid index.
    if (!parent.isValid())
        return row == 0 ? indexOf(m_engine->root()) : QModelIndex();
    const LayoutNode* p = nodeAt(parent);
    if (!p || row >= p->children.size())
        return {};
    // A child's row is its position in its parent's children list.
    return createIndex(row, 0, const_cast<LayoutNode*>(m_engine->find(p->children[row])));
}

QModelIndex LayoutTreeModel::parent(const QModelIndex& child) const
{
    const LayoutNode* n = nodeAt(child);
    // The root's parent name is empty, so the root sits at the top level.
    if (!n || n->parent.isEmpty())
        return {};
    return indexOf(n->parent);
}

int LayoutTreeModel::rowCount(const QModelIndex& parent) const
{
    // The top level always holds the root alone.
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    const LayoutNode* n = nodeAt(parent);
    return n ? int(n->children.size()) : 0;
}

int LayoutTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant LayoutTreeModel::data(const QModelIndex& index, int role) const
{
    const LayoutNode* n = nodeAt(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Shows the name when the caption is empty, while editing starts from the caption itself,
        // which may be empty.
        return n->caption.isEmpty() ? n->name : n->caption;
    case Qt::EditRole:
        return n->caption;
    case Qt::CheckStateRole:
        // Only items carry a check box; groups and other leaves return no check state.
        if (n->kind != LayoutNodeKind::Item)
            return {};
        return n->visible ? Qt::Checked : Qt::Unchecked;
    case NameRole:
        return n->name;
    case KindRole:
        return int(n->kind);
    default:
        return {};
    }
}

bool LayoutTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const LayoutNode* n = nodeAt(index);
    if (!n)
        return false;
    // The engine's nodeChanged signal comes back here as dataChanged.
    if (role == Qt::EditRole) {
        m_engine->setCaption(n->name, value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && n->kind == LayoutNodeKind::Item) {
        // Any value other than Qt::Checked hides the item.
        m_engine->setVisible(n->name, value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags LayoutTreeModel::flags(const QModelIndex& index) const
{
    const LayoutNode* n = nodeAt(index);
    // The area outside the root is marked as accepting drops, but canDropMimeData still refuses
    // them there because dropGroup finds no group.
    if (!n)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (n->isGroup())
        f |= Qt::ItemIsDropEnabled;
    if (n->kind == LayoutNodeKind::Item)
        f |= Qt::ItemIsUserCheckable;
    // The root has no parent name and so can never be dragged.
    if (!n->parent.isEmpty())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

Qt::DropActions LayoutTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList LayoutTreeModel::mimeTypes() const
{
    return { mimeType };
}

QMimeData* LayoutTreeModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Only the first index is carried, so a drag moves one node.
    data->setData(mimeType, nameAt(indexes.first()).toUtf8());
    return data;
}

QString LayoutTreeModel::dropGroup(const QModelIndex& parent) const
{
    const LayoutNode* n = nodeAt(parent);
    // Empty when the target is a leaf or lies outside the tree, and canDropMimeData treats that as
    // a refusal.
    return n && n->isGroup() ? n->name : QString();
}

bool LayoutTreeModel::canDropMimeData(
    const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex& parent) const
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(mimeType))
        return false;
    const QString group = dropGroup(parent);
    const QString name = QString::fromUtf8(data->data(mimeType));
    // Refuses the root, and refuses any target group that isInside reports as lying within the
    // dragged node, so a group cannot land in its own branch.
    return !group.isEmpty() && m_engine->contains(name) && name != m_engine->root()
        && !m_engine->isInside(group, name);
}

bool LayoutTreeModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const QString name = QString::fromUtf8(data->data(mimeType));
    const QString group = dropGroup(parent);
    // `row` is -1 when the node is dropped onto the group itself, and the engine's move appends in
    // that case.
    int position = row;
    // `row` counts the node itself when it is dropped below its own place.
    if (row >= 0 && m_engine->parentOf(name) == group && m_engine->indexOf(name) < row)
        --position;
    // Example: a group holds A, B, C; dragging A (index 0) between B and C gives row 2; since 0 <
    // 2 the position becomes 1, and among B, C that places A between them.
    m_engine->move(name, group, position);
    // The move is done here; false keeps the view from removing the dragged row again.
    return false;
}

} // namespace corvel
