#pragma once

#include "documents/definitions/LayoutGroup.h"
#include "documents/definitions/LayoutItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// The arrangement of a form's controls: a tree of groups whose leaves are items. Names are
// unique across groups and items; a name may not hold ",", "[" or "]" (the layout text lists
// children separated by commas and names sections with them).
class LayoutTree {
public:
    static QString rootName() { return QStringLiteral("Raiz"); }

    // A tree with its root only: vertical and hidden.
    LayoutTree();

    const QString& root() const { return m_root; }
    const QList<LayoutGroup>& groups() const { return m_groups; }
    const QList<LayoutItem>& items() const { return m_items; }

    const LayoutGroup* grupo(const QString& name) const;
    LayoutGroup* grupo(const QString& name);
    const LayoutItem* item(const QString& name) const;
    LayoutItem* item(const QString& name);
    bool contains(const QString& name) const { return grupo(name) || item(name); }

    // Appends a group to `parentName` (a group's name). Raises CorvelError for a name in use, an
    // invalid name or a missing parent.
    LayoutGroup& addGroup(const QString& name, const QString& parentName, LayoutOrientation orientation,
        const QString& caption = QString(), bool hidden = false);
    // The item of control `control` ("Item" + name) inside a new hidden horizontal group
    // appended to `parentName` (the root when empty), as the viewer places a new control. An item
    // already present is left where it is. Returns the item's name.
    QString addItem(const QString& control, const QString& caption, int width, int height,
        const QString& parentName = QString());
    // Removes an item and its name from its group.
    bool removeItem(const QString& name);
    // Removes a group other than the root; its children take its place in its parent.
    bool removeGroup(const QString& name);
    // Moves a group or item into group `parentName` at `position` among its children (the end when
    // out of range). Raises CorvelError for unknown names, the root, or a group moved into
    // itself or one of its own groups.
    void move(const QString& name, const QString& parentName, int position = -1);
    // The group that holds `name`; empty for the root and for names no group holds.
    QString parentOf(const QString& name) const;

    // Items reached from the root, depth first in child order: the order in which the viewer
    // walks its controls. Each name once, whatever cycles or repeats the children lists hold.
    QStringList itemsInOrder() const;

    // Used by the reader: adds without placing, replaces the root's name, and drops children
    // names that name nothing or repeat an earlier place. A name the text could not carry
    // back (see validName) is passed over, so what was read can always be written.
    void addLooseGroup(const LayoutGroup& grupo);
    void addLooseItem(const LayoutItem& item);
    void setRoot(const QString& name);
    void normalize();

    bool operator==(const LayoutTree&) const = default;

    // Not blank, no blanks around it, no "," "[" "]" or line break.
    static bool validName(const QString& name);

private:
    static void validateName(const QString& name);
    QString unusedName(const QString& base) const;

    QString m_root;
    QList<LayoutGroup> m_groups;
    QList<LayoutItem> m_items;
};

} // namespace corvel
