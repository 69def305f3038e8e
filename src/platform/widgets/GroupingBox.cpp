/*
 * Draws the grouping chips as a stepped row of boxes and turns mouse and drop input into signals;
 * it never changes its chips itself, the owner does that through setChips. All geometry comes from
 * chipRect, so painting, hit testing in chipAt and drop placement in levelAt agree. A left press
 * remembers the chip under it. Moving past the drag distance starts a column drag marked as coming
 * from the grouping box, while releasing on the same chip without a drag emits chipClicked. A drop
 * of grid column data becomes a grouping level sent out as groupRequested.
 */
#include "platform/widgets/GroupingBox.h"

#include "platform/model/GridColumnMime.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QPainter>

namespace corvel {

namespace {
constexpr int margin = 6;
constexpr int gap = 10;
// Each chip sits this many pixels lower than the one before, which gives the stepped look.
constexpr int step = 8;
} // namespace

GroupingBox::GroupingBox(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GroupingBox::setChips(const QVector<Chip>& chips)
{
    m_chips = chips;
    updateGeometry();
    update();
}

void GroupingBox::setHintSource(std::function<QString()> source)
{
    m_hint = std::move(source);
    update();
}

// A chip is as wide as its caption plus 28 pixels, which leaves room for the sort arrow and
// padding, and chips follow each other with gap between them. Example: with captions 40 and 60
// pixels wide, chip 1 starts at x = 6 + 40 + 28 + 10 = 84 and y = 6 + 1 × 8 = 14.
QRect GroupingBox::chipRect(int i) const
{
    const QFontMetrics fm(font());
    const int h = fm.height() + 8;
    int x = margin;
    for (int k = 0; k < i; ++k)
        x += fm.horizontalAdvance(m_chips[k].caption) + 28 + gap;
    return QRect(x, margin + i * step, fm.horizontalAdvance(m_chips[i].caption) + 28, h);
}

QSize GroupingBox::sizeHint() const
{
    const QFontMetrics fm(font());
    const int levels = qMax(1, int(m_chips.size()));
    // Tall enough for the lowest chip: two margins, one chip and one step per level below the
    // first. With no chips it is one chip tall, so the hint fits. Example: three chips and a font
    // height of 16 give 12 + 24 + 16 = 52.
    return QSize(200, 2 * margin + fm.height() + 8 + (levels - 1) * step);
}

QSize GroupingBox::minimumSizeHint() const
{
    // Equal to sizeHint, so a layout cannot squeeze the box above its lowest chip.
    return sizeHint();
}

int GroupingBox::chipAt(const QPoint& pos) const
{
    for (int i = 0; i < m_chips.size(); ++i)
        if (chipRect(i).contains(pos))
            return i;
    // -1 means the point is on the background.
    return -1;
}

// The level is the index of the first chip whose horizontal centre lies to the right of the point,
// or the chip count when the point is right of every centre; height plays no part.
int GroupingBox::levelAt(const QPoint& pos) const
{
    for (int i = 0; i < m_chips.size(); ++i)
        if (pos.x() < chipRect(i).center().x())
            return i;
    return int(m_chips.size());
}

void GroupingBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window().color().darker(108));
    if (m_chips.isEmpty()) {
        p.setPen(palette().placeholderText().color());
        p.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
            m_hint ? m_hint() : QString());
        return;
    }
    for (int i = 0; i < m_chips.size(); ++i) {
        const QRect r = chipRect(i);
        if (i > 0) {
            const QRect prev = chipRect(i - 1);
            p.setPen(palette().mid().color());
            // The connector runs down from 6 pixels inside the previous chip's right edge to this
            // chip's middle height, then right to its left edge.
            p.drawLine(prev.right() - 6, prev.bottom(), prev.right() - 6, r.center().y());
            p.drawLine(prev.right() - 6, r.center().y(), r.left(), r.center().y());
        }
        p.setPen(palette().dark().color());
        p.setBrush(palette().button());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().buttonText().color());
        // 20 pixels are kept free on the right for the sort arrow.
        p.drawText(r.adjusted(6, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter, m_chips[i].caption);
        if (m_chips[i].sort != 0) {
            const QString arrow = m_chips[i].sort > 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC");
            p.drawText(QRect(r.right() - 18, r.top(), 16, r.height()), Qt::AlignCenter, arrow);
        }
    }
}

void GroupingBox::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears m_pressed, so neither a drag nor a click can follow it.
    m_pressed = event->button() == Qt::LeftButton ? chipAt(event->position().toPoint()) : -1;
    m_pressPos = event->position().toPoint();
    m_dragging = false;
}

void GroupingBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed < 0 || m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    // Below the platform's drag distance the press may still end as a click.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    const QString column = m_chips[m_pressed].column;
    // Cleared before exec, which runs a nested event loop until the drop; the release that ends
    // the drag then emits no click.
    m_pressed = -1;
    auto* drag = new QDrag(this);
    drag->setMimeData(GridColumnMime::make(column, GridColumnMime::Origin::GroupingBox));
    drag->exec(Qt::MoveAction);
}

void GroupingBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the release on the same chip that was pressed, with no drag started.
    if (m_pressed >= 0 && !m_dragging && chipAt(event->position().toPoint()) == m_pressed)
        emit chipClicked(m_chips[m_pressed].column);
    m_pressed = -1;
}

void GroupingBox::contextMenuEvent(QContextMenuEvent* event)
{
    const int chip = chipAt(event->pos());
    if (chip >= 0)
        emit chipMenuRequested(m_chips[chip].column, event->globalPos());
    else
        emit boxMenuRequested(event->globalPos());
}

void GroupingBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Only grid column data is accepted, so other drags get no drop cursor here.
    if (GridColumnMime::has(event->mimeData()))
        event->acceptProposedAction();
}

void GroupingBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (GridColumnMime::has(event->mimeData()))
        event->acceptProposedAction();
}

void GroupingBox::dropEvent(QDropEvent* event)
{
    if (!GridColumnMime::has(event->mimeData()))
        return;
    event->acceptProposedAction();
    const QString column = GridColumnMime::column(event->mimeData());
    // Example: with chips A, B and C, dropping A between the centres of B and C gives level 2; A
    // sits at index 0, which is below 2, so the level becomes 1, right after B once A leaves its
    // old place. A column dragged in from the header matches no chip and keeps its level.
    int level = levelAt(event->position().toPoint());
    // Moving a chip to the right: its own place no longer counts.
    for (int i = 0; i < m_chips.size(); ++i)
        if (m_chips[i].column == column && i < level)
            --level;
    emit groupRequested(column, level);
}

} // namespace corvel
