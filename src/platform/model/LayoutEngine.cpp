/*
 * Keeps a named tree of layout nodes. m_nodes owns every node by name, and each node stores its
 * parent's name and its ordered child names. The root group is made by the constructor and is the
 * one node with an empty parent. Structural and property edits go through insertNode, move,
 * remove, removeBranch, change and rename, which emit about-to and done signals while announcing()
 * allows. beginUpdate and endUpdate bracket bulk work with aboutToReset and layoutReset, and any
 * lookup of an unknown name throws CorvelError.
 */
#include "platform/model/LayoutEngine.h"

#include "platform/core/CorvelError.h"

#include <algorithm>

namespace corvel {

namespace {

// Shared by node, at and groupAt; it throws and never returns.
[[noreturn]] void unknown(const QString& name)
{
    throw CorvelError(QStringLiteral("No existe el elemento de diseño %1").arg(name));
}

} // namespace

LayoutEngine::LayoutEngine(const QString& rootName, QObject* parent)
    : QObject(parent)
    , m_root(rootName)
{
    // The root is a group with no caption and no border. Its empty parent is how indexOf, isInside
    // and rename recognise it.
    auto root = std::make_unique<LayoutNode>();
    root->name = rootName;
    root->kind = LayoutNodeKind::Group;
    root->captionVisible = false;
    root->border = false;
    m_nodes.emplace(rootName, std::move(root));
}

LayoutEngine::~LayoutEngine() = default;

// --- reading --------------------------------------------------------------------------------

bool LayoutEngine::contains(const QString& name) const
{
    return m_nodes.count(name) > 0;
}

const LayoutNode* LayoutEngine::find(const QString& name) const
{
    const auto it = m_nodes.find(name);
    // Returns null for an unknown name, whereas node and at throw.
    return it == m_nodes.end() ? nullptr : it->second.get();
}

const LayoutNode& LayoutEngine::node(const QString& name) const
{
    const LayoutNode* n = find(name);
    if (!n)
        unknown(name);
    return *n;
}

LayoutNode& LayoutEngine::at(const QString& name)
{
    const auto it = m_nodes.find(name);
    if (it == m_nodes.end())
        unknown(name);
    return *it->second;
}

LayoutNode& LayoutEngine::groupAt(const QString& name)
{
    // Throws for an existing node that is not a group, as well as for an unknown name.
    LayoutNode& n = at(name);
    if (!n.isGroup())
        throw CorvelError(QStringLiteral("%1 no es un grupo de diseño").arg(name));
    return n;
}

QString LayoutEngine::parentOf(const QString& name) const
{
    return node(name).parent;
}

QStringList LayoutEngine::children(const QString& group) const
{
    return node(group).children;
}

int LayoutEngine::indexOf(const QString& name) const
{
    const LayoutNode& n = node(name);
    // The root has no parent, so its index is -1.
    if (n.parent.isEmpty())
        return -1;
    return int(node(n.parent).children.indexOf(name));
}

// Works depth-first in child order: groups add their items instead of themselves, and other leaf
// kinds are skipped.
void LayoutEngine::collectItems(const QString& group, QStringList& out) const
{
    for (const QString& child : node(group).children) {
        const LayoutNode& n = node(child);
        if (n.isGroup())
            collectItems(child, out);
        else if (n.kind == LayoutNodeKind::Item)
            out.append(child);
    }
}

QStringList LayoutEngine::itemsInOrder() const
{
    QStringList out;
    collectItems(m_root, out);
    return out;
}

// Checks each item's own flag only; an item that is visible inside a hidden group is not listed.
QStringList LayoutEngine::hiddenItems() const
{
    QStringList out;
    for (const QString& item : itemsInOrder()) {
        if (!node(item).visible)
            out.append(item);
    }
    return out;
}

QString LayoutEngine::itemOfControl(const QString& control) const
{
    // Scans every node and returns an empty string when no item shows the control.
    for (const auto& [name, n] : m_nodes) {
        if (n->kind == LayoutNodeKind::Item && n->control == control)
            return name;
    }
    return QString();
}

QStringList LayoutEngine::groups() const
{
    // Works breadth-first with the root first; the list grows while it is walked, so deeper groups
    // are reached too.
    QStringList out { m_root };
    for (int i = 0; i < out.size(); ++i) {
        for (const QString& child : node(out[i]).children) {
            if (node(child).isGroup())
                out.append(child);
        }
    }
    return out;
}

bool LayoutEngine::isInside(const QString& name, const QString& ancestor) const
{
    // Walks parent links up to the root, and a node counts as inside itself.
    for (QString p = name; !p.isEmpty(); p = node(p).parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// --- building -------------------------------------------------------------------------------

QString LayoutEngine::freshName(const QString& base) const
{
    // Starts after the last number handed out for the base: a form places its controls one by
    // one, and counting from 1 each time would make building it quadratic.
    int& next = m_nextNumber[base];
    // The first call for a base starts at 1. Names that are already taken, including ones given by
    // hand, are skipped: with Item1 and Item2 taken, Item3 is returned and the next search starts
    // at 4.
    for (int i = std::max(next, 1);; ++i) {
        const QString candidate = base + QString::number(i);
        if (!contains(candidate)) {
            next = i + 1;
            return candidate;
        }
    }
}

void LayoutEngine::checkNewName(const QString& name) const
{
    // Blank or whitespace-only names and names already in the tree are refused.
    if (name.trimmed().isEmpty())
        throw CorvelError(QStringLiteral("El elemento de diseño no tiene nombre"));
    if (contains(name))
        throw CorvelError(QStringLiteral("El elemento de diseño %1 está repetido").arg(name));
}

void LayoutEngine::insertNode(LayoutNode node, int position)
{
    checkNewName(node.name);
    // The parent must be an existing group, or this throws before anything changes.
    LayoutNode& parent = groupAt(node.parent);
    // A position out of range, including -1, appends at the end.
    if (position < 0 || position > parent.children.size())
        position = int(parent.children.size());
    // A node always enters empty, and its children arrive through later inserts or moves.
    node.children.clear();
    // The about-to signal carries the parent and the final position before any change is made.
    if (announcing())
        emit nodeAboutToBeInserted(node.parent, position);
    const QString name = node.name;
    parent.children.insert(position, name);
    m_nodes.emplace(name, std::make_unique<LayoutNode>(std::move(node)));
    if (announcing())
        emit nodeInserted(name);
}

QString LayoutEngine::addGroup(const QString& name, const QString& parent, LayoutDirection direction,
    const QString& caption, int position)
{
    LayoutNode n;
    // An empty name gets a fresh "GroupN" name, and the chosen name is returned.
    n.name = name.isEmpty() ? freshName(QStringLiteral("Group")) : name;
    n.kind = LayoutNodeKind::Group;
    n.parent = parent;
    n.direction = direction;
    n.caption = caption;
    insertNode(n, position);
    return n.name;
}

QString LayoutEngine::addItem(
    const QString& name, const QString& parent, const QString& control, const QString& caption, int position)
{
    LayoutNode n;
    n.name = name.isEmpty() ? freshName(QStringLiteral("Item")) : name;
    n.kind = LayoutNodeKind::Item;
    n.parent = parent;
    n.control = control;
    n.caption = caption;
    insertNode(n, position);
    return n.name;
}

QString LayoutEngine::addLeaf(LayoutNodeKind kind, const QString& name, const QString& parent, int position)
{
    if (kind == LayoutNodeKind::Group)
        return addGroup(name, parent, LayoutDirection::Vertical, QString(), position);
    // The prefix is picked by the kind's enum value; each kind numbers its names on its own.
    static const char* const namePrefixes[] = { "Group", "Item", "EmptySpace", "Separator", "Splitter" };
    LayoutNode n;
    n.name = name.isEmpty() ? freshName(QString::fromLatin1(namePrefixes[int(kind)])) : name;
    n.kind = kind;
    n.parent = parent;
    // Leaf kinds start with the caption hidden.
    n.captionVisible = false;
    insertNode(n, position);
    return n.name;
}

QString LayoutEngine::addItemForControl(
    const QString& control, const QString& caption, int width, int height, const QString& parent)
{
    // The item name comes from the control, so a second call for "Edit1" returns "ItemEdit1"
    // without adding another group.
    const QString itemName = QStringLiteral("Item") + control;
    if (contains(itemName))
        return itemName;
    LayoutNode group;
    group.name = freshName(QStringLiteral("Group"));
    group.kind = LayoutNodeKind::Group;
    // Each control gets its own horizontal, borderless group without a caption, appended to
    // `parent`, or to the root when `parent` is empty.
    group.parent = parent.isEmpty() ? m_root : parent;
    group.direction = LayoutDirection::Horizontal;
    group.captionVisible = false;
    group.border = false;
    insertNode(group, -1);
    LayoutNode item;
    item.name = itemName;
    item.kind = LayoutNodeKind::Item;
    item.parent = group.name;
    item.control = control;
    item.caption = caption;
    item.width = width;
    item.height = height;
    item.verticalAlignment = LayoutAlignment::Client;
    insertNode(item, -1);
    return itemName;
}

void LayoutEngine::addNode(const LayoutNode& node, int position)
{
    insertNode(node, position);
}

void LayoutEngine::remove(const QString& nameArg)
{
    const QString name = nameArg; // the argument may live in the node that goes
    if (name == m_root)
        throw CorvelError(QStringLiteral("El grupo raíz no se puede eliminar"));
    const LayoutNode& n = node(name);
    // Children first, one by one, so every listener sees consistent single steps.
    const QString parent = n.parent;
    int position = indexOf(name);
    const QStringList children = n.children;
    // The children take the removed node's place in its parent, in order. For a group at index 2
    // with children a and b, a goes to 2, b to 3 and the group to 4 before it goes.
    for (const QString& child : children)
        move(child, parent, position++);
    if (announcing())
        emit nodeAboutToBeRemoved(name);
    at(parent).children.removeOne(name);
    m_nodes.erase(name);
    if (announcing())
        emit nodeRemoved(name, parent);
}

// Removes the node and its whole subtree with one signal pair, unlike remove, which keeps the
// children.
void LayoutEngine::removeBranch(const QString& nameArg)
{
    const QString name = nameArg;
    if (name == m_root)
        throw CorvelError(QStringLiteral("El grupo raíz no se puede eliminar"));
    const QString parent = node(name).parent;
    if (announcing())
        emit nodeAboutToBeRemoved(name);
    QStringList doomed { name };
    // Collects the descendants breadth-first while the list grows, so every level is erased.
    for (int i = 0; i < doomed.size(); ++i)
        doomed += node(doomed[i]).children;
    at(parent).children.removeOne(name);
    for (const QString& d : doomed)
        m_nodes.erase(d);
    if (announcing())
        emit nodeRemoved(name, parent);
}

void LayoutEngine::clear()
{
    // Only the root's branches go, and the root itself stays; the whole clear is reported as one
    // reset.
    beginUpdate();
    const QStringList children = node(m_root).children;
    for (const QString& child : children)
        removeBranch(child);
    endUpdate();
}

// --- customisation --------------------------------------------------------------------------

void LayoutEngine::move(const QString& nameArg, const QString& groupArg, int position)
{
    // Copied because the arguments may refer to strings inside lists that the move edits.
    const QString name = nameArg;
    const QString group = groupArg;
    if (name == m_root)
        throw CorvelError(QStringLiteral("El grupo raíz no se puede mover"));
    const LayoutNode& n = node(name);
    LayoutNode& target = groupAt(group);
    // A group cannot move into itself or into one of its descendants, since isInside counts the
    // node itself.
    if (isInside(group, name))
        throw CorvelError(
            QStringLiteral("El grupo de diseño %1 no puede quedar dentro de sí mismo").arg(name));
    const QString oldParent = n.parent;
    QStringList without = target.children;
    without.removeOne(name);
    // The position counts the target's children without the moved node; out of range means the
    // end.
    if (position < 0 || position > without.size())
        position = int(without.size());
    if (oldParent == group && target.children.indexOf(name) == position)
        return;
    // Announced with the position among the target's children as they are now.
    int announced = position;
    // Moving down within the same parent shifts the announced index by one. From children a, b, c,
    // moving a to position 2 stores b, c, a but announces 3.
    if (oldParent == group && target.children.indexOf(name) < position)
        ++announced;
    if (announcing())
        emit nodeAboutToBeMoved(name, group, announced);
    at(oldParent).children.removeOne(name);
    target.children.insert(position, name);
    at(name).parent = group;
    if (announcing())
        emit nodeMoved(name, oldParent);
}

void LayoutEngine::change(const QString& name, const std::function<void(LayoutNode&)>& edit)
{
    LayoutNode& n = at(name);
    // The copy lets nodeChanged be emitted only when the edit actually changed something.
    const LayoutNode before = n;
    edit(n);
    if (announcing() && !(before == n))
        emit nodeChanged(name);
}

void LayoutEngine::setVisible(const QString& name, bool visible)
{
    change(name, [&](LayoutNode& n) { n.visible = visible; });
}

void LayoutEngine::setCaption(const QString& name, const QString& caption)
{
    change(name, [&](LayoutNode& n) { n.caption = caption; });
}

void LayoutEngine::setCaptionVisible(const QString& name, bool visible)
{
    change(name, [&](LayoutNode& n) { n.captionVisible = visible; });
}

void LayoutEngine::setCaptionPosition(const QString& name, CaptionPosition position)
{
    change(name, [&](LayoutNode& n) { n.captionPosition = position; });
}

void LayoutEngine::setCaptionAlignment(const QString& name, LayoutAlignment alignment)
{
    change(name, [&](LayoutNode& n) { n.captionAlignment = alignment; });
}

void LayoutEngine::setCaptionMarked(const QString& name, bool marked)
{
    change(name, [&](LayoutNode& n) { n.captionMarked = marked; });
}

void LayoutEngine::setDirection(const QString& group, LayoutDirection direction)
{
    // Throws for a node that is not a group before any edit.
    groupAt(group);
    change(group, [&](LayoutNode& n) { n.direction = direction; });
}

void LayoutEngine::setTabbed(const QString& group, bool tabbed)
{
    groupAt(group);
    change(group, [&](LayoutNode& n) { n.tabbed = tabbed; });
}

void LayoutEngine::setBorder(const QString& group, bool border)
{
    groupAt(group);
    change(group, [&](LayoutNode& n) { n.border = border; });
}

void LayoutEngine::setIndent(const QString& group, int indent)
{
    groupAt(group);
    change(group, [&](LayoutNode& n) { n.indent = indent; });
}

void LayoutEngine::setIndentAll(int indent)
{
    // Covers every group, including the root.
    for (const QString& g : groups())
        setIndent(g, indent);
}

void LayoutEngine::setActiveTab(const QString& group, int index)
{
    groupAt(group);
    change(group, [&](LayoutNode& n) { n.activeTab = index; });
}

void LayoutEngine::setSize(const QString& name, int width, int height)
{
    change(name, [&](LayoutNode& n) {
        n.width = width;
        n.height = height;
    });
}

void LayoutEngine::setAlignment(const QString& name, LayoutAlignment horizontal, LayoutAlignment vertical)
{
    change(name, [&](LayoutNode& n) {
        n.horizontalAlignment = horizontal;
        n.verticalAlignment = vertical;
    });
}

void LayoutEngine::rename(const QString& nameArg, const QString& newName)
{
    const QString name = nameArg;
    if (name == newName)
        return;
    // Throws for an unknown name before checking the new one.
    node(name);
    checkNewName(newName);
    // The node handle changes the key without rebuilding the node.
    auto handle = m_nodes.extract(name);
    handle.key() = newName;
    LayoutNode& n = *handle.mapped();
    n.name = newName;
    m_nodes.insert(std::move(handle));
    if (n.parent.isEmpty()) {
        m_root = newName;
    } else {
        QStringList& siblings = at(n.parent).children;
        // The parent's list keeps the renamed child in the same slot.
        siblings[siblings.indexOf(name)] = newName;
    }
    // The children's parent names follow the new name.
    for (const QString& child : n.children)
        at(child).parent = newName;
    if (announcing())
        emit nodeChanged(newName);
}

void LayoutEngine::setProperties(const LayoutNode& properties)
{
    change(properties.name, [&](LayoutNode& n) {
        // Every property is copied except kind, parent and children, so this cannot change the
        // tree's shape. The node is found by properties.name.
        LayoutNode updated = properties;
        updated.kind = n.kind;
        updated.parent = n.parent;
        updated.children = n.children;
        n = updated;
    });
}

void LayoutEngine::setCustomizing(bool on)
{
    if (m_customizing == on)
        return;
    m_customizing = on;
    emit customizingChanged(on);
}

void LayoutEngine::beginUpdate()
{
    // Updates can nest, and only the outermost beginUpdate emits aboutToReset.
    if (m_updateDepth++ == 0)
        emit aboutToReset();
}

void LayoutEngine::endUpdate()
{
    // Extra endUpdate calls are ignored, and only the outermost one emits layoutReset.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0)
        emit layoutReset();
}

} // namespace corvel
