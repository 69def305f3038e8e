#pragma once

#include <QWidget>
#include <functional>

class QAction;
class QTreeView;

namespace corvel {

class LayoutEngine;
class LayoutTreeModel;

// The designer's side panel over a layout: the tree of groups and items (drag a node onto a
// group to move it, edit a caption in place, uncheck an item to hide it) and actions on the
// selected node: add a group, remove, switch direction, tabs, caption and border. Engine
// errors are reported through actionRefused(), never thrown into the event loop.
class LayoutCustomizationPanel : public QWidget {
    Q_OBJECT
public:
    explicit LayoutCustomizationPanel(LayoutEngine* engine, QWidget* parent = nullptr);

    QTreeView* tree() const { return m_tree; }
    LayoutTreeModel* model() const { return m_model; }
    // Actions by object name: "addGroup", "remove", "direction", "tabbed", "captionVisible", "border".
    QAction* action(const QString& name) const;

    QString selectedNode() const;
    void selectNode(const QString& name);

signals:
    void actionRefused(const QString& message);

private:
    QAction* addAction(const QString& name, const QString& text, void (LayoutCustomizationPanel::*slot)());
    void addGroup();
    void removeSelected();
    void toggleDirection();
    void toggleTabbed();
    void toggleCaption();
    void toggleBorder();
    // The selected group, or the group of the selected leaf.
    QString targetGroup() const;
    void guarded(const std::function<void()>& step);

    LayoutEngine* m_engine; // not owned
    LayoutTreeModel* m_model; // child
    QTreeView* m_tree; // child
};

} // namespace corvel
