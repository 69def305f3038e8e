/*
 * Runs data set 5 through a DataSetController that shows its rows into a FakeDataSetGrid. For each
 * summary kind, a new GridEngine is then built over those rows, grouped by Campo1, with the same
 * kind as footer and group summary on Campo2 in format "0.00". The footer text and both group
 * texts are checked against the rows Norte 10, Norte 9 and Sur 100.
 */
#include "DataSetFixture.h"

#include "documents/dataset/DataSetController.h"
#include "platform/model/GridEngine.h"

namespace corvel::test {
namespace {

// Rows Norte 10, Norte 9, Sur 100 grouped by Region: each kind in the footer and per group.
TEST_F(CentralFixture, GroupTotalsOfARunResultByKind)
{
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    FakeDataSetGrid view;
    MemoryLayoutStore store;
    // Only the view, the store and the main-window callback are given; the other slots are null.
    DataSetController c({ view, store, nullptr, nullptr, nullptr, [](const QString&) {} });
    c.setActualId(5);
    ASSERT_NE(view.rows, nullptr);

    struct Case {
        SummaryKind kind;
        const char* footer;
        const char* north;
        const char* south;
    };
    const Case cases[] = {
        { SummaryKind::Sum, "119.00", "19.00", "100.00" },
        { SummaryKind::Min, "9.00", "9.00", "100.00" },
        { SummaryKind::Max, "100.00", "10.00", "100.00" },
        { SummaryKind::Count, "3.00", "2.00", "1.00" },
        { SummaryKind::Average, "39.67", "9.50", "100.00" },
    };
    for (const Case& testCase : cases) {
        GridState state = view.state;
        state.groupBy(QStringLiteral("Campo1"));
        state.setSummaries({ { SummaryPlacement::Footer, testCase.kind, "0.00", "Campo2" },
            { SummaryPlacement::Group, testCase.kind, "0.00", "Campo2" } });
        // A new engine for each case, so nothing from a previous kind carries over.
        GridEngine motor;
        motor.setTable(view.rows, state);
        ASSERT_EQ(motor.groupCount(), 2);
        const GridSummary byGroup = state.summariesAt(SummaryPlacement::Group).first();
        EXPECT_EQ(motor.footerTexts(1), QStringList({ QString::fromLatin1(testCase.footer) }))
            << int(testCase.kind);
        EXPECT_EQ(motor.summaryText(byGroup, 0), QString::fromLatin1(testCase.north)) << int(testCase.kind);
        EXPECT_EQ(motor.summaryText(byGroup, 1), QString::fromLatin1(testCase.south)) << int(testCase.kind);
    }
}

} // namespace
} // namespace corvel::test
