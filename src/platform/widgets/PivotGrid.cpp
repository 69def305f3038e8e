/*
 * Paints a pivot table in a scroll area over the grid's engine. Layout changes copy the current
 * PivotLayout, change it and pass it to applyLayout. That path clears the selection, refits the
 * columns, updates the scroll bars, repaints and emits signals. metrics() recomputes sizes from
 * the font and the engine's fields on every call. Column edges are cached in m_columnX as running
 * sums, and widths set by the user stay in m_userWidths until the column count or font changes.
 */
#include "platform/widgets/PivotGrid.h"

#include "platform/model/GridTexts.h"
#include "platform/pivot/PivotChartData.h"
#include "platform/widgets/GridFilterPopup.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace corvel {

namespace {
// Each field button is widened by two of these.
constexpr int ArrowWidth = 14;
} // namespace

PivotGrid::PivotGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    m_engine.setTable(nullptr, {});
}

void PivotGrid::setTable(const MemTable* table, const PivotLayout& layout)
{
    m_engine.setTable(table, layout);
    // Old row and column indices may not exist in the new result, so the selection is cleared.
    m_selection.clear();
    fitColumns();
    updateScrollBars();
    viewport()->update();
    emit selectionChanged();
}

void PivotGrid::setPivotLayout(const PivotLayout& layout)
{
    m_engine.setLayout(layout);
    m_selection.clear();
    fitColumns();
    updateScrollBars();
    viewport()->update();
    emit selectionChanged();
}

void PivotGrid::refresh()
{
    m_engine.refresh();
    m_selection.clear();
    fitColumns();
    updateScrollBars();
    viewport()->update();
    emit selectionChanged();
}

void PivotGrid::applyLayout(const PivotLayout& layout)
{
    setPivotLayout(layout);
    // pivotLayoutChanged follows the selectionChanged emitted by setPivotLayout; listeners on both
    // are notified twice.
    emit pivotLayoutChanged();
}

void PivotGrid::moveField(int field, PivotArea area, int position)
{
    PivotLayout l = pivotLayout();
    l.moveField(field, area, position);
    applyLayout(l);
}

void PivotGrid::toggleFieldSort(int field)
{
    PivotLayout l = pivotLayout();
    if (field < 0 || field >= l.fields.size())
        return;
    PivotSortOrder& order = l.fields[field].sortOrder;
    // Any order other than Descending becomes Descending; Descending becomes Ascending.
    order = order == PivotSortOrder::Descending ? PivotSortOrder::Ascending : PivotSortOrder::Descending;
    applyLayout(l);
}

void PivotGrid::setFieldFilter(int field, const QStringList& hiddenValues)
{
    PivotLayout l = pivotLayout();
    if (field < 0 || field >= l.fields.size())
        return;
    l.fields[field].filterValues = hiddenValues;
    // filterShowsOnly false makes the list one of values to hide.
    l.fields[field].filterShowsOnly = false;
    applyLayout(l);
}

void PivotGrid::setExpanded(PivotAxis axis, int node, bool expanded)
{
    m_engine.setNodeExpanded(axis, node, expanded);
    m_selection.clear();
    fitColumns();
    updateScrollBars();
    viewport()->update();
    emit selectionChanged();
    emit pivotLayoutChanged();
}

void PivotGrid::setFieldVisible(int field, bool visible)
{
    PivotLayout l = pivotLayout();
    if (field < 0 || field >= l.fields.size() || l.fields[field].visible == visible)
        return;
    if (visible) {
        // Showing appends the field at the end of its area. Hiding only clears its visible flag.
        // For a row or column field it also clears that axis' expand toggles.
        l.moveField(field, l.fields[field].area, int(l.fieldsInArea(l.fields[field].area).size()));
    } else {
        l.fields[field].visible = false;
        if (l.fields[field].area == PivotArea::Row)
            l.toggledRows.clear();
        if (l.fields[field].area == PivotArea::Column)
            l.toggledColumns.clear();
    }
    applyLayout(l);
}

void PivotGrid::collapseAll()
{
    PivotLayout l = pivotLayout();
    l.collapseAll();
    applyLayout(l);
}

void PivotGrid::expandAll()
{
    PivotLayout l = pivotLayout();
    l.expandAll();
    applyLayout(l);
}

