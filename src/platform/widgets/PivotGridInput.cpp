// Hit testing and the mouse on the pivot grid.
#include "platform/widgets/PivotGrid.h"

#include "platform/model/GridTexts.h"
#include "platform/pivot/PivotChartData.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace corvel {

namespace {
// Width in pixels of the filter-arrow strip at the right edge of a field button. The paint file
// draws its triangles with its own Arrow of the same value, so the two must stay equal for the
// arrow that is drawn to be the arrow that is clicked.
constexpr int Arrow = 14;
} // namespace

// Turns a point in the header region into a tree line and a nesting level, then climbs from that
// line's node to its ancestor at the level. For row headers the line comes from y plus the
// vertical scroll, and the level from x over the level width. For column headers the grid column
// under x is divided by perLine to get the line, and the level comes from y below the filter bar
// and the button line.
PivotGrid::Hit PivotGrid::headerHit(PivotAxis axis, const QPoint& pos, const Geometry& g) const
{
    Hit hit;
    hit.axis = axis;
    hit.kind = axis == PivotAxis::Rows ? HitKind::RowHeader : HitKind::ColumnHeader;
    const PivotAxisTree& tree = m_engine.tree(axis);
    const int perLine = m_engine.columnCount() / std::max(1, tree.lineCount());
    int line = 0;
    int level = 0;
    if (axis == PivotAxis::Rows) {
        line = (pos.y() - g.top + verticalScrollBar()->value()) / g.line;
        level = pos.x() / g.level;
        hit.row = line;
    } else {
        hit.column = columnAt(pos.x() - g.left + horizontalScrollBar()->value());
        line = hit.column / std::max(1, perLine);
        level = (pos.y() - g.bar - g.line) / g.line;
    }
    // Outside the tree the result is an empty Hit of kind None. The later returns keep the
    // RowHeader or ColumnHeader kind with node -1, so a drop there still counts as that axis.
    if (line < 0 || line >= tree.lineCount())
        return {};
    const PivotAxisTree::Line& l = tree.line(line);
    // Grand total lines, and levels deeper than the tree, have no node to report.
    if (l.kind == PivotAxisTree::LineKind::GrandTotal || level >= std::max(1, tree.levelCount()))
        return hit;
    int n = l.node;
    // A total line's label fills its row from its node's level onward, so a point at or past that
    // level is on the label and not on any node.
    if (l.kind == PivotAxisTree::LineKind::Total && level >= tree.node(n).level)
        return hit;
    // Parents are followed until the node sits at the clicked level. For example, a line whose
    // node is at level 2, clicked at level 0, reports that node's grandparent.
    while (n >= 0 && tree.node(n).level > level)
        n = tree.node(n).parent;
    hit.node = n;
    // Only nodes with children have a box. The 2-pixel margin around the 9-pixel box makes it
    // easier to hit.
    if (n >= 0 && tree.hasChildren(n) && expandBox(nodeRect(axis, n, g)).adjusted(-2, -2, 2, 2).contains(pos))
        hit.kind = HitKind::ExpandBox;
    return hit;
}

// Buttons are tested first, then the empty area backgrounds, then the headers, then the cells. A
// point that is both on a button and inside an area rect therefore reports the button.
PivotGrid::Hit PivotGrid::hitTest(const QPoint& pos) const
{
    const Geometry g = metrics();
    Hit hit;
    for (const Button& b : buttons()) {
        if (!b.rect.contains(pos))
            continue;
        // The rightmost Arrow pixels of a row, column or filter button are its filter arrow. Data
        // buttons have no filter, so the whole button counts as the button.
        hit.kind = pos.x() > b.rect.right() - Arrow && b.area != PivotArea::Data ? HitKind::FilterArrow
                                                                                 : HitKind::FieldButton;
        hit.field = b.field;
        hit.area = b.area;
        return hit;
    }
    for (PivotArea area : { PivotArea::Filter, PivotArea::Data, PivotArea::Column, PivotArea::Row })
        if (areaRect(area).contains(pos)) {
            hit.kind = HitKind::Area;
            hit.area = area;
            return hit;
        }
    if (pos.y() < g.top)
        return pos.x() >= g.left ? headerHit(PivotAxis::Columns, pos, g) : hit;
    if (pos.x() < g.left)
        return headerHit(PivotAxis::Rows, pos, g);
    const int row = (pos.y() - g.top + verticalScrollBar()->value()) / g.line;
    const int column = columnAt(pos.x() - g.left + horizontalScrollBar()->value());
    // columnAt returns columnCount() past the last column, so empty space right of or below the
    // grid stays a None hit.
    if (row < m_engine.rowCount() && column >= 0 && column < m_engine.columnCount()) {
        hit.kind = HitKind::Cell;
        hit.row = row;
        hit.column = column;
    }
    return hit;
}

