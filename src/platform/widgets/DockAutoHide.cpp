/*
 * Lets a dock panel fold into a narrow edge strip when its pin button is checked, and open again
 * when the strip is reached. The constructor puts the strip and the panel's widget side by side
 * and adds a title bar with a caption and the pin. An application-wide event filter follows Enter
 * and Leave events, and focus changes are watched. Folding happens through foldWhenLeft(), which
 * waits until the pointer has left, no pop-up is open and focus is outside the panel. While the
 * panel is folded its width is fixed to the strip's; the open width is remembered and restored
 * when it opens.
 */
#include "platform/widgets/DockAutoHide.h"

#include "platform/widgets/DockEdge.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace corvel {

DockAutoHide::DockAutoHide(QDockWidget* dock, const QString& pinText)
    : QObject(dock)
    , m_dock(dock)
    , m_contents(dock->widget())
    , m_minimumWidth(dock->minimumWidth())
{
    const QString name = dock->objectName();
    // The strip and the panel's own widget side by side; only one of them shows.
    auto* frame = new QWidget(dock);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_edge = new DockEdge(frame);
    m_edge->setObjectName(name + QStringLiteral("Borde"));
    m_edge->setText(dock->windowTitle());
    m_edge->hide();
    row->addWidget(m_edge);
    if (m_contents)
        row->addWidget(m_contents, 1);
    dock->setWidget(frame);
    connect(m_edge, &DockEdge::reached, this, &DockAutoHide::open);

    m_titleBar = new QWidget(dock);
    auto* title = new QHBoxLayout(m_titleBar);
    title->setContentsMargins(6, 2, 2, 2);
    auto* caption = new QLabel(dock->windowTitle(), m_titleBar);
    // The caption and the strip follow later title changes.
    connect(dock, &QDockWidget::windowTitleChanged, this, [this, caption](const QString& text) {
        caption->setText(text);
        m_edge->setText(text);
    });
    title->addWidget(caption, 1);
    m_pin = new QToolButton(m_titleBar);
    m_pin->setObjectName(name + QStringLiteral("Fijar"));
    m_pin->setCheckable(true);
    m_pin->setAutoRaise(true);
    m_pin->setToolTip(pinText);
    m_pin->setIcon(dock->style()->standardIcon(QStyle::SP_ArrowLeft));
    title->addWidget(m_pin);
    // fold() swaps this title bar out and open() puts it back.
    dock->setTitleBarWidget(m_titleBar);
    connect(m_pin, &QToolButton::toggled, this, &DockAutoHide::setAutoHide);

    // Where the pointer is comes from the widgets it enters: the panel's own, or any other of
    // its window.
    qApp->installEventFilter(this);
    // A zero-delay timer makes the check run after the focus change has settled, so holdsFocus()
    // sees the new focus widget.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_autoHide && !m_folded)
            QTimer::singleShot(0, this, &DockAutoHide::foldWhenLeft);
    });
}

QWidget* DockAutoHide::edge() const
{
    return m_edge;
}

void DockAutoHide::setAutoHide(bool autoHide)
{
    if (autoHide == m_autoHide)
        return;
    m_autoHide = autoHide;
    {
        // Setting the pin from code does not raise toggled(), which would call this method again.
        const QSignalBlocker block(m_pin);
        m_pin->setChecked(autoHide);
    }
    if (autoHide)
        fold();
    else
        open();
    emit autoHideChanged(autoHide);
}

int DockAutoHide::openWidth() const
{
    // While the panel is open and shown its live width counts; otherwise the remembered one.
    if (!m_folded && m_dock->isVisible())
        return m_dock->width();
    return m_openWidth;
}

void DockAutoHide::setOpenWidth(int width)
{
    m_openWidth = width;
    // While folded, the width is only stored and takes effect on the next open().
    if (!m_folded)
        resizeDock(width);
}

void DockAutoHide::open()
{
    if (!m_folded)
        return;
    m_folded = false;
    // Without this, the first Enter or Leave after opening could fold the panel before the pointer
    // has ever left it.
    m_pointerInside = true; // it came to the strip, or the strip was clicked
    m_edge->hide();
    if (m_contents)
        m_contents->show();
    m_dock->setTitleBarWidget(m_titleBar);
    m_titleBar->show();
    // Lifts the fixed width that fold() set.
    m_dock->setMaximumWidth(QWIDGETSIZE_MAX);
    m_dock->setMinimumWidth(m_minimumWidth);
    resizeDock(m_openWidth);
}

void DockAutoHide::fold()
{
    // A floating panel has no edge to fold into.
    if (m_folded || !m_autoHide || m_dock->isFloating())
        return;
    // Only a shown panel's width is stored as its open width.
    if (m_dock->isVisible())
        m_openWidth = m_dock->width();
    m_folded = true;
    if (m_contents)
        m_contents->hide();
    m_edge->show();
    // A title bar without height: the strip is all that shows.
    auto* none = m_dock->findChild<QWidget*>(QStringLiteral("SinTitulo"), Qt::FindDirectChildrenOnly);
    if (!none) {
        none = new QWidget(m_dock);
        none->setObjectName(QStringLiteral("SinTitulo"));
    }
    m_dock->setTitleBarWidget(none);
    const int width = m_edge->sizeHint().width();
    // Equal minimum and maximum fix the panel's width to the strip's.
    m_dock->setMinimumWidth(width);
    m_dock->setMaximumWidth(width);
    resizeDock(width);
}

void DockAutoHide::foldWhenLeft()
{
    // Each of these conditions keeps the panel open; the check is run again on the next Leave or
    // focus change.
    if (!m_autoHide || m_folded || m_pointerInside || QApplication::activePopupWidget() || holdsFocus())
        return;
    fold();
}

bool DockAutoHide::holdsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && m_dock->isAncestorOf(focus);
}

void DockAutoHide::resizeDock(int width)
{
    // Only a main window can resize its docks, and a width of 0, for example an open width never
    // recorded, is skipped.
    if (auto* window = qobject_cast<QMainWindow*>(m_dock->parentWidget()); window && width > 0)
        window->resizeDocks({ m_dock }, { width }, Qt::Horizontal);
}

bool DockAutoHide::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only Enter and Leave events matter, and only while the panel is open in auto-hide mode.
    if ((type != QEvent::Enter && type != QEvent::Leave) || !m_autoHide || m_folded)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    const bool inside = widget == m_dock || m_dock->isAncestorOf(widget);
    bool left = false;
    // A Leave from a child alone does not count, since the pointer may only be moving to another
    // child; only the panel's own Leave does.
    if (type == QEvent::Leave)
        left = widget == m_dock;
    else if (inside)
        m_pointerInside = true;
    else
        left = widget->window() == m_dock->window();
    if (left) {
        m_pointerInside = false;
        // foldWhenLeft() rechecks m_pointerInside, so coming back within the delay keeps the panel
        // open.
        QTimer::singleShot(m_foldDelay, this, &DockAutoHide::foldWhenLeft);
    }
    // Events are only watched, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace corvel
