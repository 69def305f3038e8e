/*
 * Renders a LayoutEngine's node tree as nested Qt widgets and, while customizing, lets the user
 * drag leaf nodes between groups. Engine signals schedule a rebuild. A rebuild parks the
 * registered controls back on this widget, discards the old widget tree and builds a new one from
 * the root, recording each node's widget and each item's caption label by name. Controls stay
 * children of this widget between builds and are placed into item frames while building. Every
 * node widget has this object as its event filter, which while customizing turns presses and moves
 * on leaves into drags, and drops into engine moves.
 */
#include "platform/widgets/LayoutWidget.h"

#include "platform/model/LayoutEngine.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <exception>

namespace corvel {

namespace {

// This property holds the node name on each built widget, and nodeOf reads it back.
const char* const nodeProperty = "corvelLayoutNode";
// Only drags that carry this MIME type are accepted.
const QString mimeType = QStringLiteral("application/x-corvel-layout-node");

// Client maps to an empty alignment, which leaves the widget filling its cell.
Qt::Alignment horizontalFlag(LayoutAlignment a)
{
    switch (a) {
    case LayoutAlignment::Start:
        return Qt::AlignLeft;
    case LayoutAlignment::Center:
        return Qt::AlignHCenter;
    case LayoutAlignment::End:
        return Qt::AlignRight;
    case LayoutAlignment::Client:
        break;
    }
    return {};
}

Qt::Alignment verticalFlag(LayoutAlignment a)
{
    switch (a) {
    case LayoutAlignment::Start:
        return Qt::AlignTop;
    case LayoutAlignment::Center:
        return Qt::AlignVCenter;
    case LayoutAlignment::End:
        return Qt::AlignBottom;
    case LayoutAlignment::Client:
        break;
    }
    return {};
}

QBoxLayout::Direction boxDirection(LayoutDirection d)
{
    return d == LayoutDirection::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}

} // namespace

LayoutWidget::LayoutWidget(LayoutEngine* engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // Structural signals only schedule a rebuild, and rebuild cancels any pending one when it
    // runs.
    const auto later = [this] { m_rebuild.schedule(); };
    connect(engine, &LayoutEngine::nodeInserted, this, later);
    connect(engine, &LayoutEngine::nodeRemoved, this, later);
    connect(engine, &LayoutEngine::nodeMoved, this, later);
    connect(engine, &LayoutEngine::layoutReset, this, later);
    // Changes made while a tab switch is written back are ignored, so switching tabs does not
    // rebuild the tree.
    connect(engine, &LayoutEngine::nodeChanged, this, [this] {
        if (!m_syncingTab)
            m_rebuild.schedule();
    });
    // A mode change re-applies mouse and drop settings to the existing widgets without rebuilding.
    connect(engine, &LayoutEngine::customizingChanged, this, [this] { applyCustomizing(); });
    rebuild();
}

LayoutWidget::~LayoutWidget() = default;

// The widget replaces any earlier one under the same key, and the old one is deleted unless it is
// the same widget. The new one stays hidden until a rebuild places it. The widget must not be
// null.
void LayoutWidget::setControl(const QString& control, QWidget* widget)
{
    if (QWidget* old = m_controls.value(control); old && old != widget)
        delete old;
    widget->setParent(this);
    widget->hide();
    m_controls.insert(control, widget);
    m_rebuild.schedule();
}

QWidget* LayoutWidget::control(const QString& control) const
{
    return m_controls.value(control);
}

// Hands the control back to the caller with no parent. A null result means no control was
// registered under that key.
QWidget* LayoutWidget::takeControl(const QString& control)
{
    QWidget* w = m_controls.take(control);
    if (w) {
        w->hide();
        w->setParent(nullptr);
        m_rebuild.schedule();
    }
    return w;
}

void LayoutWidget::setMarkIcon(const QIcon& icon)
{
    m_markIcon = icon;
    m_rebuild.schedule();
}

void LayoutWidget::setFontSize(int pointSize)
{
    // setFont propagates to child widgets that have not set their own font.
    QFont f = font();
    f.setPointSize(pointSize);
    setFont(f);
}

QWidget* LayoutWidget::nodeWidget(const QString& name) const
{
    return m_nodeWidgets.value(name);
}

QLabel* LayoutWidget::captionLabel(const QString& item) const
{
    return m_captions.value(item);
}

// Controls are moved back under this widget before the old tree is deleted, so they do not die
// with it. Entries whose control was deleted elsewhere are null and are skipped.
void LayoutWidget::parkControls()
{
    for (const QPointer<QWidget>& w : std::as_const(m_controls)) {
        if (w) {
            w->hide();
            w->setParent(this);
        }
    }
}

void LayoutWidget::rebuild()
{
    // Any pending scheduled rebuild is cancelled, since this call covers it.
    m_rebuild.cancel();
    if (!m_engine)
        return;
    parkControls();
    if (m_root) {
        // The old tree is hidden now and deleted later, once control returns to the event loop.
        m_root->hide();
        m_root->deleteLater();
    }
    // The maps are cleared here and refilled by buildNode for the new tree.
    m_nodeWidgets.clear();
    m_captions.clear();
    m_root = buildNode(m_engine->root(), this);
    layout()->addWidget(m_root);
    m_root->show(); // now, not when the layout's queued show comes round
    // New widgets take the current mode's drop and mouse settings.
    applyCustomizing();
}

QWidget* LayoutWidget::buildNode(const QString& name, QWidget* parent)
{
    const LayoutNode& n = m_engine->node(name);
    QWidget* w = nullptr;
    switch (n.kind) {
    case LayoutNodeKind::Group:
        w = n.tabbed ? buildTabs(n, parent) : buildGroup(n, parent);
        break;
    case LayoutNodeKind::Item:
        w = buildItem(n, parent);
        break;
    case LayoutNodeKind::Separator: {
        auto* line = new QFrame(parent);
        const LayoutNode& group = m_engine->node(n.parent);
        // The line runs across the parent's direction, so a horizontal group gets a vertical line.
        line->setFrameShape(group.direction == LayoutDirection::Horizontal ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        w = line;
        break;
    }
    case LayoutNodeKind::EmptySpace:
    // EmptySpace and Splitter nodes become expanding blank widgets, each with its width and height
    // as minimums when they are positive.
    case LayoutNodeKind::Splitter:
        w = new QWidget(parent);
        if (n.width > 0)
            w->setMinimumWidth(n.width);
        if (n.height > 0)
            w->setMinimumHeight(n.height);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        break;
    }
    watchNode(w, name);
    // Only hidden here; the others show with the tree.
    if (!n.visible)
        w->hide();
    return w;
}

void LayoutWidget::watchNode(QWidget* widget, const QString& name)
{
    widget->setProperty(nodeProperty, name);
    widget->setObjectName(name);
    widget->installEventFilter(this);
    m_nodeWidgets.insert(name, widget);
}

// A QGroupBox is used only when a caption or border is shown, and it is flat when there is no
// border. A hidden group gets zero margins, and an indent of 0 or more overrides the spacing.
QWidget* LayoutWidget::buildGroup(const LayoutNode& group, QWidget* parent)
{
    QWidget* w = nullptr;
    if (group.captionVisible || group.border) {
        auto* box = new QGroupBox(group.captionVisible ? group.caption : QString(), parent);
        box->setFlat(!group.border);
        w = box;
    } else {
        w = new QWidget(parent);
    }
    auto* outer = new QBoxLayout(boxDirection(group.direction), w);
    if (group.isHiddenGroup())
        outer->setContentsMargins(0, 0, 0, 0);
    if (group.indent >= 0)
        outer->setSpacing(group.indent);

    // Splitters cut the children into panes the user can resize.
    QList<QStringList> panes { {} };
    for (const QString& child : group.children) {
        if (m_engine->node(child).kind == LayoutNodeKind::Splitter)
            panes.append(QStringList());
        else
            panes.last().append(child);
    }
    if (panes.size() == 1) {
        fillBox(outer, w, group, panes.first());
        return w;
    }
    auto* splitter
        = new QSplitter(group.direction == LayoutDirection::Horizontal ? Qt::Horizontal : Qt::Vertical, w);
    // Each pane gets its own holder with the group's direction and zero margins inside the
    // QSplitter.
    for (const QStringList& pane : panes) {
        auto* holder = new QWidget(splitter);
        auto* box = new QBoxLayout(boxDirection(group.direction), holder);
        box->setContentsMargins(0, 0, 0, 0);
        fillBox(box, holder, group, pane);
        splitter->addWidget(holder);
    }
    outer->addWidget(splitter);
    return w;
}

// Children are added in order, each aligned on the cross axis. A horizontal group uses each
// child's vertical alignment, and a vertical group uses its horizontal one. EmptySpace children
// get stretch 1, and all others get 0.
void LayoutWidget::fillBox(
    QBoxLayout* box, QWidget* holder, const LayoutNode& group, const QStringList& children)
{
    bool stretches = false;
    for (const QString& child : children) {
        const LayoutNode& n = m_engine->node(child);
        if (n.kind == LayoutNodeKind::EmptySpace)
            stretches = true;
        QWidget* w = buildNode(child, holder);
        const Qt::Alignment a = group.direction == LayoutDirection::Horizontal
            ? verticalFlag(n.verticalAlignment)
            : horizontalFlag(n.horizontalAlignment);
        box->addWidget(w, n.kind == LayoutNodeKind::EmptySpace ? 1 : 0, a);
    }
    // Keep the children packed at the start unless something is meant to take the room.
    if (!stretches && group.direction == LayoutDirection::Vertical)
        box->addStretch(1);
}

// Only visible children become tabs, each labelled with its caption or, when that is empty, its
// name.
QWidget* LayoutWidget::buildTabs(const LayoutNode& group, QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    for (const QString& child : group.children) {
        const LayoutNode& n = m_engine->node(child);
        if (!n.visible)
            continue;
        QWidget* page = buildNode(child, tabs);
        tabs->addTab(page, n.caption.isEmpty() ? n.name : n.caption);
    }
    // The stored activeTab is clamped to the tabs that exist. For example, 5 with 3 tabs gives 2,
    // and any value with no tabs gives 0.
    tabs->setCurrentIndex(qBound(0, group.activeTab, qMax(0, tabs->count() - 1)));
    const QString name = group.name;
    connect(tabs, &QTabWidget::currentChanged, this, [this, name](int index) {
        if (!m_engine)
            return;
        // The flag suppresses the rebuild that nodeChanged would otherwise schedule for this
        // write.
        m_syncingTab = true;
        try {
            m_engine->setActiveTab(name, index);
        } catch (const std::exception&) {
            // The group went away while its tabs were still shown.
        }
        m_syncingTab = false;
    });
    return tabs;
}

// Lays out the caption and control of one item in a frame. Left or Right captions sit beside the
// control and others sit above or below it. A caption label is made only when the caption is
// visible and has text or a mark. The mark icon label is made only when the item is marked and an
// icon is set.
QWidget* LayoutWidget::buildItem(const LayoutNode& item, QWidget* parent)
{
    auto* frame = new QWidget(parent);
    const bool across
        = item.captionPosition == CaptionPosition::Left || item.captionPosition == CaptionPosition::Right;
    auto* box = new QBoxLayout(across ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, frame);
    box->setContentsMargins(0, 0, 0, 0);

    QLabel* caption = nullptr;
    if (item.captionVisible && (!item.caption.isEmpty() || item.captionMarked)) {
        caption = new QLabel(item.caption, frame);
        const Qt::Alignment a = across
            ? verticalFlag(LayoutAlignment::Center) | horizontalFlag(item.captionAlignment)
            : horizontalFlag(item.captionAlignment);
        caption->setAlignment(a);
        m_captions.insert(item.name, caption);
    }
    QLabel* mark = nullptr;
    if (item.captionMarked && !m_markIcon.isNull()) {
        mark = new QLabel(frame);
        mark->setPixmap(m_markIcon.pixmap(16, 16));
    }
    // When no control is registered for the item, the frame holds only its caption and mark.
    QWidget* control = m_controls.value(item.control);
    const bool captionFirst
        = item.captionPosition == CaptionPosition::Left || item.captionPosition == CaptionPosition::Top;
    auto addCaption = [&] {
        if (mark)
            box->addWidget(mark);
        if (caption)
            box->addWidget(caption);
    };
    if (captionFirst)
        addCaption();
    if (control) {
        if (item.width > 0)
            control->setMinimumWidth(item.width);
        if (item.height > 0)
            control->setMinimumHeight(item.height);
        const Qt::Alignment a
            = across ? horizontalFlag(item.horizontalAlignment) : verticalFlag(item.verticalAlignment);
        // An empty alignment (Client) gives the control stretch 1 so it fills the box. Any set
        // alignment keeps stretch 0.
        box->addWidget(control, a ? 0 : 1, a);
        // The control must be shown explicitly, because parkControls hid it.
        control->setVisible(item.visible);
    }
    if (!captionFirst)
        addCaption();
    return frame;
}

// While customizing, controls let mouse events through so that node widgets see the presses and
// start drags, and node widgets accept drops only in that mode.
void LayoutWidget::applyCustomizing()
{
    const bool on = m_engine->isCustomizing();
    for (const QPointer<QWidget>& w : std::as_const(m_controls)) {
        if (w)
            w->setAttribute(Qt::WA_TransparentForMouseEvents, on);
    }
    for (const QPointer<QWidget>& w : std::as_const(m_nodeWidgets)) {
        if (w)
            w->setAcceptDrops(on);
    }
}

QString LayoutWidget::nodeOf(QObject* object) const
{
    return object ? object->property(nodeProperty).toString() : QString();
}

// A group target yields index -1, meaning the drop goes into that group without a slot. On a leaf,
// the drop half decides the slot. For example, in a horizontal parent a 100-pixel-wide leaf at
// index 2 dropped on at x=70 yields index 3.
std::pair<QString, int> LayoutWidget::dropTarget(QWidget* target, const QPoint& pos) const
{
    const QString name = nodeOf(target);
    const LayoutNode* n = m_engine ? m_engine->find(name) : nullptr;
    if (!n)
        return {};
    if (n->isGroup())
        return { n->name, -1 };
    // On a leaf: before or after it, by the half of it the drop falls in.
    const LayoutNode& parent = m_engine->node(n->parent);
    const bool after = parent.direction == LayoutDirection::Horizontal ? pos.x() > target->width() / 2
                                                                       : pos.y() > target->height() / 2;
    return { parent.name, m_engine->indexOf(name) + (after ? 1 : 0) };
}

bool LayoutWidget::dropNode(const QString& name, QWidget* target, const QPoint& pos)
{
    auto [group, position] = dropTarget(target, pos);
    // An empty group means the target names no node, so nothing is moved.
    if (group.isEmpty() || !m_engine->contains(name))
        return false;
    // The position was counted with the dragged node still in place.
    if (position > 0 && m_engine->parentOf(name) == group && m_engine->indexOf(name) < position)
        --position;
    try {
        m_engine->move(name, group, position);
    } catch (const std::exception& e) {
        // A refused move is reported through customizationRefused instead of escaping the event
        // loop.
        emit customizationRefused(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool LayoutWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Outside customizing mode, every event passes through untouched.
    if (!m_engine || !m_engine->isCustomizing())
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A widget of a tree about to be drawn again may name a node that is gone.
        const QString name = nodeOf(watched);
        const LayoutNode* n = m_engine->find(name);
        // Only non-root leaves can be dragged. Their press is consumed and remembered as the drag
        // source.
        if (n && !n->parent.isEmpty() && !n->isGroup()) {
            m_pressNode = name;
            m_pressPos = static_cast<QMouseEvent*>(event)->position().toPoint();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // The drag starts once the mouse has moved the platform drag distance, measured as a
        // Manhattan length, with the left button held.
        if (!m_pressNode.isEmpty() && (me->buttons() & Qt::LeftButton)
            && (me->position().toPoint() - m_pressPos).manhattanLength()
                >= QApplication::startDragDistance()) {
            auto* mime = new QMimeData;
            mime->setData(mimeType, m_pressNode.toUtf8());
            // The press is cleared before the blocking exec, so moves during the drag do not start
            // a second one.
            m_pressNode.clear();
            auto* drag = new QDrag(widget);
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressNode.clear();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* de = static_cast<QDropEvent*>(event);
        // Only this widget's own node drags are accepted on enter or move.
        if (de->mimeData()->hasFormat(mimeType)) {
            de->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(event);
        if (de->mimeData()->hasFormat(mimeType)) {
            const QString name = QString::fromUtf8(de->mimeData()->data(mimeType));
            // The drop is consumed even when the move fails, and the failure is reported by
            // dropNode.
            if (dropNode(name, widget, de->position().toPoint()))
                de->acceptProposedAction();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvel
