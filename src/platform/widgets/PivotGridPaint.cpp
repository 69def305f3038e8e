// Drawing of the pivot grid: field buttons, nested headers and the visible cells.
#include "platform/widgets/PivotGrid.h"

#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <set>

namespace corvel {

namespace {

// Side of the square expand box in pixels. Drawing and hit testing both go through expandBox, so
// both use this size.
constexpr int ExpandBoxSize = 9;
// Width of each triangle slot at a button's right edge. Input hit testing uses the same value for
// the filter arrow.
constexpr int Arrow = 14;

// Draws a filled triangle of half-width 3.5 centred in the rect, pointing down or up. save and
// restore keep the antialiasing hint, pen and brush from leaking into later drawing.
void drawTriangle(QPainter& p, const QRect& r, bool down, const QColor& color)
{
    const QPointF c = QRectF(r).center();
    const qreal s = 3.5;
    QPolygonF poly;
    if (down)
        poly << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2)
             << QPointF(c.x(), c.y() + s / 2 + 1);
    else
        poly << QPointF(c.x() - s, c.y() + s / 2) << QPointF(c.x() + s, c.y() + s / 2)
             << QPointF(c.x(), c.y() - s / 2 - 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(poly);
    p.restore();
}

} // namespace

// The box sits 4 pixels in from the left. It is centred vertically within at most 2*9+4 = 22
// pixels of the header's top, so a row node spanning many lines keeps its box beside its first
// line. For example, a 20-pixel header puts the box 5 pixels down, and a 60-pixel one puts it 6
// pixels down.
QRect PivotGrid::expandBox(const QRect& headerRect)
{
    const int h = std::min(headerRect.height(), 2 * ExpandBoxSize + 4);
    return QRect(
        headerRect.left() + 4, headerRect.top() + (h - ExpandBoxSize) / 2, ExpandBoxSize, ExpandBoxSize);
}

// An expanded row node is one level wide, and a collapsed one reaches the right edge of the row
// headers, covering the levels it hides. Its height is its span of lines. A column node is one
// line tall when expanded, or reaches down to the last level when collapsed. Its width runs from
// grid column firstLine*perLine to the column after its span. For example, perLine 2, firstLine 1
// and span 2 cover grid columns 2 to 5.
QRect PivotGrid::nodeRect(PivotAxis axis, int node, const Geometry& g) const
{
    const PivotAxisTree& tree = m_engine.tree(axis);
    const PivotAxisTree::Node& n = tree.node(node);
    const int span = tree.headerLineCount(node);
    if (axis == PivotAxis::Rows) {
        const int x = n.level * g.level;
        const int w = n.expanded ? g.level : g.left - x;
        return QRect(x, g.top + n.firstLine * g.line - verticalScrollBar()->value(), w, span * g.line);
    }
    const int perLine = m_engine.columnCount() / std::max(1, tree.lineCount());
    const int levels = std::max(1, tree.levelCount());
    const int y = g.bar + (1 + n.level) * g.line;
    const int h = n.expanded ? g.line : (levels - n.level) * g.line;
    const int x = columnX(n.firstLine * perLine);
    return QRect(
        g.left + x - horizontalScrollBar()->value(), y, columnX((n.firstLine + span) * perLine) - x, h);
}

// expandState is -1 for no box, 0 for collapsed, which draws a plus, and 1 for expanded, which
// draws a minus. The text is centred within the first line's height only, so a tall spanning
// header keeps its label level with its box.
void PivotGrid::paintHeaderCell(QPainter& p, const QRect& r, const QString& text, int expandState) const
{
    p.fillRect(r, palette().window());
    p.setPen(palette().mid().color());
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QRect textRect = r.adjusted(4, 0, -4, 0);
    if (expandState >= 0) {
        const QRect box = expandBox(r);
        p.setPen(palette().text().color());
        p.drawRect(box);
        const QPoint c = box.center();
        p.drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        if (expandState == 0)
            p.drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
        textRect.setLeft(box.right() + 5);
    }
    p.setPen(palette().windowText().color());
    const int h = std::min(r.height(), metrics().line);
    p.drawText(QRect(textRect.left(), r.top(), textRect.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
        p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

// Area backgrounds are painted first, then each button. While dragging, the pressed field's button
// is left out and is drawn instead as a highlighted rect centred on the pointer. The caption
// leaves 2*Arrow pixels at the right for the sort and filter triangles.
void PivotGrid::paintButtons(QPainter& p) const
{
    const PivotLayout& l = pivotLayout();
    for (PivotArea area : { PivotArea::Filter, PivotArea::Data, PivotArea::Column, PivotArea::Row })
        p.fillRect(areaRect(area), palette().button().color().lighter(104));
    for (const Button& b : buttons()) {
        if (m_dragging && b.field == m_pressedField)
            continue;
        const PivotField& f = l.fields[b.field];
        p.fillRect(b.rect, palette().button());
        p.setPen(palette().dark().color());
        p.drawRect(b.rect.adjusted(0, 0, -1, -1));
        p.setPen(palette().buttonText().color());
        QRect text = b.rect.adjusted(6, 0, -2 * Arrow, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            p.fontMetrics().elidedText(f.displayCaption(), Qt::ElideRight, text.width()));
        // A down triangle means descending and an up triangle means ascending. Fields without a
        // sort order get no triangle.
        if ((b.area == PivotArea::Row || b.area == PivotArea::Column) && f.sortOrder != PivotSortOrder::None)
            drawTriangle(p, QRect(b.rect.right() - 2 * Arrow, b.rect.top(), Arrow, b.rect.height()),
                f.sortOrder == PivotSortOrder::Descending, palette().buttonText().color());
        // The filter arrow takes the highlight colour while the field has a filter.
        if (b.area != PivotArea::Data)
            drawTriangle(p, QRect(b.rect.right() - Arrow, b.rect.top(), Arrow, b.rect.height()), true,
                f.hasFilter() ? palette().highlight().color() : palette().dark().color());
    }
    if (m_dragging && m_pressedField >= 0) {
        const QRect r = fieldButtonRect(m_pressedField);
        QRect moved(m_dragPos - QPoint(r.width() / 2, r.height() / 2), r.size());
        p.fillRect(moved, palette().highlight());
        p.setPen(palette().highlightedText().color());
        p.drawText(moved, Qt::AlignCenter, l.fields[m_pressedField].displayCaption());
    }
}

// Visible lines come from the vertical scroll. Every node on the path from each visible line up to
// the root is collected into a set and then painted once with its full span. A node whose first
// line has scrolled above the cells is therefore still drawn, clipped to what shows.
void PivotGrid::paintRowHeaders(QPainter& p, const Geometry& g) const
{
    const PivotAxisTree& tree = m_engine.tree(PivotAxis::Rows);
    const int sy = verticalScrollBar()->value();
    const int first = std::max(0, sy / g.line);
    // The +1 covers a partly visible line at the bottom.
    const int last = std::min(tree.lineCount() - 1, (sy + viewport()->height() - g.top) / g.line + 1);
    p.save();
    // The clip keeps headers scrolled above the first cell line from painting over the column
    // headers.
    p.setClipRect(QRect(0, g.top, g.left, viewport()->height() - g.top));
    std::set<int> nodes;
    for (int line = first; line <= last; ++line) {
        const PivotAxisTree::Line& l = tree.line(line);
        const QRect lineRect(0, g.top + line * g.line - sy, g.left, g.line);
        if (l.kind == PivotAxisTree::LineKind::GrandTotal) {
            paintHeaderCell(p, lineRect, m_engine.lineText(PivotAxis::Rows, line), -1);
            continue;
        }
        if (l.kind == PivotAxisTree::LineKind::Total)
            paintHeaderCell(p, lineRect.adjusted(tree.node(l.node).level * g.level, 0, 0, 0),
                m_engine.lineText(PivotAxis::Rows, line), -1);
        // A total line's own label replaces its node at that level, so the walk starts at the
        // node's parent.
        for (int n = l.kind == PivotAxisTree::LineKind::Total ? tree.node(l.node).parent : l.node; n >= 0;
             n = tree.node(n).parent)
            nodes.insert(n);
    }
    for (int n : nodes)
        paintHeaderCell(p, nodeRect(PivotAxis::Rows, n, g), m_engine.nodeText(PivotAxis::Rows, n),
            tree.hasChildren(n) ? int(tree.node(n).expanded) : -1);
    p.restore();
}

// The visible tree lines are the grid columns at the two viewport edges divided by perLine. Total
// and grand total lines draw a label from their level down to the last level. Nodes are collected
// and painted once, as for row headers.
void PivotGrid::paintColumnHeaders(QPainter& p, const Geometry& g) const
{
    const PivotAxisTree& tree = m_engine.tree(PivotAxis::Columns);
    const int perLine = m_engine.columnCount() / std::max(1, tree.lineCount());
    const int sx = horizontalScrollBar()->value();
    const int levels = std::max(1, tree.levelCount());
    const int first = std::max(0, columnAt(sx) / std::max(1, perLine));
    const int last
        = std::min(tree.lineCount() - 1, columnAt(sx + viewport()->width() - g.left) / std::max(1, perLine));
    p.save();
    p.setClipRect(QRect(g.left, g.bar + g.line, viewport()->width() - g.left, g.top - g.bar - g.line));
    std::set<int> nodes;
    for (int line = first; line <= last; ++line) {
        const PivotAxisTree::Line& l = tree.line(line);
        const int x = g.left + columnX(line * perLine) - sx;
        const int width = columnX((line + 1) * perLine) - columnX(line * perLine);
        if (l.kind != PivotAxisTree::LineKind::Value) {
            const int level = l.kind == PivotAxisTree::LineKind::Total ? tree.node(l.node).level : 0;
            paintHeaderCell(p, QRect(x, g.bar + (1 + level) * g.line, width, (levels - level) * g.line),
                m_engine.lineText(PivotAxis::Columns, line), -1);
        }
        if (l.kind == PivotAxisTree::LineKind::GrandTotal)
            continue;
        for (int n = l.kind == PivotAxisTree::LineKind::Total ? tree.node(l.node).parent : l.node; n >= 0;
             n = tree.node(n).parent)
            nodes.insert(n);
    }
    for (int n : nodes)
        paintHeaderCell(p, nodeRect(PivotAxis::Columns, n, g), m_engine.nodeText(PivotAxis::Columns, n),
            tree.hasChildren(n) ? int(tree.node(n).expanded) : -1);
    // With more than one data field, a line below the levels names the data field of each visible
    // grid column.
    if (m_engine.dataFields().size() > 1) {
        const int y = g.bar + (1 + levels) * g.line;
        for (int c = first * perLine; c < std::min(m_engine.columnCount(), (last + 1) * perLine); ++c) {
            const int field = m_engine.dataFields()[m_engine.dataFieldOfColumn(c)];
            paintHeaderCell(p, QRect(g.left + columnX(c) - sx, y, columnWidth(c), g.line),
                pivotLayout().fields[field].displayCaption(), -1);
        }
    }
    p.restore();
}

// Only the rows and columns inside the viewport are drawn. A cell counts as a total when its row
// line or its column line is not a Value line, and it gets the alternate base colour. The
// selection highlight takes precedence over that colour.
void PivotGrid::paintCells(QPainter& p, const Geometry& g) const
{
    const int sx = horizontalScrollBar()->value();
    const int sy = verticalScrollBar()->value();
    const int firstRow = std::max(0, sy / g.line);
    const int lastRow = std::min(m_engine.rowCount() - 1, (sy + viewport()->height() - g.top) / g.line + 1);
    const int firstColumn = std::max(0, columnAt(sx));
    const int lastColumn = std::min(m_engine.columnCount() - 1, columnAt(sx + viewport()->width() - g.left));
    const PivotAxisTree& rows = m_engine.tree(PivotAxis::Rows);
    const PivotAxisTree& columns = m_engine.tree(PivotAxis::Columns);
    p.save();
    p.setClipRect(QRect(g.left, g.top, viewport()->width() - g.left, viewport()->height() - g.top));
    for (int r = firstRow; r <= lastRow; ++r) {
        const bool rowTotal = rows.line(r).kind != PivotAxisTree::LineKind::Value;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const QRect rect(g.left + columnX(c) - sx, g.top + r * g.line - sy, columnWidth(c), g.line);
            const bool total
                = rowTotal || columns.line(m_engine.columnLine(c)).kind != PivotAxisTree::LineKind::Value;
            const bool selected = m_selection.count({ r, c }) > 0;
            if (selected)
                p.fillRect(rect, palette().highlight());
            else if (total)
                p.fillRect(rect, palette().alternateBase());
            p.setPen(palette().midlight().color());
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            p.setPen(selected ? palette().highlightedText().color() : palette().text().color());
            // Too wide a number loses its end, never its leading digits; the tooltip has it whole.
            const QRect text = rect.adjusted(4, 0, -4, 0);
            p.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                p.fontMetrics().elidedText(m_engine.cellText(r, c), Qt::ElideRight, text.width()));
        }
    }
    p.restore();
}

// Cells are painted first and the headers over them. Buttons come last, so a dragged field button
// floats above everything.
void PivotGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const Geometry g = metrics();
    p.fillRect(viewport()->rect(), palette().base());
    paintCells(p, g);
    paintRowHeaders(p, g);
    paintColumnHeaders(p, g);
    paintButtons(p);
}

} // namespace corvel
