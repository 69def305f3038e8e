#pragma once

#include "platform/core/DeferredCall.h"
#include "platform/model/LayoutEngine.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <utility>

class QBoxLayout;
class QLabel;

namespace corvel {

// Draws a LayoutEngine's tree: nested box layouts for groups (a group box when the group shows
// a caption or a border), a QTabWidget for tabbed groups, a QSplitter where a group holds
// splitters, and each item as its caption beside its control. Controls are handed over by name
// and become children of this widget. The tree is drawn again after every change of the engine
// (once the event loop runs, or at once through rebuild()). While the engine is customising,
// items can be dragged onto other items or groups to move them.
class LayoutWidget : public QWidget {
    Q_OBJECT
public:
    explicit LayoutWidget(LayoutEngine* engine, QWidget* parent = nullptr);
    ~LayoutWidget() override;

    LayoutEngine* engine() const { return m_engine.data(); }

    // `widget` (owned from now on) is shown in the item whose control is `control`; without such
    // an item it stays hidden until one appears.
    void setControl(const QString& control, QWidget* widget);
    QWidget* control(const QString& control) const;
    // Gives the control back to the caller (unparented), or null.
    QWidget* takeControl(const QString& control);

    // The image shown beside marked captions.
    void setMarkIcon(const QIcon& icon);
    void setFontSize(int pointSize);

    void rebuild();
    // What draws a node (tests and the designer): the group's box or tab widget, the item's frame.
    QWidget* nodeWidget(const QString& name) const;
    QLabel* captionLabel(const QString& item) const;

    // Where a node dropped at `pos` of `target` (a widget drawn for a node) lands: the group and
    // the position among its children; the group is empty when nothing there takes a drop.
    std::pair<QString, int> dropTarget(QWidget* target, const QPoint& pos) const;
    // Moves `name` to where a drop at `pos` of `target` lands; false when it cannot go there.
    bool dropNode(const QString& name, QWidget* target, const QPoint& pos);

signals:
    // A move the engine refused (for example a group into itself).
    void customizationRefused(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void parkControls();
    // Every widget is made with its parent, inside this widget's window: a widget that changes
    // window walks the whole focus chain, which made redrawing quadratic.
    QWidget* buildNode(const QString& name, QWidget* parent);
    QWidget* buildGroup(const LayoutNode& group, QWidget* parent);
    QWidget* buildTabs(const LayoutNode& group, QWidget* parent);
    QWidget* buildItem(const LayoutNode& item, QWidget* parent);
    void fillBox(QBoxLayout* box, QWidget* holder, const LayoutNode& group, const QStringList& children);
    void watchNode(QWidget* widget, const QString& name);
    void applyCustomizing();
    QString nodeOf(QObject* object) const;

    QPointer<LayoutEngine> m_engine; // not owned; a redraw after it is gone does nothing
    QHash<QString, QPointer<QWidget>> m_controls; // children
    QHash<QString, QPointer<QWidget>> m_nodeWidgets;
    QHash<QString, QPointer<QLabel>> m_captions;
    QPointer<QWidget> m_root;
    QIcon m_markIcon;
    DeferredCall m_rebuild { this, [this] { rebuild(); } };
    bool m_syncingTab = false;
    QPoint m_pressPos;
    QString m_pressNode;
};

} // namespace corvel