// With Shift and an anchor, the rectangle between the anchor and the clicked cell is selected. The
// old selection is replaced unless Ctrl is also held. The anchor is left in place, so repeated
// Shift clicks grow from the same corner. For example, anchor (1,1) and a Shift click on (3,0)
// select rows 1 to 3 in columns 0 to 1, which is six cells.
void PivotGrid::clickCell(int row, int column, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier && m_anchor.first >= 0) {
        if (!(modifiers & Qt::ControlModifier))
            m_selection.clear();
        for (int r = std::min(row, m_anchor.first); r <= std::max(row, m_anchor.first); ++r)
            for (int c = std::min(column, m_anchor.second); c <= std::max(column, m_anchor.second); ++c)
                m_selection.insert({ r, c });
    } else if (modifiers & Qt::ControlModifier) {
        // erase returns the number of cells removed. Zero means the cell was not selected, so Ctrl
        // adds it instead.
        if (!m_selection.erase({ row, column }))
            m_selection.insert({ row, column });
        m_anchor = { row, column };
    } else {
        m_selection = { { row, column } };
        m_anchor = { row, column };
    }
    viewport()->update();
    emit selectionChanged();
}

// Edges are only looked for in the header lines between the button line and the first cell line,
// and right of the row headers. Each edge has a 3-pixel tolerance on both sides. For example, if
// column 0 ends at 80, then x = 78 and x = 82 both give columnAt(81 or 85) = 1, so column 0 is
// reported, and the distance of 2 passes the test.
int PivotGrid::resizeEdgeAt(const QPoint& pos) const
{
    const Geometry g = metrics();
    if (pos.y() < g.bar + g.line || pos.y() >= g.top || pos.x() < g.left)
        return -1;
    const int x = pos.x() - g.left + horizontalScrollBar()->value();
    const int column = columnAt(x + 3) - 1;
    if (column < 0 || column >= m_engine.columnCount() || std::abs(columnX(column + 1) - x) > 3)
        return -1;
    return column;
}

// A resize edge takes priority over everything else. A press on a field button only records the
// field, because release decides between a click and a drag. An expand box toggles at once. A
// press on a cell selects it and starts a selection drag.
void PivotGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_resizing = resizeEdgeAt(event->position().toPoint());
    if (m_resizing >= 0) {
        // Storing the press x minus the current width lets a move compute the new width as x minus
        // m_resizeFrom. For example, a press at 300 on a column 80 wide gives 220, and moving to
        // 330 makes the column 110 wide.
        m_resizeFrom = event->position().toPoint().x() - columnWidth(m_resizing);
        return;
    }
    const Hit hit = hitTest(event->position().toPoint());
    switch (hit.kind) {
    case HitKind::FieldButton:
    case HitKind::FilterArrow:
        m_pressedField = hit.field;
        m_pressPos = event->position().toPoint();
        break;
    case HitKind::ExpandBox:
        setExpanded(hit.axis, hit.node, !m_engine.tree(hit.axis).node(hit.node).expanded);
        break;
    case HitKind::Cell:
        clickCell(hit.row, hit.column, event->modifiers());
        m_dragCell = { hit.row, hit.column };
        // Only Ctrl is kept, because each move adds Shift. A Ctrl drag therefore extends the
        // existing selection, while a plain drag replaces it.
        m_dragModifiers = event->modifiers() & Qt::ControlModifier;
        break;
    default:
        break;
    }
}

void PivotGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_resizing >= 0 && (event->buttons() & Qt::LeftButton)) {
        setColumnWidth(m_resizing, at.x() - m_resizeFrom);
        return;
    }
    // With no button held, the cursor shows the split shape over resize edges.
    if (!(event->buttons() & Qt::LeftButton)) {
        if (resizeEdgeAt(at) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
    }
    if (m_dragCell.first >= 0 && (event->buttons() & Qt::LeftButton)) {
        // Dragging over the cells selects the rectangle from the pressed cell, as Shift does.
        const Hit hit = hitTest(event->position().toPoint());
        // The code acts only when the drag enters a different cell, so moving within one cell does
        // not emit selectionChanged again.
        if (hit.kind == HitKind::Cell && std::pair(hit.row, hit.column) != m_dragCell) {
            m_dragCell = { hit.row, hit.column };
            clickCell(hit.row, hit.column, m_dragModifiers | Qt::ShiftModifier);
        }
        return;
    }
    if (m_pressedField < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    // Until the pointer has moved startDragDistance in Manhattan length, the press still counts as
    // a click.
    if (!m_dragging && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging) {
        m_dragPos = pos;
        viewport()->update();
    }
}

void PivotGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Every press state is cleared before any early return. A release of any button therefore ends
    // a resize, a selection drag or a field press.
    const int field = m_pressedField;
    const bool dragged = m_dragging;
    m_dragCell = { -1, -1 };
    m_resizing = -1;
    m_pressedField = -1;
    m_dragging = false;
    if (field < 0 || event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (dragged) {
        dropField(field, pos);
        viewport()->update();
        return;
    }
    const Hit hit = hitTest(pos);
    // A click counts only if it is released on the same field's button. Moving off the button by
    // less than the drag distance cancels it.
    if (hit.field != field)
        return;
    // Only row and column fields sort. A plain click on a data or filter button does nothing.
    if (hit.kind == HitKind::FilterArrow)
        openFilterPopup(field);
    else if (hit.area == PivotArea::Row || hit.area == PivotArea::Column)
        toggleFieldSort(field);
}

// A drop on the row or column headers sends the field to that area. Its position is the number of
// other buttons in the target area whose centre lies left of the drop point. For example, with
// button centres at 40, 120 and 200, a drop at x = 150 gives position 2.
void PivotGrid::dropField(int field, const QPoint& pos)
{
    const Hit hit = hitTest(pos);
    PivotArea area;
    switch (hit.kind) {
    case HitKind::FieldButton:
    case HitKind::FilterArrow:
    case HitKind::Area:
        area = hit.area;
        break;
    case HitKind::RowHeader:
        area = PivotArea::Row;
        break;
    case HitKind::ColumnHeader:
        area = PivotArea::Column;
        break;
    default:
        return; // dropped outside the areas: nothing changes
    }
    int position = 0;
    for (const Button& b : buttons())
        if (b.area == area && b.field != field && b.rect.center().x() < pos.x())
            ++position;
    moveField(field, area, position);
}

void PivotGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Hit hit = hitTest(event->position().toPoint());
    if (event->button() == Qt::LeftButton && hit.kind == HitKind::Cell)
        emit cellDoubleClicked(hit.row, hit.column);
}

// Tooltips are built from the hit under the pointer. A cell shows its row label, column label and
// full text, which recovers numbers that are elided when painted. Returning true for every ToolTip
// event keeps the base class from showing its own tooltip.
bool PivotGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = hitTest(help->pos());
        QString text;
        if (hit.kind == HitKind::Cell)
            text = PivotChartData::rowLabel(m_engine, hit.row) + QStringLiteral(" / ")
                + PivotChartData::columnLabel(m_engine, hit.column) + QStringLiteral(": ")
                + m_engine.cellText(hit.row, hit.column);
        else if (hit.node >= 0)
            text = m_engine.nodeText(hit.axis, hit.node);
        else if (hit.kind == HitKind::FieldButton || hit.kind == HitKind::FilterArrow)
            text = pivotLayout().fields[hit.field].displayCaption();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace corvel

namespace corvel {

void PivotGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu event arrives in the scroll area's coordinates, while hitTest works in viewport
    // coordinates.
    const QPoint pos = viewport()->mapFrom(this, event->pos());
    const Hit hit = hitTest(pos);
    const GridTexts texts;
    QMenu menu(this);
    if (hit.kind == HitKind::FieldButton || hit.kind == HitKind::FilterArrow) {
        const int field = hit.field;
        menu.addAction(
            QStringLiteral("Ocultar campo"), this, [this, field] { setFieldVisible(field, false); });
    } else if (hit.kind == HitKind::Area) {
        // Hidden fields come back in the area clicked.
        QMenu* show = menu.addMenu(QStringLiteral("Mostrar campo"));
        const PivotLayout& l = pivotLayout();
        const PivotArea area = hit.area;
        // The insert position is read when the action fires, so the field lands at the end of the
        // area as it is then.
        for (int f = 0; f < l.fields.size(); ++f)
            if (!l.fields[f].visible)
                show->addAction(l.fields[f].displayCaption(), this,
                    [this, f, area] { moveField(f, area, int(pivotLayout().fieldsInArea(area).size())); });
        // The submenu stays in the menu but is disabled when no field is hidden.
        show->setEnabled(!show->isEmpty());
    }
    // Expand all and collapse all are offered wherever the menu opens.
    menu.addAction(texts.expandAll, this, &PivotGrid::expandAll);
    menu.addAction(texts.collapseAll, this, &PivotGrid::collapseAll);
    menu.exec(event->globalPos());
}

} // namespace corvel
