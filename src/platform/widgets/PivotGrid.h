#pragma once

#include "platform/pivot/PivotEngine.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace corvel {

class MemTable;

// The pivot grid: draws a PivotEngine and turns the user's actions into layout changes.
// Field buttons sit in four areas (filter bar on top; data and column buttons on the first
// header line; row buttons above the row headers) and can be dragged between them; a click
// on a row or column field button flips its sort order, its arrow opens the value filter;
// header values carry expand/collapse boxes. Cells can be selected (click, Ctrl, Shift, drag);
// a double click on a data cell asks for the drill-down. The context menu hides a field,
// shows a hidden one in the area clicked, and expands or collapses every value. Painted, not built of item
// views, so nested header spans cost nothing and only visible lines are drawn.
class PivotGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class HitKind { None, FieldButton, FilterArrow, ExpandBox, RowHeader, ColumnHeader, Cell, Area };
    struct Hit {
        HitKind kind = HitKind::None;
        int field = -1; // layout field of a button
        PivotArea area = PivotArea::Filter; // area of a button or of an empty area
        PivotAxis axis = PivotAxis::Rows;
        int node = -1; // header node
        int row = -1; // grid cell, or the line of a row header
        int column = -1; // grid cell, or the grid column of a column header
    };

    explicit PivotGrid(QWidget* parent = nullptr);

    // `table` is not owned and must outlive the grid (or be replaced first).
    void setTable(const MemTable* table, const PivotLayout& layout);
    void setPivotLayout(const PivotLayout& layout);
    const PivotLayout& pivotLayout() const { return m_engine.layout(); }
    // The table's rows changed.
    void refresh();
    const PivotEngine& engine() const { return m_engine; }

    // The user's actions, also callable directly.
    void moveField(int field, PivotArea area, int position);
    void toggleFieldSort(int field);
    void setFieldFilter(int field, const QStringList& hiddenValues);
    void setExpanded(PivotAxis axis, int node, bool expanded);
    void openFilterPopup(int field);
    void setFieldVisible(int field, bool visible);
    void collapseAll();
    void expandAll();

    // Grid columns fit their widest value; the user resizes one by dragging its header's edge.
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);

    std::vector<std::pair<int, int>> selectedCells() const;
    void setSelectedCells(const std::vector<std::pair<int, int>>& cells);

    // Geometry in viewport coordinates.
    Hit hitTest(const QPoint& pos) const;
    QRect cellRect(int row, int column) const;
    QRect fieldButtonRect(int field) const;
    QRect areaRect(PivotArea area) const;

signals:
    void pivotLayoutChanged();
    void selectionChanged();
    void cellDoubleClicked(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Geometry {
        int line = 0; // height of a line
        int level = 0; // width of a row header level
        int cell = 0; // narrowest grid column
        int bar = 0; // height of the filter bar
        int rowLevels = 1;
        int columnRows = 1; // header lines above the cells, button line included
        int left = 0; // width of the row headers
        int top = 0; // y of the first cell line
    };
    struct Button {
        QRect rect;
        int field = -1;
        PivotArea area = PivotArea::Filter;
    };

    Geometry metrics() const;
    std::vector<Button> buttons() const;
    void applyLayout(const PivotLayout& layout);
    void fitColumns();
    // x of a grid column's left edge from the cells' left edge; columnCount() gives the right end.
    int columnX(int column) const
    {
        return m_columnX[std::size_t(std::clamp(column, 0, int(m_columnX.size()) - 1))];
    }
    // Grid column at x from the cells' left edge; columnCount() past the last one.
    int columnAt(int x) const;
    // Grid column whose right edge in the column headers is under `pos`, -1 when none.
    int resizeEdgeAt(const QPoint& pos) const;
    void updateScrollBars();
    void paintButtons(QPainter& p) const;
    void paintRowHeaders(QPainter& p, const Geometry& g) const;
    void paintColumnHeaders(QPainter& p, const Geometry& g) const;
    void paintCells(QPainter& p, const Geometry& g) const;
    void paintHeaderCell(QPainter& p, const QRect& r, const QString& text, int expandState) const;
    QRect nodeRect(PivotAxis axis, int node, const Geometry& g) const;
    static QRect expandBox(const QRect& headerRect);
    Hit headerHit(PivotAxis axis, const QPoint& pos, const Geometry& g) const;
    void dropField(int field, const QPoint& pos);
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers);

    PivotEngine m_engine;
    std::set<std::pair<int, int>> m_selection;
    std::pair<int, int> m_anchor { -1, -1 };
    std::pair<int, int> m_dragCell { -1, -1 }; // cell under a selecting drag
    Qt::KeyboardModifiers m_dragModifiers;
    int m_pressedField = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
    QPoint m_dragPos;
    std::vector<int> m_columnX { 0 };
    std::map<int, int> m_userWidths; // grid column -> width the user gave it
    int m_resizing = -1;
    int m_resizeFrom = 0; // x where the resize started, minus the column's width then
};

} // namespace corvel
