/*
 * Exercises GroupingGrid on a shown window: header and totals menus, header-click sorting, the
 * column chooser, filters, column moves and resizes, column drops on the grouping box and the
 * rows, and built-in texts. It also covers columns widening for footer totals, group totals and
 * font changes. Most tests build a ShownGrid over the shared sales fixture, act through the grid's
 * menus, header or widgets, and compare its GridState, engine texts and view model with expected
 * counts. Menus made by the grid are held here in unique_ptr, and their actions are found by
 * visible caption and triggered directly.
 */
#include "../../model/GridFixture.h"

#include "platform/model/BuiltInTexts.h"
#include "platform/model/GridColumnMime.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridFooter.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/GroupingBox.h"
#include "platform/widgets/GroupingGrid.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;

namespace {

// Depth-first search of a menu and its submenus for the first action whose text matches exactly,
// or nullptr. Captions are compared as shown, so a changed translation makes the lookup fail
// rather than match another action.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* inner = actionNamed(a->menu(), text))
                return inner;
    }
    return nullptr;
}

// The grid is declared after the table, so it is destroyed first and never outlives the rows it
// points to.
struct ShownGrid {
    std::unique_ptr<MemTable> table = test::salesTable();
    GroupingGrid grid;
    ShownGrid()
    {
        grid.resize(800, 500);
        grid.setTable(table.get());
        grid.show();
        // A failure here is recorded, but the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

TEST(GroupingGrid, GroupsFromTheHeaderMenuAndShowsTheFooterTotal)
{
    ShownGrid g;
    QSignalSpy changed(&g.grid, &GroupingGrid::stateChanged);

    std::unique_ptr<QMenu> header(g.grid.createHeaderMenu(0)); // Ciudad
    QAction* group = actionNamed(header.get(), QStringLiteral("Agrupar Por Este Campo"));
    ASSERT_NE(group, nullptr);
    group->trigger();
    EXPECT_EQ(g.grid.state().columns[0].groupIndex, 0);
    // With groups collapsed, grouping by Ciudad leaves one top-level row per city: 4.
    EXPECT_EQ(g.grid.view()->model()->rowCount(), 4);

    std::unique_ptr<QMenu> totals(g.grid.createTotalsMenu(SummaryPlacement::Footer, 2)); // Monto
    QAction* sum = actionNamed(totals.get(), QStringLiteral("Suma"));
    ASSERT_NE(sum, nullptr);
    sum->trigger();
    // Adding a footer summary turns the footer on.
    EXPECT_TRUE(g.grid.state().footerVisible);
    EXPECT_EQ(g.grid.engine().footerTexts(2), QStringList { QStringLiteral("137.75") });
    // At least one stateChanged for the grouping and one for the summary.
    EXPECT_GE(changed.size(), 2);

    g.grid.expandAll();
    // Expanded, the view holds group rows and their data rows together, 12 in all, and the first
    // row is a group caption of the form field caption plus value.
    EXPECT_EQ(g.grid.view()->model()->rowCount(), 12);
    EXPECT_EQ(g.grid.view()->model()->index(0, 0).data(GridModel::GroupTextRole).toString(),
        QStringLiteral("Ciudad: Angol"));
}

TEST(GroupingGrid, DoubleClickNamesTheTableRowAndTheCurrentRowFollowsTheRecord)
{
    ShownGrid g;
    // sortBy takes the column name (CampoN by position, Campo3 being Monto), not the caption.
    g.grid.sortBy(QStringLiteral("Campo3"), true); // Monto descending: row 2 (100) first
    QSignalSpy opened(&g.grid, &GroupingGrid::rowDoubleClicked);
    // The first view row is double-clicked; the signal reports the table row behind it (2), not
    // view row 0.
    const QRect cell = g.grid.view()->visualRect(g.grid.view()->model()->index(0, 1));
    QTest::mouseDClick(g.grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 2);

    QSignalSpy moved(&g.grid, &GroupingGrid::currentTableRowChanged);
    // The return value tells whether the record could be made current.
    ASSERT_TRUE(g.grid.setCurrentTableRow(4));
    EXPECT_EQ(g.grid.currentTableRow(), 4);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last()[0].toInt(), 4);
    g.grid.sortBy(QStringLiteral("Campo1"), false); // the record stays current across a re-sort
    EXPECT_EQ(g.grid.currentTableRow(), 4);
    g.grid.groupBy(QStringLiteral("Campo1")); // collapsed groups hide every data row
    // Row 4 has no visible line while its group is collapsed, so it cannot become current.
    EXPECT_FALSE(g.grid.setCurrentTableRow(4));
}

TEST(GroupingGrid, HeaderClickSortsAndCopyLeavesCaptionsOut)
{
    ShownGrid g;
    QHeaderView* header = g.grid.view()->header();
    // 10 px into section 2 (Monto), at half the header height.
    const QPoint amount(header->sectionViewportPosition(2) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    ASSERT_EQ(g.grid.state().sort.size(), 1);
    EXPECT_FALSE(g.grid.state().sort[0].descending);
    // A second click on the same column flips it to descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_TRUE(g.grid.state().sort[0].descending);

    g.grid.view()->selectionModel()->select(
        g.grid.view()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Descending by Monto puts MULCHEN's 100 first; each of the six columns gives a tab-ended
    // field, the last, empty-named one giving an empty field, and no caption line comes first.
    EXPECT_EQ(g.grid.selectedText(), QStringLiteral("MULCHEN\t2024\t100\t01/03/2024\t2\t"));
}

TEST(GroupingGrid, ColumnChooserFilterAndFitChangeTheState)
{
    ShownGrid g;
    std::unique_ptr<QMenu> chooser(g.grid.createColumnChooser());
    QAction* code = actionNamed(chooser.get(), QStringLiteral("Codigo"));
    ASSERT_NE(code, nullptr);
    // Triggering the Codigo entry hides that column, taking the view from 6 columns to 5.
    code->trigger();
    EXPECT_FALSE(g.grid.state().columns[4].visible);
    EXPECT_EQ(g.grid.view()->model()->columnCount(), 5);

    g.grid.setColumnFilter(QStringLiteral("Campo1"), { QStringLiteral("MOLINA") });
    EXPECT_EQ(g.grid.view()->model()->rowCount(), 2);
    GridState restored;
    // The filter's text form read back through setFilterText must give an equal filter.
    ASSERT_TRUE(restored.setFilterText(g.grid.state().filterText()));
    EXPECT_EQ(restored.filter, g.grid.state().filter);

    GridState narrow = g.grid.state();
    narrow.columns[0].width = 30;
    // setState applies the stored width straight to the header section.
    g.grid.setState(narrow);
    EXPECT_EQ(g.grid.view()->header()->sectionSize(0), 30);
    g.grid.fitColumnsToContent();
    // Fitting measures the cells, so Ciudad widens past the 30 px it was given.
    EXPECT_GT(g.grid.state().columns[0].width, 30);
}

TEST(GroupingGrid, HeaderMovesAndResizesLandInTheState)
{
    ShownGrid g;
    QHeaderView* header = g.grid.view()->header();
    // After the drag the grid reorders the state's columns and resets the header, so visual and
    // logical indices agree again.
    header->moveSection(0, 2); // Ciudad dragged behind Monto
    QStringList order;
    for (const auto& c : g.grid.state().columns)
        order << c.fieldName;
    EXPECT_EQ(order, (QStringList { "Anio", "Monto", "Ciudad", "Fecha", "Codigo", "" }));
    EXPECT_EQ(header->logicalIndex(2), 2); // the header follows the model again
    EXPECT_EQ(g.grid.view()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ciudad"));

    // Section 1 is Anio after the move; its new width reaches the state at the same index.
    header->resizeSection(1, 150);
    EXPECT_EQ(g.grid.state().columns[1].width, 150);
}

TEST(GroupingGrid, PullingASectionOutOfTheHeaderDragsItsColumn)
{
    ShownGrid g;
    auto* header = qobject_cast<GridHeader*>(g.grid.view()->header());
    ASSERT_NE(header, nullptr);
    QSignalSpy dragged(header, &GridHeader::columnDragStarted);
    const QPoint start(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
    // The move is built by hand so it carries the held left button; it goes 40 px down, out of the
    // header.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(3, 40)),
        header->viewport()->mapToGlobal(QPointF(start + QPoint(3, 40))), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, start + QPoint(3, 40));
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_EQ(dragged[0][0].toString(), QStringLiteral("Campo2"));
    // Pulling out did not end as a click, so no sort was added and no section moved.
    EXPECT_TRUE(g.grid.state().sort.isEmpty()); // the press did not count as a click
    EXPECT_EQ(header->logicalIndex(1), 1);
}

TEST(GroupingGrid, DroppingAColumnOnTheBoxGroupsAtThatLevel)
{
    ShownGrid g;
    auto* box = g.grid.findChild<GroupingBox*>();
    ASSERT_NE(box, nullptr);
    // Each MimeData from GridColumnMime::make belongs to this helper, which frees it once the
    // event is handled.
    auto drop = [](QWidget* target, QMimeData* mime, QPoint pos) {
        QDropEvent event(QPointF(pos), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject*>(target)->event(&event); // straight to the widget: no drag session runs here
        delete mime;
    };
    // Campo2 (Anio) dropped first becomes level 0; Ciudad, dropped at x=1 left of its chip, then
    // takes level 0 and pushes Anio to level 1.
    drop(box, GridColumnMime::make(QStringLiteral("Campo2"), GridColumnMime::Origin::Header), { 5, 5 });
    drop(box, GridColumnMime::make(QStringLiteral("Campo1"), GridColumnMime::Origin::Header),
        { 1, 5 }); // before Anio
    EXPECT_EQ(g.grid.state().groupedColumns().size(), 2);
    ASSERT_EQ(box->chips().size(), 2);
    EXPECT_EQ(box->chips()[0].caption, QStringLiteral("Ciudad"));
    EXPECT_EQ(g.grid.state().columns[1].groupIndex, 1);

    // A chip moved to the right end of the box becomes the last level.
    drop(box, GridColumnMime::make(QStringLiteral("Campo1"), GridColumnMime::Origin::GroupingBox),
        { box->width() - 2, 5 });
    // Moved to the right end, Ciudad becomes level 1 and Anio goes back to level 0.
    EXPECT_EQ(g.grid.state().columns[0].groupIndex, 1);
    EXPECT_EQ(g.grid.state().columns[1].groupIndex, 0);
}

TEST(GroupingGrid, TheRowsTakeOnlyAChipDraggedOutOfTheBox)
{
    ShownGrid g;
    QWidget* rows = g.grid.view()->viewport();
    const struct {
        GridColumnMime::Origin origin;
        bool taken;
    } cases[] = { { GridColumnMime::Origin::GroupingBox, true }, { GridColumnMime::Origin::Header, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.origin));
        std::unique_ptr<QMimeData> mime(GridColumnMime::make(QStringLiteral("Campo1"), c.origin));
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rows, &enter);
        // The rows accept a column only when it comes from the grouping box, at enter and at move
        // alike; a header drag is refused.
        EXPECT_EQ(enter.isAccepted(), c.taken);
        QDragMoveEvent move(QPoint(6, 6), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rows, &move);
        EXPECT_EQ(move.isAccepted(), c.taken);
    }
}

TEST(GroupingGrid, TextsFollowTheBuiltInSetUntilHandedIn)
{
    MemTable empty;
    empty.addField(QStringLiteral("Nombre"), FieldKind::Text);
    empty.open();
    GroupingGrid grid;
    grid.setTable(&empty);
    grid.groupBy(QStringLiteral("Campo1"));
    // Grouping a table with no rows yields no view rows.
    EXPECT_EQ(grid.view()->model()->rowCount(), 0);

    BuiltInTexts& builtIn = BuiltInTexts::current();
    // BuiltInTexts is process-wide, so it is copied here and put back at the end; only EXPECT
    // checks come before the restore, so it runs even when one fails.
    const BuiltInTexts saved = builtIn;
    builtIn.emptyGridText = QStringLiteral("Sin datos");
    builtIn.removeFromGrouping = QStringLiteral("Remover do agrupamento");
    EXPECT_EQ(grid.emptyText(), QStringLiteral("Sin datos"));
    std::unique_ptr<QMenu> header(grid.createHeaderMenu(0)); // a later translation pass takes effect
    EXPECT_NE(actionNamed(header.get(), QStringLiteral("Remover do agrupamento")), nullptr);

    grid.setEmptyText(QString());
    grid.setGroupingHint(QStringLiteral("Arrastre aquí"));
    // An empty text handed to the grid still overrides the built-in one: emptyText returns empty,
    // not Sin datos.
    EXPECT_EQ(grid.emptyText(), QString()); // an empty translation hides the text
    EXPECT_EQ(grid.groupingHint(), QStringLiteral("Arrastre aquí"));
    builtIn = saved;
}

} // namespace

TEST(GroupingGrid, ATotalWiderThanItsCellIsNeverCutFromTheLeft)
{
    ShownGrid g;
    // Sum of Monto shown in the footer of view section 2.
    g.grid.toggleSummary(SummaryPlacement::Footer, QStringLiteral("Campo3"), SummaryKind::Sum);
    const QString total = g.grid.engine().footerTexts(2).value(0);
    ASSERT_FALSE(total.isEmpty());
    auto* footer = g.grid.findChild<GridFooter*>();
    ASSERT_NE(footer, nullptr);
    QHeaderView* header = g.grid.view()->header();
    // 12 px is too narrow for the total, so the footer must clip it.
    header->resizeSection(2, 12);
    // Any x inside section 2 (past the view frame) yields the whole total, which feeds the
    // tooltip.
    EXPECT_EQ(footer->textsAt(header->sectionViewportPosition(2) + g.grid.view()->frameWidth() + 2), total)
        << "the tooltip gives the whole value";

    // A larger font: columns widen to their captions and totals.
    QFont big = g.grid.font();
    big.setPointSize(big.pointSize() * 2);
    g.grid.setFont(big);
    // The columns widen once the new font is laid out.
    const bool laidOut = QTest::qWaitFor(
        [&] {
            return header->sectionSize(2) >= footer->neededWidth(2)
                && header->sectionSize(2) >= static_cast<GridHeader*>(header)->captionWidth(2);
        },
        30000);
    EXPECT_TRUE(laidOut);
    EXPECT_GE(header->sectionSize(2), footer->neededWidth(2));
    EXPECT_GE(header->sectionSize(2), static_cast<GridHeader*>(header)->captionWidth(2));
}

TEST(GroupingGrid, AGroupTotalWiderThanItsStoredColumnWidensItWhenTheGridFirstShows)
{
    MemTable table;
    table.addField(QStringLiteral("Region"), FieldKind::Text, 20);
    table.addField(QStringLiteral("Monto"), FieldKind::Double);
    table.open();
    // The Sur rows sum to 11345678.625, whose #,0.00 text is at least 12 characters, far wider
    // than the 30 px layout.
    for (const auto& [region, amount] :
        { std::pair { "Sur", 5672839.125 }, { "Sur", 5672839.5 }, { "Norte", 4000000.0 } }) {
        const int r = table.appendRow();
        table.setValue(r, 1, QString::fromLatin1(region));
        table.setValue(r, 2, amount);
    }
    GridState state;
    state.columns = GridEngine::columnsFor(table);
    state.columns[0].groupIndex = 0;
    state.columns[1].width = 30; // as a stored layout left it
    state.summaries
        = { { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"), state.columns[1].name } };
    // Group footers show the group Sum below each expanded group.
    state.groupFootersVisible = true;

    GroupingGrid grid;
    grid.resize(800, 500);
    grid.setTable(&table, state);
    grid.expandAll();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* header = grid.view()->header();
    const int section = grid.model()->sectionOf(1);
    const QString total = grid.engine().summaryText(state.summaries[0], 0);
    ASSERT_GE(total.size(), 12) << total.toStdString();
    // The total is measured in the view's font made bold, and the column must grow wider than that
    // text.
    QFont bold = grid.view()->font();
    bold.setBold(true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return header->sectionSize(section) > QFontMetrics(bold).horizontalAdvance(total); }));
    // The widened size is written back to the state.
    EXPECT_EQ(grid.state().columns[1].width, header->sectionSize(section))
        << "the layout keeps the new width";
}

TEST(GroupingGrid, AfterAFontChangeColumnsNarrowerThanTheirRowsWidenToThem)
{
    ShownGrid g;
    QHeaderView* header = g.grid.view()->header();
    const int dateColumn = g.grid.model()->sectionOf(3);
    header->resizeSection(dateColumn, 10);
    // Read back, since the header may not go as narrow as 10 px.
    const int narrowed = header->sectionSize(dateColumn);
    QFont big = g.grid.font();
    big.setPointSize(big.pointSize() + 4);
    g.grid.setFont(big);
    const QString date = g.grid.engine().cellText(0, 3);
    ASSERT_FALSE(date.isEmpty());
    // After the larger font, the date column must grow wider than the first row's date text
    // measured in that font.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return header->sectionSize(dateColumn) > QFontMetrics(big).horizontalAdvance(date); }));
    EXPECT_GT(header->sectionSize(dateColumn), narrowed);
}
