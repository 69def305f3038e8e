/*
 * Paints the strip a folded panel leaves and turns the pointer entering it, or a left click on it,
 * into reached(). Its size follows the caption: one text line plus margins across, and the
 * caption's length plus margins along, because the text is drawn turned a quarter.
 */
#include "platform/widgets/DockEdge.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvel {

namespace {

const int Margin = 4;

} // namespace

DockEdge::DockEdge(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void DockEdge::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

QSize DockEdge::sizeHint() const
{
    // Width and height are swapped because the caption runs down the strip: a 16 px line and an 80
    // px caption give 24 x 96.
    return { fontMetrics().height() + 2 * Margin, fontMetrics().horizontalAdvance(m_text) + 4 * Margin };
}

QSize DockEdge::minimumSizeHint() const
{
    // The strip may shrink to 8 px tall; paintEvent then elides the caption to the length it has.
    return { sizeHint().width(), 2 * Margin };
}

void DockEdge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().mid().color());
    painter.drawLine(rect().topRight(), rect().bottomRight());
    // Read from the top down, beginning at the panel's top.
    painter.translate(width(), 0);
    painter.rotate(90);
    painter.setPen(palette().buttonText().color());
    // The text starts 8 px down and leaves 16 px in all, matching the 4 * Margin sizeHint adds to
    // the caption's length.
    const int length = height() - 4 * Margin;
    painter.drawText(QRect(2 * Margin, 0, length, width()), Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(m_text, Qt::ElideRight, length));
}

void DockEdge::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit reached();
}

void DockEdge::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit reached();
    QWidget::mousePressEvent(event);
}

} // namespace corvel
