/*
 * Keeps the form arrangement as flat lists of groups and items, linked by the names in each
 * group's children, with one root group where display starts. addGroup, addItem, move and the
 * remove methods check names and parents and throw CorvelError on misuse. The loose adders and
 * setRoot take what a text reader finds without those checks. normalize then turns the result into
 * one tree from the root, without cycles or repeated placements.
 */
#include "documents/definitions/LayoutTree.h"

#include "platform/core/CorvelError.h"

#include <QSet>

namespace corvel {

// A new tree has an empty, hidden root named rootName(); setRoot lets a text's root replace it.
LayoutTree::LayoutTree()
    : m_root(rootName())
{
    LayoutGroup root;
    root.name = m_root;
    root.hidden = true;
    m_groups << root;
}

const LayoutGroup* LayoutTree::grupo(const QString& name) const
{
    // Lookup is linear and by exact, case-sensitive name. A returned pointer points into the list
    // and is invalidated when the list grows or shrinks.
    for (const LayoutGroup& g : m_groups) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

LayoutGroup* LayoutTree::grupo(const QString& name)
{
    // The non-const overloads reuse the const search and cast the const away, which holds because
    // *this is non-const here.
    return const_cast<LayoutGroup*>(std::as_const(*this).grupo(name));
}

const LayoutItem* LayoutTree::item(const QString& name) const
{
    for (const LayoutItem& i : m_items) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

LayoutItem* LayoutTree::item(const QString& name)
{
    return const_cast<LayoutItem*>(std::as_const(*this).item(name));
}

bool LayoutTree::validName(const QString& name)
{
    // A name is refused when it is blank, has blanks around it, or holds ",", "[", "]", CR or LF.
    // For example, " Grupo1" fails for its leading blank.
    return !(name.trimmed().isEmpty() || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('['))
        || name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('\n'))
        || name.contains(QLatin1Char('\r')) || name != name.trimmed());
}

void LayoutTree::validateName(const QString& name)
{
    if (!validName(name))
        throw CorvelError(QStringLiteral("Nombre de elemento de diseño inválido: [%1]").arg(name));
}

QString LayoutTree::unusedName(const QString& base) const
{
    // Tries the base, then the base plus 2, 3 and so on. For example, if "GrupoItemA" is taken,
    // the result is "GrupoItemA2".
    if (!contains(base))
        return base;
    for (int n = 2;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!contains(candidate))
            return candidate;
    }
}

LayoutGroup& LayoutTree::addGroup(const QString& name, const QString& parentName,
    LayoutOrientation orientation, const QString& caption, bool hidden)
{
    validateName(name);
    // All checks come before any change, so a throw leaves the tree as it was.
    if (contains(name))
        throw CorvelError(QStringLiteral("El elemento de diseño [%1] ya existe").arg(name));
    LayoutGroup* parent = grupo(parentName);
    if (!parent)
        throw CorvelError(QStringLiteral("No existe el grupo de diseño [%1]").arg(parentName));
    // The new group becomes its parent's last child. The returned reference points into m_groups
    // and is invalidated by the next addition.
    parent->children << name;
    LayoutGroup g;
    g.name = name;
    g.caption = caption;
    g.orientation = orientation;
    g.hidden = hidden;
    m_groups << g;
    return m_groups.last();
}

QString LayoutTree::addItem(
    const QString& control, const QString& caption, int width, int height, const QString& parentName)
{
    // The item is "Item" plus the control name, wrapped in its own hidden horizontal group called
    // "Grupo" plus the item name, made unique. Adding control "Ok" twice returns "ItemOk" both
    // times, and the second call changes nothing.
    const QString name = QStringLiteral("Item") + control;
    validateName(name);
    if (item(name))
        return name;
    // Groups and items share one namespace, so a group already holding the item's name is an
    // error.
    if (grupo(name))
        throw CorvelError(QStringLiteral("El elemento de diseño [%1] ya existe").arg(name));
    const QString group = unusedName(QStringLiteral("Grupo") + name);
    addGroup(
        group, parentName.isEmpty() ? m_root : parentName, LayoutOrientation::Horizontal, QString(), true);
    grupo(group)->children << name;
    LayoutItem added;
    added.name = name;
    added.caption = caption;
    added.width = width;
    added.height = height;
    m_items << added;
    return name;
}

bool LayoutTree::removeItem(const QString& name)
{
    const auto before = m_items.size();
    // Removing an item also removes its name from every group's children. Its wrapper group stays,
    // possibly now empty.
    m_items.removeIf([&](const LayoutItem& i) { return i.name == name; });
    if (m_items.size() == before)
        return false;
    for (LayoutGroup& g : m_groups)
        g.children.removeAll(name);
    return true;
}

bool LayoutTree::removeGroup(const QString& name)
{
    // The root cannot be removed. The group's children take its place in its parent, in order:
    // removing B from [x, B, y], where B holds [p, q], gives [x, p, q, y].
    if (name == m_root || !grupo(name))
        return false;
    const QStringList children = grupo(name)->children;
    const QString parent = parentOf(name);
    // If the group has no parent, its children are left without one. They stay in the lists, and
    // normalize appends them to the root.
    if (LayoutGroup* p = grupo(parent)) {
        const auto at = p->children.indexOf(name);
        p->children.removeAt(at);
        for (qsizetype i = 0; i < children.size(); ++i)
            p->children.insert(at + i, children.at(i));
    }
    m_groups.removeIf([&](const LayoutGroup& g) { return g.name == name; });
    return true;
}

