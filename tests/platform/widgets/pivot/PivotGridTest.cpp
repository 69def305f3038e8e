/*
 * Tests PivotGrid, the painted pivot table, through hit tests and mouse events sent to its
 * viewport, and PivotChart, which charts the grid's selected cells. Shown builds and shows a grid
 * over the fixture sales with the fixture layout. sendMouse delivers a single press, move or
 * release at an exact point, so clicks and drags can be built step by step. The tests read back
 * the engine's rows and columns, the layout the grid writes, and the signals it emits.
 */
#include "../../pivot/PivotFixture.h"

#include "platform/widgets/PivotChart.h"
#include "platform/widgets/PivotGrid.h"

#include <QApplication>
#include <QBarSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QMouseEvent>
#include <QPieSeries>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace corvel;
using namespace corvel::test;

namespace {

struct Shown {
    // Declared before grid, so the table is destroyed after the grid that reads it.
    std::unique_ptr<MemTable> table = pivotSales();
    PivotGrid grid;
    Shown()
    {
        grid.resize(900, 500);
        grid.setTable(table.get(), salesLayout());
        grid.show();
    }
    QWidget* viewport() { return grid.viewport(); }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move names no button of its own, while press and release name the left one; buttons gives
    // what is held after the event.
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

TEST(PivotGrid, PaintsAndHitTestsCellsAndHeaders)
{
    Shown s;
    EXPECT_FALSE(s.grid.grab().isNull());
    // The row of Ana, which the header check below places under Norte.
    const int north = rowOf(s.grid.engine(), "Ana", 1);
    const QRect cell = s.grid.cellRect(north, 1);
    PivotGrid::Hit hit = s.grid.hitTest(cell.center());
    EXPECT_EQ(hit.kind, PivotGrid::HitKind::Cell);
    EXPECT_EQ(hit.row, north);
    EXPECT_EQ(hit.column, 1);

    // Left of the cell, in the first header level: the region the line belongs to.
    hit = s.grid.hitTest(QPoint(30, cell.center().y()));
    EXPECT_EQ(hit.kind, PivotGrid::HitKind::RowHeader);
    ASSERT_GE(hit.node, 0);
    EXPECT_EQ(s.grid.engine().nodeText(PivotAxis::Rows, hit.node), "Norte");

    const QRect button = s.grid.fieldButtonRect(3); // Region, first row field
    // A quarter of the width left of centre, keeping the point off the filter arrow at the
    // button's right end.
    hit = s.grid.hitTest(button.center() - QPoint(button.width() / 4, 0));
    EXPECT_EQ(hit.kind, PivotGrid::HitKind::FieldButton);
    EXPECT_EQ(hit.field, 3);
    EXPECT_EQ(hit.area, PivotArea::Row);
}

TEST(PivotGrid, ExpandBoxCollapsesAValue)
{
    Shown s;
    QSignalSpy changed(&s.grid, &PivotGrid::pivotLayoutChanged);
    const int before = s.grid.engine().rowCount();
    // The expand box of Norte sits at the left edge of its header cell.
    const QRect cell = s.grid.cellRect(rowOf(s.grid.engine(), "Ana", 1), 0);
    // A point a few pixels inside the header cell's top-left corner, where the expand box is
    // drawn.
    const QPoint box(6 + 2, cell.top() + 6);
    const PivotGrid::Hit hit = s.grid.hitTest(box);
    ASSERT_EQ(hit.kind, PivotGrid::HitKind::ExpandBox);
    sendMouse(s.viewport(), QEvent::MouseButtonPress, box, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, box, Qt::NoButton);
    EXPECT_EQ(s.grid.engine().rowCount(), before - 2); // Ana, Beto and the total become one line
    EXPECT_EQ(changed.count(), 1);
    // The collapse is kept in the layout by the path of header values, which here is just Norte.
    EXPECT_EQ(s.grid.pivotLayout().toggledRows, std::set<QStringList>({ QStringList { "Norte" } }));
}

TEST(PivotGrid, DoubleClickOnDataCellsOnly)
{
    Shown s;
    QSignalSpy spy(&s.grid, &PivotGrid::cellDoubleClicked);
    const QRect cell = s.grid.cellRect(2, 1);
    // A double-click on data cell (2, 1) emits that row and column; the double-clicks on a row
    // header and a field button that follow emit nothing.
    QTest::mouseDClick(s.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    QTest::mouseDClick(s.viewport(), Qt::LeftButton, {}, QPoint(20, cell.center().y())); // a row header
    QTest::mouseDClick(s.viewport(), Qt::LeftButton, {}, s.grid.fieldButtonRect(2).center());
    EXPECT_EQ(spy.count(), 1);
}

TEST(PivotGrid, FieldButtonsSortAndDragBetweenAreas)
{
    Shown s;
    const QRect year = s.grid.fieldButtonRect(2);
    // Near the button's left end, on its caption.
    const QPoint onCaption = year.topLeft() + QPoint(8, year.height() / 2);
    sendMouse(s.viewport(), QEvent::MouseButtonPress, onCaption, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, onCaption, Qt::NoButton);
    // A click without a drag sorts the year descending, so the first column line becomes 2024.
    EXPECT_EQ(s.grid.pivotLayout().fields[2].sortOrder, PivotSortOrder::Descending);
    EXPECT_EQ(s.grid.engine().lineText(PivotAxis::Columns, 0), "2024");

    // Drag the year onto the row area, behind both row fields.
    const QRect rowArea = s.grid.areaRect(PivotArea::Row);
    const QPoint target(rowArea.right() - 2, rowArea.center().y());
    sendMouse(s.viewport(), QEvent::MouseButtonPress, onCaption, Qt::LeftButton);
    // Moves away from the press first and then onto the target, so the drag is already under way
    // when it reaches the row area.
    sendMouse(s.viewport(), QEvent::MouseMove, onCaption + QPoint(30, 30), Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseMove, target, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, target, Qt::NoButton);
    const PivotLayout& l = s.grid.pivotLayout();
    EXPECT_EQ(l.fields[2].area, PivotArea::Row);
    // The year is appended after both row fields, 3 and 1, and with no column fields left the
    // engine has a single column.
    EXPECT_EQ(l.fieldsInArea(PivotArea::Row), QVector<int>({ 3, 1, 2 }));
    EXPECT_EQ(s.grid.engine().columnCount(), 1);

    // Dropped on the cells: nothing changes.
    const QRect region = s.grid.fieldButtonRect(3);
    const QPoint from = region.topLeft() + QPoint(8, region.height() / 2);
    const QPoint cells = s.grid.cellRect(1, 0).center();
    sendMouse(s.viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseMove, cells, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, cells, Qt::NoButton);
    // Region is still in the row area after the drop on the cells.
    EXPECT_EQ(s.grid.pivotLayout().fields[3].area, PivotArea::Row);
}

TEST(PivotGrid, SelectionWithModifiersFeedsTheChart)
{
    Shown s;
    PivotChart chart;
    chart.setGrid(&s.grid);
    // No cells are selected yet, so the chart has no series.
    EXPECT_TRUE(chart.data().series.isEmpty());

    const int northAna = rowOf(s.grid.engine(), "Ana", 1);
    QTest::mouseClick(s.viewport(), Qt::LeftButton, {}, s.grid.cellRect(northAna, 0).center());
    // A click and then a shift-click select the 2 by 2 block of Ana's line and the next one, 4
    // cells. The ctrl-click then toggles one of them out, leaving 3.
    QTest::mouseClick(
        s.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.grid.cellRect(northAna + 1, 1).center());
    EXPECT_EQ(s.grid.selectedCells().size(), 4u);
    QTest::mouseClick(
        s.viewport(), Qt::LeftButton, Qt::ControlModifier, s.grid.cellRect(northAna + 1, 1).center());
    EXPECT_EQ(s.grid.selectedCells().size(), 3u);

    // By default the categories are the column lines, and each selected row becomes one series.
    EXPECT_EQ(chart.data().categories, QStringList({ "2023", "2024" }));
    ASSERT_EQ(chart.data().series.size(), 2);
    EXPECT_EQ(chart.data().series[0].name, "Norte - Ana");
    auto* bars = qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), 2);

