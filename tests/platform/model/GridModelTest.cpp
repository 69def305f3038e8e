/*
 * Drives GridModel over the eight-row sales fixture under QAbstractItemModelTester in fatal mode,
 * so any inconsistent index or signal stops the test. It goes through grouping, expanding,
 * collapsing and filtering, then checks header captions, alignment and the date text of plain
 * cells.
 */
#include "GridFixture.h"

#include "platform/model/GridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

TEST(GridModel, StaysConsistentThroughGroupingExpandingAndFiltering)
{
    auto table = test::salesTable();
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    model.setTable(table.get());
    EXPECT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.columnCount(), 6);

    GridState s = model.state();
    s.setGrouping({ QStringLiteral("Campo2"), QStringLiteral("Campo1") });
    s.setSummaries({ { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"),
        QStringLiteral("Campo3") } });
    // Grouping by Campo2 (year) then Campo1 (city) takes both out of the shown columns, 6 to 4.
    // Collapsed, each of the two years shows its group row and its footer, which gives 4 rows.
    model.setState(s);
    EXPECT_EQ(model.columnCount(), 4); // the grouping columns leave the rows
    EXPECT_EQ(model.rowCount(), 4);

    // Expanding inserts exactly the rows under the group; collapsing removes them.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // rowsInserted reports rows 1 to 6 inclusive for 2023. These are its three city groups, each
    // with a footer, because a collapsed group still shows its footer.
    model.toggleGroup(0);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 6);
    model.toggleGroup(1);
    // Angol, the first city of 2023, adds only its one table row (row 3) between its group row and
    // its footer: 10 + 1 = 11. The footer reads -5.00, that row's Monto under #,0.00.
    EXPECT_EQ(model.rowCount(), 11);
    EXPECT_EQ(model.index(1, 0).data(GridModel::GroupTextRole).toString(), QStringLiteral("Ciudad: Angol"));
    EXPECT_EQ(model.index(2, 0).data(GridModel::TableRowRole).toInt(), 3);
    EXPECT_EQ(model.index(3, 0).data(GridModel::RowKindRole).toInt(), int(GridEngine::RowKind::GroupFooter));
    EXPECT_EQ(model.index(3, 0).data().toString(), QStringLiteral("-5.00")); // Monto, the first shown column
    model.toggleGroup(0);
    EXPECT_EQ(model.rowCount(), 4);

    model.expandAll(true);
    // Per year there is its group and footer, three city groups with footers, and four rows: 2 ×
    // (2 + 6 + 4) = 24.
    EXPECT_EQ(model.rowCount(), 24);
    s = model.state();
    s.filter.setValues(QStringLiteral("Ciudad"), { QStringLiteral("MOLINA") });
    model.setState(s);
    EXPECT_EQ(model.rowCount(), 2 * 5); // per year: its group, the Ciudad group, one row, two footers
    s.setGrouping({});
    model.setState(s);
    // With grouping removed, only the two MOLINA table rows remain, so the filter is still
    // applied.
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(GridModel, NumbersAlignRightAndHeadersShowCaptions)
{
    auto table = test::salesTable();
    GridModel model;
    model.setTable(table.get());
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Monto"));
    // Column 2 is the Double field Monto; column 3 shows row 1's date 2024-02-29 as
    // day/month/year.
    EXPECT_TRUE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
    EXPECT_EQ(model.index(1, 3).data().toString(), QStringLiteral("29/02/2024"));
}

} // namespace
