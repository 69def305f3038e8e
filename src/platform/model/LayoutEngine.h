#pragma once

#include "platform/model/LayoutNode.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace corvel {

// The arrangement of a form's controls: a tree of groups whose leaves are items (each holding
// one control by name), empty spaces, separators and splitters. Every node is addressed by its
// name, unique in the tree. The customisation the designer needs (move, hide, rename, add and
// remove groups) goes through here and is announced by signals, so the layout widget and the
// tree model follow. Errors raise CorvelError. A class used from one thread.
class LayoutEngine : public QObject {
    Q_OBJECT
public:
    explicit LayoutEngine(const QString& rootName = QStringLiteral("Root"), QObject* parent = nullptr);
    ~LayoutEngine() override;

    // --- reading ------------------------------------------------------------------------
    QString root() const { return m_root; }
    bool contains(const QString& name) const;
    const LayoutNode& node(const QString& name) const; // raises for an unknown name
    const LayoutNode* find(const QString& name) const; // null for an unknown name
    QString parentOf(const QString& name) const;
    QStringList children(const QString& group) const;
    int indexOf(const QString& name) const; // position among its siblings, -1 for the root
    // Items reached from the root, depth first in child order (the order the form walks its
    // controls in), hidden ones included.
    QStringList itemsInOrder() const;
    // Items whose visible flag is off, in tree order.
    QStringList hiddenItems() const;
    // The item holding `control`, empty when none.
    QString itemOfControl(const QString& control) const;
    QStringList groups() const; // every group, tree order, root first
    bool isInside(const QString& name, const QString& ancestor) const;

    // --- building -----------------------------------------------------------------------
    // Each returns the node's name; an empty `name` gets a fresh one. `position` -1 appends.
    QString addGroup(const QString& name, const QString& parent,
        LayoutDirection direction = LayoutDirection::Vertical, const QString& caption = QString(),
        int position = -1);
    QString addItem(const QString& name, const QString& parent, const QString& control,
        const QString& caption = QString(), int position = -1);
    QString addLeaf(LayoutNodeKind kind, const QString& name, const QString& parent, int position = -1);
    // The item "Item" + control inside a new hidden horizontal group under `parent` (the
    // root when empty), as a form places each new control; an existing item stays where it is.
    QString addItemForControl(const QString& control, const QString& caption, int width, int height,
        const QString& parent = QString());
    // Adds a node built elsewhere (a stored layout); its children list is ignored.
    void addNode(const LayoutNode& node, int position = -1);
    // Removes a leaf, or a group whose children take its place in its parent. Not the root.
    void remove(const QString& name);
    // Removes a group and everything under it. Not the root.
    void removeBranch(const QString& name);
    // Back to the root alone (its properties kept).
    void clear();

    // --- customisation ------------------------------------------------------------------
    // Moves a node into `group` at `position` among the children it has without the node
    // (appends when out of range). Not the root, not a group into itself or below itself.
    void move(const QString& name, const QString& group, int position = -1);
    void setVisible(const QString& name, bool visible);
    void setCaption(const QString& name, const QString& caption);
    void setCaptionVisible(const QString& name, bool visible);
    void setCaptionPosition(const QString& name, CaptionPosition position);
    void setCaptionAlignment(const QString& name, LayoutAlignment alignment);
    void setCaptionMarked(const QString& name, bool marked);
    void setDirection(const QString& group, LayoutDirection direction);
    void setTabbed(const QString& group, bool tabbed);
    void setBorder(const QString& group, bool border);
    void setIndent(const QString& group, int indent);
    void setIndentAll(int indent); // every group, as a preference applies
    void setActiveTab(const QString& group, int index);
    void setSize(const QString& name, int width, int height);
    void setAlignment(const QString& name, LayoutAlignment horizontal, LayoutAlignment vertical);
    // Renames a node; the children lists follow. Raises when the new name is taken.
    void rename(const QString& name, const QString& newName);
    // Replaces every property of an existing node except its name, kind, parent and children.
    void setProperties(const LayoutNode& properties);

    bool isCustomizing() const { return m_customizing; }
    void setCustomizing(bool on);

    // Announce one reset at the end instead of a signal per change (building a form).
    void beginUpdate();
    void endUpdate();

signals:
    void nodeAboutToBeInserted(const QString& parent, int position);
    void nodeInserted(const QString& name);
    void nodeAboutToBeRemoved(const QString& name);
    void nodeRemoved(const QString& name, const QString& parent);
    // `position` counts among the children the target has before the move.
    void nodeAboutToBeMoved(const QString& name, const QString& newParent, int position);
    void nodeMoved(const QString& name, const QString& oldParent);
    void nodeChanged(const QString& name);
    void aboutToReset();
    void layoutReset();
    void customizingChanged(bool on);

private:
    LayoutNode& at(const QString& name);
    LayoutNode& groupAt(const QString& name);
    QString freshName(const QString& base) const;
    void checkNewName(const QString& name) const;
    void insertNode(LayoutNode node, int position);
    void change(const QString& name, const std::function<void(LayoutNode&)>& edit);
    bool announcing() const { return m_updateDepth == 0; }
    void collectItems(const QString& group, QStringList& out) const;

    QString m_root;
    std::map<QString, std::unique_ptr<LayoutNode>> m_nodes;
    mutable std::map<QString, int> m_nextNumber; // per base of generated names
    bool m_customizing = false;
    int m_updateDepth = 0;
};

} // namespace corvel