void LayoutTree::move(const QString& name, const QString& parentName, int position)
{
    if (!contains(name) || name == m_root)
        throw CorvelError(QStringLiteral("No se puede mover el elemento de diseño [%1]").arg(name));
    if (!grupo(parentName))
        throw CorvelError(QStringLiteral("No existe el grupo de diseño [%1]").arg(parentName));
    // Walking up from the target parent refuses to put a group inside itself or one of its
    // descendants. The walk stops at the root, whose parentOf is empty.
    for (QString up = parentName; !up.isEmpty(); up = parentOf(up)) {
        if (up == name)
            throw CorvelError(
                QStringLiteral("El grupo de diseño [%1] no puede quedar dentro de sí mismo").arg(name));
    }
    // The element leaves its first parent before insertion. So within the same group, `position`
    // counts the children after the element's removal.
    if (LayoutGroup* old = grupo(parentOf(name)))
        old->children.removeAll(name);
    QStringList& children = grupo(parentName)->children;
    // A position outside 0 to size appends; for example, -1 places the element last.
    if (position < 0 || position > children.size())
        position = int(children.size());
    children.insert(position, name);
}

// Returns the first group listing the name, or empty for the root and for an element no group
// lists.
QString LayoutTree::parentOf(const QString& name) const
{
    for (const LayoutGroup& g : m_groups) {
        if (g.children.contains(name))
            return g.name;
    }
    return QString();
}

QStringList LayoutTree::itemsInOrder() const
{
    QStringList out;
    QSet<QString> seen;
    // An explicit stack: a deep or cyclic tree read from a damaged text must not exhaust the
    // call stack.
    QList<QString> stack { m_root };
    while (!stack.isEmpty()) {
        // Children are pushed in reverse so the first one pops first, giving a depth-first,
        // left-to-right order. A name reached twice is listed once, at its first place.
        const QString name = stack.takeLast();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        // Only items are listed. Names that are neither an item nor a group are skipped.
        if (item(name)) {
            out << name;
        } else if (const LayoutGroup* g = grupo(name)) {
            for (auto it = g->children.crbegin(); it != g->children.crend(); ++it)
                stack << *it;
        }
    }
    return out;
}

void LayoutTree::addLooseGroup(const LayoutGroup& g)
{
    // An invalid name is dropped silently. A same-named group is replaced wholly, and a name
    // already used by an item is ignored.
    if (!validName(g.name))
        return;
    if (LayoutGroup* existing = grupo(g.name))
        *existing = g;
    else if (!item(g.name))
        m_groups << g;
}

void LayoutTree::addLooseItem(const LayoutItem& i)
{
    // Same rule for items: replace a same-named item, ignore a name a group already uses.
    if (!validName(i.name))
        return;
    if (LayoutItem* existing = item(i.name))
        *existing = i;
    else if (!grupo(i.name))
        m_items << i;
}

void LayoutTree::setRoot(const QString& name)
{
    if (name == m_root || !validName(name))
        return;
    // The empty root a new tree starts with gives way to the one the text names.
    const LayoutGroup* old = grupo(m_root);
    // Only the default-named root, still empty, is discarded. An old root with children stays as
    // an ordinary group, and normalize later appends it to the new root.
    if (old && old->children.isEmpty() && m_root == rootName()) {
        const QString oldName = m_root;
        m_groups.removeIf([&](const LayoutGroup& g) { return g.name == oldName; });
    }
    // The named root is created empty and hidden if no such group exists yet. A later
    // addLooseGroup under that name replaces it.
    if (!grupo(name)) {
        LayoutGroup root;
        root.name = name;
        root.hidden = true;
        m_groups << root;
    }
    m_root = name;
}

void LayoutTree::normalize()
{
    QSet<QString> placed;
    // Keeps in each group reached the children that exist and have no earlier place; a group
    // is placed before its children are looked at, so no cycle survives.
    const auto walk = [&](const QString& top) {
        QList<QString> stack { top };
        // The top is marked placed first, so a child naming its own ancestor is dropped.
        placed.insert(top);
        while (!stack.isEmpty()) {
            LayoutGroup* g = grupo(stack.takeLast());
            if (!g)
                continue;
            QStringList kept;
            for (const QString& child : g->children) {
                // A child that names nothing, or was already placed, is dropped. So a name listed
                // in two groups stays only in the first one reached.
                if (!contains(child) || placed.contains(child))
                    continue;
                placed.insert(child);
                kept << child;
                if (grupo(child))
                    stack << child;
            }
            g->children = kept;
        }
    };
    walk(m_root);
    // What the root does not reach is shown at its end rather than lost.
    QStringList loose;
    // Each unreached group is walked where it is found, so it keeps its own subtree. Walking
    // changes children lists but adds no groups, so the indices stay valid.
    for (int i = 0; i < m_groups.size(); ++i) {
        const QString name = m_groups.at(i).name;
        if (!placed.contains(name)) {
            loose << name;
            walk(name);
        }
    }
    // Items that no group reached come after the loose groups.
    for (const LayoutItem& i : m_items) {
        if (!placed.contains(i.name)) {
            loose << i.name;
            placed.insert(i.name);
        }
    }
    // The loose names go at the root's end, groups first in list order and then items. For
    // example, an unplaced "ItemX" becomes the root's last child.
    grupo(m_root)->children << loose;
}

} // namespace corvel