    chart.setDiagram(PivotChart::Diagram::Pie);
    EXPECT_EQ(chart.diagramName(), "Sectores");
    auto* pie = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->count(), 2);
    // Bars put every row in one series; lines and areas take one series per row.
    const std::pair<PivotChart::Diagram, int> diagrams[] = { { PivotChart::Diagram::Bar, 1 },
        { PivotChart::Diagram::Line, 2 }, { PivotChart::Diagram::Area, 2 } };
    for (const auto& [d, series] : diagrams) {
        chart.setDiagram(d);
        EXPECT_EQ(PivotChart::diagramFromName(chart.diagramName()), d);
        EXPECT_EQ(chart.chart()->series().size(), series);
    }
    // Any unknown name falls back to Column.
    EXPECT_EQ(PivotChart::diagramFromName("otro"), PivotChart::Diagram::Column);

    chart.setCategoriesFromColumns(false);
    // With rows as categories, each selected line becomes a category named by its header path.
    EXPECT_EQ(chart.data().categories, QStringList({ "Norte - Ana", "Norte - Beto" }));
    // A new layout clears the selection, and the chart with it.
    s.grid.setPivotLayout(salesLayout());
    EXPECT_TRUE(chart.data().series.isEmpty());
}

TEST(PivotGrid, DraggingOverCellsSelectsThemAndTheChartLabelsValuesInTheFieldFormat)
{
    Shown s;
    PivotLayout layout = salesLayout();
    // Two decimals, so that the chart's value labels can be checked for them.
    layout.fields[0].displayFormat = QStringLiteral("#,0.00");
    s.grid.setPivotLayout(layout);
    PivotChart chart;
    chart.setGrid(&s.grid);
    const int northAna = rowOf(s.grid.engine(), "Ana", 1);
    const QPoint from = s.grid.cellRect(northAna, 0).center();
    const QPoint to = s.grid.cellRect(northAna + 1, 1).center();
    sendMouse(s.viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A move through the midpoint before the move to the end cell, so the drag passes over the
    // cells between.
    sendMouse(s.viewport(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(s.grid.selectedCells().size(), 4u);
    ASSERT_EQ(chart.data().series.size(), 2);

    for (const auto d : { PivotChart::Diagram::Column, PivotChart::Diagram::Line }) {
        chart.setDiagram(d);
        QStringList labels;
        for (QAbstractAxis* axis : chart.chart()->axes())
            if (auto* values = qobject_cast<QCategoryAxis*>(axis))
                labels = values->categoriesLabels();
        ASSERT_GE(labels.size(), 2);
        // The decimal mark is a dot or a comma depending on the locale in force.
        for (const QString& label : labels)
            EXPECT_TRUE(label.endsWith(QStringLiteral(".00")) || label.endsWith(QStringLiteral(",00")))
                << label.toStdString();
    }
}

TEST(PivotGrid, ColumnsFitTheirWidestValueAndTheUserResizesThemFromTheHeader)
{
    MemTable table;
    table.addField(QStringLiteral("Region"), FieldKind::Text, 20);
    table.addField(QStringLiteral("Anio"), FieldKind::Int32);
    table.addField(QStringLiteral("Monto"), FieldKind::Double);
    table.open();
    // The two 2023 amounts sum to 6315474000, and that total formatted with #,0.00 is the widest
    // text.
    for (const auto& [region, year, amount] : { std::tuple { "Norte", 2023, 3157737000.0 },
             { "Sur", 2023, 3157737000.0 }, { "Sur", 2024, 12.5 } }) {
        const int r = table.appendRow();
        table.setValue(r, 1, QString::fromLatin1(region));
        table.setValue(r, 2, year);
        table.setValue(r, 3, amount);
    }
    PivotLayout layout;
    layout.fields = { pivotField(QStringLiteral("Monto"), PivotArea::Data, 0),
        pivotField(QStringLiteral("Region"), PivotArea::Row, 0),
        pivotField(QStringLiteral("Anio"), PivotArea::Column, 0) };
    layout.fields[0].displayFormat = QStringLiteral("#,0.00");
    PivotGrid grid;
    grid.resize(900, 400);
    grid.setTable(&table, layout);
    grid.show();
    const PivotEngine& e = grid.engine();
    // The last row is the grand total.
    const int total = e.rowCount() - 1;
    const QString widest = e.cellText(total, 0);
    ASSERT_EQ(widest.size(), 16) << widest.toStdString(); // 6,315,474,000.00
    const QFontMetrics fm(grid.font());
    for (int c = 0; c < e.columnCount(); ++c)
        for (int r = 0; r < e.rowCount(); ++r)
            EXPECT_GE(grid.cellRect(r, c).width() - 8, fm.horizontalAdvance(e.cellText(r, c)))
                << e.cellText(r, c).toStdString();
    // Column 1 is 2024, which holds only 12.5, so it stays narrower than column 0.
    EXPECT_LT(grid.columnWidth(1), grid.columnWidth(0)) << "a column of small values stays narrow";

    // Dragging the right edge of the first column's header widens it and moves the next one.
    const QRect first = grid.cellRect(0, 0);
    // One pixel right of the first column and 5 pixels above the cells, in the column header.
    const QPoint edge(first.right() + 1, grid.cellRect(0, 0).top() - 5);
    const int before = grid.columnWidth(0);
    sendMouse(grid.viewport(), QEvent::MouseButtonPress, edge, Qt::LeftButton);
    sendMouse(grid.viewport(), QEvent::MouseMove, edge + QPoint(40, 0), Qt::LeftButton);
    sendMouse(grid.viewport(), QEvent::MouseButtonRelease, edge + QPoint(40, 0), Qt::NoButton);
    // Widened by exactly the 40 pixels dragged. Column 1 starts right after it, and hit tests
    // follow the new edge.
    EXPECT_EQ(grid.columnWidth(0), before + 40);
    EXPECT_EQ(grid.cellRect(0, 1).left(), grid.cellRect(0, 0).right() + 1);
    EXPECT_EQ(grid.hitTest(grid.cellRect(0, 1).center()).column, 1);
}

TEST(PivotGrid, FieldFilterFromTheGrid)
{
    Shown s;
    QSignalSpy changed(&s.grid, &PivotGrid::pivotLayoutChanged);
    // Hides Sur in Region (field 3): one layout change, no Sur total row, and the button shows a
    // filter arrow at its right end.
    s.grid.setFieldFilter(3, { "Sur" });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rowOf(s.grid.engine(), "Total Sur"), -1);
    const QRect button = s.grid.fieldButtonRect(3);
    EXPECT_EQ(s.grid.hitTest(QPoint(button.right() - 3, button.center().y())).kind,
        PivotGrid::HitKind::FilterArrow);
    // The grid still paints with a filter set.
    EXPECT_FALSE(s.grid.grab().isNull());
}

} // namespace

namespace {

TEST(PivotGrid, HideShowCollapseAndExpandFields)
{
    Shown s;
    QSignalSpy changed(&s.grid, &PivotGrid::pivotLayoutChanged);
    s.grid.setFieldVisible(1, false); // Vendedor leaves the rows
    // The rows are the top line, the two regions and the grand total.
    EXPECT_EQ(rowTexts(s.grid.engine()), QStringList({ "", "Norte", "Sur", "Total general" }));
    // A hidden field has no button.
    EXPECT_TRUE(s.grid.fieldButtonRect(1).isNull());
    s.grid.setFieldVisible(4, true); // the hidden date comes back in its own area, last
    EXPECT_EQ(s.grid.pivotLayout().fieldsInArea(PivotArea::Filter), QVector<int>({ 4 }));
    EXPECT_FALSE(s.grid.fieldButtonRect(4).isNull());
    s.grid.setFieldVisible(1, true);
    // Collapsing all brings each region back to a single line.
    s.grid.collapseAll();
    EXPECT_EQ(rowTexts(s.grid.engine()), QStringList({ "", "Norte", "Sur", "Total general" }));
    s.grid.expandAll();
    EXPECT_EQ(s.grid.engine().rowCount(), 9);
    // Five calls, each one layout change.
    EXPECT_EQ(changed.count(), 5);
}

} // namespace
