#include "DataSetFixture.h"

#include "documents/dataset/DataSetController.h"
#include "platform/model/GridEngine.h"

namespace corvel::test {
namespace {

// Rows Norte 10, Norte 9, Sur 100 grouped by Region: each kind in the footer and per group.
TEST_F(CentralFixture, GroupTotalsOfARunResultByKind)
{
    definir(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    FakeDataSetGrid view;
    MemoryLayoutStore almacen;
    DataSetController c({ view, almacen, nullptr, nullptr, nullptr, [](const QString&) {} });
    c.setActualId(5);
    ASSERT_NE(view.rows, nullptr);

    struct Caso {
        SummaryKind kind;
        const char* footer;
        const char* norte;
        const char* sur;
    };
    const Caso casos[] = {
        { SummaryKind::Sum, "119.00", "19.00", "100.00" },
        { SummaryKind::Min, "9.00", "9.00", "100.00" },
        { SummaryKind::Max, "100.00", "10.00", "100.00" },
        { SummaryKind::Count, "3.00", "2.00", "1.00" },
        { SummaryKind::Average, "39.67", "9.50", "100.00" },
    };
    for (const Caso& caso : casos) {
        GridState state = view.state;
        state.groupBy(QStringLiteral("Campo1"));
        state.setSummaries({ { SummaryPlacement::Footer, caso.kind, "0.00", "Campo2" },
            { SummaryPlacement::Group, caso.kind, "0.00", "Campo2" } });
        GridEngine motor;
        motor.setTable(view.rows, state);
        ASSERT_EQ(motor.groupCount(), 2);
        const GridSummary byGroup = state.summariesAt(SummaryPlacement::Group).first();
        EXPECT_EQ(motor.footerTexts(1), QStringList({ QString::fromLatin1(caso.footer) })) << int(caso.kind);
        EXPECT_EQ(motor.summaryText(byGroup, 0), QString::fromLatin1(caso.norte)) << int(caso.kind);
        EXPECT_EQ(motor.summaryText(byGroup, 1), QString::fromLatin1(caso.sur)) << int(caso.kind);
    }
}

} // namespace
} // namespace corvel::test