void PivotGrid::openFilterPopup(int field)
{
    const QStringList values = m_engine.distinctValues(field);
    const PivotField& f = pivotLayout().fields[field];
    QStringList shown;
    for (const QString& v : values)
        if (f.filterValues.contains(v) == f.filterShowsOnly)
            shown.append(v);
    GridFilterPopup popup(
        values, m_engine.distinctValues(field, ValueLocale::user()), shown, GridTexts {}, this);
    popup.setWindowTitle(f.displayCaption());
    if (popup.exec() != QDialog::Accepted)
        return;
    const QStringList ticked = popup.tickedValues();
    // The result is always stored as a hide list of every unticked value, whatever the previous
    // mode.
    QStringList hidden;
    for (const QString& v : values)
        if (!ticked.contains(v))
            hidden.append(v);
    setFieldFilter(field, hidden);
}

std::vector<std::pair<int, int>> PivotGrid::selectedCells() const
{
    return { m_selection.begin(), m_selection.end() };
}

void PivotGrid::setSelectedCells(const std::vector<std::pair<int, int>>& cells)
{
    m_selection.clear();
    // Cells outside the current row and column counts are dropped.
    for (const auto& c : cells)
        if (c.first >= 0 && c.first < m_engine.rowCount() && c.second >= 0
            && c.second < m_engine.columnCount())
            m_selection.insert(c);
    viewport()->update();
    emit selectionChanged();
}

PivotGrid::Geometry PivotGrid::metrics() const
{
    const QFontMetrics fm(font());
    Geometry g;
    // A font 16 pixels high gives a line of 24 and a bar of 30. A row level is ten 'M' widths plus
    // 16, and the default cell six '0' widths plus 12.
    g.line = fm.height() + 8;
    g.level = fm.horizontalAdvance(QLatin1Char('M')) * 10 + 16;
    g.cell = fm.horizontalAdvance(QLatin1Char('0')) * 6 + 12;
    g.bar = g.line + 6;
    g.rowLevels = std::max(1, int(m_engine.axisFields(PivotAxis::Rows).size()));
    const int columnLevels = std::max(1, int(m_engine.axisFields(PivotAxis::Columns).size()));
    // One row, plus one per column field (at least one), plus one for data captions when there is
    // more than one data field. Two column fields and two data fields give 4 rows, so top is bar
    // plus 4 lines.
    g.columnRows = 1 + columnLevels + (m_engine.dataFields().size() > 1 ? 1 : 0);
    g.left = g.rowLevels * g.level;
    g.top = g.bar + g.columnRows * g.line;
    return g;
}

std::vector<PivotGrid::Button> PivotGrid::buttons() const
{
    const Geometry g = metrics();
    const QFontMetrics fm(font());
    const PivotLayout& l = pivotLayout();
    std::vector<Button> out;
    auto row = [&](PivotArea area, int x, int y) {
        for (int f : l.fieldsInArea(area)) {
            // Caption width, plus 16 of padding, plus room for two arrows.
            const int w = fm.horizontalAdvance(l.fields[f].displayCaption()) + 16 + ArrowWidth * 2;
            out.push_back({ QRect(x, y + 2, w, g.line - 4), f, area });
            x += w + 4;
        }
    };
    row(PivotArea::Filter, 4, 3);
    row(PivotArea::Data, 2, g.bar);
    row(PivotArea::Column, g.left + 2, g.bar);
    // Row field buttons sit on the last header row, one level wide each, left to right.
    const int y = g.bar + (g.columnRows - 1) * g.line;
    int level = 0;
    for (int f : l.fieldsInArea(PivotArea::Row))
        out.push_back({ QRect(level++ * g.level + 2, y + 2, g.level - 4, g.line - 4), f, PivotArea::Row });
    return out;
}

QRect PivotGrid::fieldButtonRect(int field) const
{
    for (const Button& b : buttons())
        if (b.field == field)
            return b.rect;
    // The rect is empty when no button shows the field.
    return {};
}

QRect PivotGrid::areaRect(PivotArea area) const
{
    const Geometry g = metrics();
    const int w = viewport()->width();
    switch (area) {
    case PivotArea::Filter:
        return QRect(0, 0, w, g.bar);
    case PivotArea::Data:
        return QRect(0, g.bar, g.left, g.line);
    case PivotArea::Column:
        return QRect(g.left, g.bar, std::max(0, w - g.left), g.line);
    case PivotArea::Row:
        return QRect(0, g.bar + (g.columnRows - 1) * g.line, g.left, g.line);
    }
    return {};
}

QRect PivotGrid::cellRect(int row, int column) const
{
    const Geometry g = metrics();
    // Viewport coordinates: the header offsets minus the scroll positions.
    return QRect(g.left + columnX(column) - horizontalScrollBar()->value(),
        g.top + row * g.line - verticalScrollBar()->value(), columnWidth(column), g.line);
}

