/*
 * Draws each visible column's footer texts under its header section, at the section's viewport
 * position plus m_leftOffset. Header resizes, moves and geometry changes repaint it; refresh()
 * also re-asks the layout, since the number of lines may have changed. Section indexes go through
 * stateColumn to reach the engine's footer texts. The tooltip and the context menu find the
 * section under the pointer with the same offset.
 */
#include "platform/widgets/GridFooter.h"

#include "platform/model/GridModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace corvel {

GridFooter::GridFooter(GridModel* model, QHeaderView* header, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_header(header)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // qOverload picks the argument-free update(); the signals' arguments are dropped.
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

void GridFooter::setLeftOffset(int offset)
{
    m_leftOffset = offset;
    update();
}

void GridFooter::refresh()
{
    updateGeometry();
    update();
}

int GridFooter::lineCount() const
{
    // At least one line, so a footer with no totals keeps its height.
    int lines = 1;
    for (int section = 0; section < m_model->columnCount(); ++section)
        lines = qMax(lines, int(m_model->engine().footerTexts(m_model->stateColumn(section)).size()));
    return lines;
}

QSize GridFooter::sizeHint() const
{
    // Each line is the font height plus 2, plus 6 overall: two lines with a 14 px font give 2 * 16
    // + 6 = 38.
    return QSize(200, lineCount() * (fontMetrics().height() + 2) + 6);
}

int GridFooter::neededWidth(int section) const
{
    int width = 0;
    for (const QString& text : m_model->engine().footerTexts(m_model->stateColumn(section)))
        width = qMax(width, fontMetrics().horizontalAdvance(text) + 8);
    return width;
}

QString GridFooter::textsAt(int x) const
{
    // x is taken back to header coordinates by removing the left offset; -1 means no section
    // there.
    const int section = m_header->logicalIndexAt(x - m_leftOffset);
    if (section < 0)
        return {};
    return m_model->engine().footerTexts(m_model->stateColumn(section)).join(QLatin1Char('\n'));
}

bool GridFooter::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString texts = textsAt(help->pos().x());
        if (texts.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), texts, this);
        // The event is taken even when there is no text, so no tooltip of the base widget shows.
        return true;
    }
    return QWidget::event(event);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    const int lineHeight = fontMetrics().height() + 2;
    for (int section = 0; section < m_model->columnCount(); ++section) {
        if (m_header->isSectionHidden(section))
            continue;
        const int x = m_leftOffset + m_header->sectionViewportPosition(section);
        const int w = m_header->sectionSize(section);
        const QStringList texts = m_model->engine().footerTexts(m_model->stateColumn(section));
        // The cell matches the header section's position and width, with 2 px kept free top and
        // bottom.
        const QRect cell(x, 2, w, height() - 4);
        p.setPen(palette().mid().color());
        p.drawLine(cell.right(), 2, cell.right(), height() - 2);
        p.setPen(palette().buttonText().color());
        // A number too wide for its cell is cut on the right with an ellipsis, never on the left
        // where its leading digits are; the tooltip has it whole.
        const int room = cell.width() - 6;
        for (int line = 0; line < texts.size(); ++line)
            p.drawText(QRect(cell.x() + 3, cell.y() + line * lineHeight, room, lineHeight),
                Qt::AlignRight | Qt::AlignVCenter,
                fontMetrics().elidedText(texts[line], Qt::ElideRight, room));
    }
}

void GridFooter::contextMenuEvent(QContextMenuEvent* event)
{
    const int section = m_header->logicalIndexAt(event->pos().x() - m_leftOffset);
    // -1 goes out when the pointer is outside every section.
    emit menuRequested(section >= 0 ? m_model->stateColumn(section) : -1, event->globalPos());
}

} // namespace corvel
