// Fitting columns to their content on results far larger than a screen.

#include "platform/data/MemTable.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/GroupingGrid.h"
#include "support/CountingDelegate.h"

#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::CountingDelegate;

namespace {

constexpr int kRows = 100000;
constexpr int kWideRow = 3; // near the top: on screen when the grid opens
const QString kWideCity = QStringLiteral("Puerto Natales de la Patagonia Austral");
const QString kLastNote = QStringLiteral("la nota de la ultima venta, mucho mas larga que las otras");

// Ciudad, Grupo and Nota; every Nota is short but the last row's, the only one of group "B".
std::unique_ptr<MemTable> manyRows()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("Ciudad"), FieldKind::Text, 60);
    t->addField(QStringLiteral("Grupo"), FieldKind::Text, 1);
    t->addField(QStringLiteral("Nota"), FieldKind::Text, 80);
    t->open();
    t->reserveRows(kRows);
    for (int i = 0; i < kRows; ++i) {
        const int r = t->appendRow();
        const bool last = i == kRows - 1;
        t->setText(r, 1, i == kWideRow ? kWideCity : QStringLiteral("Angol"));
        t->setText(r, 2, last ? QStringLiteral("B") : QStringLiteral("A"));
        t->setText(r, 3, last ? kLastNote : QStringLiteral("n%1").arg(i % 10));
    }
    return t;
}

// The most cells a fit may measure: every shown column over the rows a screen can hold, and
// one row more that the view measures for its row height.
long screenfuls(const GroupingGrid& grid)
{
    const QScreen* screen = grid.screen();
    const int height = screen ? screen->availableGeometry().height() : 2160;
    const int line = grid.view()->fontMetrics().height();
    return long(grid.model()->columnCount()) * (height / line + 3);
}

int textWidth(const GroupingGrid& grid, const QString& text)
{
    return grid.view()->fontMetrics().horizontalAdvance(text);
}

int width(const GroupingGrid& grid, int stateColumn)
{
    return grid.view()->header()->sectionSize(grid.model()->sectionOf(stateColumn));
}

TEST(GroupingGridFit, FittingMeasuresTheRowsOnScreenAndNotTheWholeResult)
{
    const std::unique_ptr<MemTable> table = manyRows();
    struct Case {
        const char* name;
        // Shows `table` in `grid`, a child of `page`, as that road does.
        std::function<void(QWidget& page, GroupingGrid& grid, const MemTable& table)> open;
    };
    const Case cases[] = {
        { "a tab not laid out yet: the viewer hides the grid, swaps the rows and shows it again",
            [](QWidget&, GroupingGrid& grid, const MemTable& rows) {
                grid.hide();
                grid.setTable(nullptr);
                grid.setTable(&rows);
                grid.show();
            } },
        { "a grid whose window never showed",
            [](QWidget&, GroupingGrid& grid, const MemTable& rows) { grid.setTable(&rows); } },
        { "a shown grid of its full size",
            [](QWidget& page, GroupingGrid& grid, const MemTable& rows) {
                page.resize(900, 600);
                grid.resize(900, 600);
                page.show();
                grid.setTable(&rows);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* grid = new GroupingGrid(&page);
        auto* counter = new CountingDelegate(grid->view());
        grid->view()->setItemDelegate(counter);
        c.open(page, *grid, *table);
        counter->measured = 0;
        grid->fitColumnsToContent();
        EXPECT_GT(counter->measured, 0);
        EXPECT_LE(counter->measured, screenfuls(*grid)) << "every row was measured";
        EXPECT_GE(width(*grid, 0), textWidth(*grid, kWideCity)) << "the wide city near the top fits";
        EXPECT_LT(width(*grid, 2), textWidth(*grid, kLastNote)) << "the last row is off screen";
        EXPECT_EQ(grid->state().columns[0].width, width(*grid, 0)) << "the layout keeps the fit";
    }
}

TEST(GroupingGridFit, AWiderRowComingIntoViewWidensItsColumnWhichNeverNarrowsBack)
{
    const std::unique_ptr<MemTable> table = manyRows();
    struct Case {
        const char* name;
        bool grouped;
        Qt::Key reveal; // on the focused grid, brings the last row into view
        Qt::Key away; // takes it out of view again
    };
    const Case cases[] = {
        { "scrolling to the last row", false, Qt::Key_End, Qt::Key_Home },
        { "expanding the group that holds it", true, Qt::Key_Right, Qt::Key_Left },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridState state;
        state.columns = GridEngine::columnsFor(*table);
        if (c.grouped)
            state.columns[1].groupIndex = 0; // groups start collapsed
        GroupingGrid grid;
        grid.resize(900, 500);
        grid.setTable(table.get(), state);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.fitColumnsToContent();
        const int fitted = width(grid, 2);
        ASSERT_LT(fitted, textWidth(grid, kLastNote));

        grid.view()->setFocus();
        if (c.grouped)
            grid.view()->setCurrentIndex(grid.model()->index(1, 0)); // group "B"
        QTest::keyClick(grid.view(), c.reveal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return width(grid, 2) > textWidth(grid, kLastNote); }))
            << "the column did not widen to the row shown";
        const int widened = width(grid, 2);
        EXPECT_EQ(grid.state().columns[2].width, widened) << "the layout keeps the new width";

        QTest::keyClick(grid.view(), c.away);
        QTest::qWait(50);
        EXPECT_EQ(width(grid, 2), widened);
    }
}

TEST(GroupingGridFit, AColumnNarrowedByHandKeepsItsWidthUntilTheUserFitsIt)
{
    const std::unique_ptr<MemTable> table = manyRows();
    GroupingGrid grid;
    grid.resize(900, 500);
    grid.setTable(table.get());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.fitColumnsToContent();
    QHeaderView* header = grid.view()->header();
    const int city = grid.model()->sectionOf(0);
    const int fitted = header->sectionSize(city);

    // The user drags the right edge of "Ciudad" to the left.
    const int edge = header->sectionViewportPosition(city) + fitted - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge - 60, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge - 60, y));
    const int narrowed = header->sectionSize(city);
    ASSERT_LT(narrowed, fitted);

    // Scrolling brings the wide note into view: its column widens, the narrowed one stays.
    grid.view()->setFocus();
    QTest::keyClick(grid.view(), Qt::Key_End);
    EXPECT_TRUE(QTest::qWaitFor([&] { return width(grid, 2) > textWidth(grid, kLastNote); }));
    QTest::keyClick(grid.view(), Qt::Key_Home);
    QTest::qWait(50);
    EXPECT_EQ(header->sectionSize(city), narrowed);

    // A double click on its edge fits it again to the rows on screen; so does the header menu.
    const int narrowEdge = header->sectionViewportPosition(city) + narrowed - 1;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(narrowEdge, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(narrowEdge, y));
    EXPECT_GE(header->sectionSize(city), textWidth(grid, kWideCity));
    header->resizeSection(city, narrowed);
    grid.fitColumnToContent(grid.state().columns[0].name);
    EXPECT_GE(header->sectionSize(city), textWidth(grid, kWideCity));
}

} // namespace