void PivotGrid::updateScrollBars()
{
    const Geometry g = metrics();
    // m_columnX must already be filled by fitColumns; its last entry is the total width.
    const int width = m_columnX.back();
    const int height = m_engine.rowCount() * g.line;
    const int visibleW = std::max(0, viewport()->width() - g.left);
    const int visibleH = std::max(0, viewport()->height() - g.top);
    // The range is the content past the visible part: 1000 pixels of columns with 600 visible
    // gives 0 to 400.
    horizontalScrollBar()->setRange(0, std::max(0, width - visibleW));
    horizontalScrollBar()->setPageStep(visibleW);
    horizontalScrollBar()->setSingleStep(g.cell);
    verticalScrollBar()->setRange(0, std::max(0, height - visibleH));
    verticalScrollBar()->setPageStep(visibleH);
    verticalScrollBar()->setSingleStep(g.line);
}

void PivotGrid::fitColumns()
{
    const Geometry g = metrics();
    const QFontMetrics fm(font());
    const int count = m_engine.columnCount();
    // m_columnX holds count plus 1 edges. A different column count means the stored indices name
    // other columns, so user widths are dropped.
    if (count != int(m_columnX.size()) - 1)
        m_userWidths.clear();
    std::vector<int> widths(std::size_t(count), g.cell);
    auto atLeast = [&](int c, const QString& text, int extra) {
        int& w = widths[std::size_t(c)];
        w = std::max(w, fm.horizontalAdvance(text) + extra);
    };
    // Every row up to a bound; past it the first and the last rows (where the totals are) stand
    // for the rest, so that huge cubes open quickly.
    constexpr int Measured = 1000;
    const int rows = m_engine.rowCount();
    // Past row 999 the loop jumps to the larger of 1000 and rows minus 1000. With 5000 rows, rows
    // 0 to 999 and 4000 to 4999 are measured. With 1500 rows every row is measured.
    for (int r = 0; r < rows; r = r + 1 == Measured ? std::max(Measured, rows - Measured) : r + 1)
        for (int c = 0; c < count; ++c)
            atLeast(c, m_engine.cellText(r, c), 12);
    const int lines = m_engine.tree(PivotAxis::Columns).lineCount();
    // Each header line is taken to cover perLine consecutive columns. Its text width is shared
    // evenly, rounded up: 100 pixels over 3 columns asks 34 of each.
    const int perLine = count / std::max(1, lines);
    for (int line = 0; line < lines && perLine > 0; ++line) {
        const int needed = fm.horizontalAdvance(m_engine.lineText(PivotAxis::Columns, line)) + 16 + 12;
        for (int c = line * perLine; c < (line + 1) * perLine; ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], (needed + perLine - 1) / perLine);
    }
    // With several data fields each column also shows its data field's caption, which must fit.
    if (m_engine.dataFields().size() > 1)
        for (int c = 0; c < count; ++c)
            atLeast(c,
                pivotLayout().fields[m_engine.dataFields()[m_engine.dataFieldOfColumn(c)]].displayCaption(),
                12);
    // m_columnX[c] is column c's left edge and the last entry the total width. A user width
    // replaces the fitted one for its column.
    m_columnX.assign(std::size_t(count) + 1, 0);
    for (int c = 0; c < count; ++c) {
        const auto user = m_userWidths.find(c);
        m_columnX[std::size_t(c) + 1] = m_columnX[std::size_t(c)]
            + (user != m_userWidths.end() ? user->second : widths[std::size_t(c)]);
    }
}

int PivotGrid::columnWidth(int column) const
{
    return columnX(column + 1) - columnX(column);
}

void PivotGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_engine.columnCount())
        return;
    // Widths under 8 become 8. For a column 40 wide, asking 3 gives a delta of -32, which shifts
    // every later edge.
    const int delta = std::max(8, width) - columnWidth(column);
    m_userWidths[column] = columnWidth(column) + delta;
    for (std::size_t k = std::size_t(column) + 1; k < m_columnX.size(); ++k)
        m_columnX[k] += delta;
    updateScrollBars();
    viewport()->update();
}

int PivotGrid::columnAt(int x) const
{
    if (x < 0)
        return -1;
    // upper_bound finds the first edge past x, so one less is the column whose span holds x. An x
    // at or past the total width gives the column count.
    return int(std::upper_bound(m_columnX.begin(), m_columnX.end(), x) - m_columnX.begin()) - 1;
}

void PivotGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Fitted widths depend on the font's metrics, so user widths are dropped and the columns
        // refitted.
        m_userWidths.clear();
        fitColumns();
        updateScrollBars();
    }
}

void PivotGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The scroll ranges depend on the viewport size, which is only right once the widget is shown
    // or resized.
    updateScrollBars();
}

void PivotGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

} // namespace corvel
