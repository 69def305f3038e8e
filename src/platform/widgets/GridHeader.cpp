/*
 * Tells apart a click, a move and a pull out of the header for one left press on a section. A
 * press on a resize handle (split cursor) follows no section. Moving past the drag distance marks
 * a move; going more than 4 px above or below the header ends the header's own move with a made-up
 * release and starts a column drag. Release raises sectionClickedForSort only for a press that
 * neither moved nor was pulled and ends over the same section.
 */
#include "platform/widgets/GridHeader.h"

#include "platform/model/GridColumnMime.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

namespace corvel {

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->position().toPoint();
    // The split cursor shows over a section border, where a press resizes; such presses are never
    // clicks or pulls.
    m_pressedSection = event->button() == Qt::LeftButton && cursor().shape() != Qt::SplitHCursor
        ? logicalIndexAt(m_pressPos)
        : -1;
    m_pulled = false;
    m_moved = false;
    m_held = true;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressedSection >= 0 && (event->buttons() & Qt::LeftButton)) {
        if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_moved = true;
        // 4 px of slack above and below, so small wobbles while moving sections stay in the
        // header.
        const bool outside = pos.y() < -4 || pos.y() > height() + 4;
        if (outside && !m_pulled && model()) {
            m_pulled = true;
            // End the header's own section move before handing the column to a drag.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_pressPos), event->globalPosition(),
                Qt::LeftButton, Qt::NoButton, event->modifiers());
            QHeaderView::mouseReleaseEvent(&release);
            // Without a lookup, or with an empty name, no drag starts, but the press is still
            // ended.
            const QString name = m_nameOf ? m_nameOf(m_pressedSection) : QString();
            m_pressedSection = -1;
            m_held = false; // the drag takes the release
            if (!name.isEmpty()) {
                emit columnDragStarted(name);
                auto* drag = new QDrag(this);
                drag->setMimeData(GridColumnMime::make(name, GridColumnMime::Origin::Header));
                // exec runs its own loop until the drop or cancel, so this returns only
                // afterwards.
                drag->exec(Qt::MoveAction);
            }
            return;
        }
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int section = m_pressedSection;
    // Decided before the base release runs, and before m_pressedSection is cleared.
    const bool click = section >= 0 && !m_moved && !m_pulled && logicalIndexAt(pos) == section;
    m_pressedSection = -1;
    QHeaderView::mouseReleaseEvent(event);
    // Stays true while another button is still down.
    m_held = event->buttons() != Qt::NoButton;
    if (click)
        emit sectionClickedForSort(section, event->modifiers());
}

} // namespace corvel
