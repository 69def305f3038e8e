/*
 * Runs the data set against MariaDB. DataSetMariaDbTest puts mn_venta in a scratch database with
 * the prefix mn_, and DataSetRestartTest starts its own server, which it stops and starts again.
 * The first test checks prefix and variable substitution, grouping and sorting by value, and
 * refreshing with a new variable; the second checks that Actualizar works right after a restart.
 * Each skips itself through its REQUIRE macro.
 */
#include "DataSetFixture.h"

#include "documents/dataset/DataSetController.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"
#include "support/PrivateMariaDbServer.h"
#include "support/TestEnvironment.h"

namespace corvel::test {
namespace {

// The same data set with its rows on the private MariaDB server.
class DataSetMariaDbTest : public CentralFixture {
protected:
    QString dataParameters() override
    {
        return scratchMariaDbParameters(QStringLiteral("dataset"), QStringLiteral("mn_"));
    }
};

TEST_F(DataSetMariaDbTest, RunsWithThePrefixAndGroupsAndTotalsByValue)
{
    REQUIRE_MARIADB();
    // With a decimal Monto, sums and sorting must go by numeric value.
    execute(m_data, QStringLiteral("alter table mn_venta modify Monto decimal(12,2)"));
    define(5, QStringLiteral("Ventas"),
        QStringLiteral("select Region, Monto, Id from <Prefijo_Tablas>venta where Id > @Desde"), 1);
    // @Desde is replaced from PControl.Variables, so Desde=0 keeps all three sales.
    PControl.Variables = QStringLiteral("Desde=0;");
    FakeDataSetGrid view;
    MemoryLayoutStore store;
    DataSetController c({ view, store, nullptr, nullptr, nullptr, [](const QString&) {} });
    c.setActualId(5);
    ASSERT_NE(view.rows, nullptr);
    ASSERT_EQ(view.rows->rowCount(), 3);

    GridState state = view.state;
    state.groupBy(QStringLiteral("Campo1"));
    // `false` sorts ascending here, as the expected order 9 then 10 inside Norte shows.
    state.sort = { { QStringLiteral("Campo2"), false } };
    state.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Max, "#,#", "Campo2" },
        { SummaryPlacement::Group, SummaryKind::Sum, "#,#", "Campo2" } });
    GridEngine motor;
    motor.setTable(view.rows, state);
    EXPECT_EQ(motor.footerTexts(1), QStringList({ QStringLiteral("100") }));
    ASSERT_EQ(motor.groupCount(), 2);
    EXPECT_EQ(motor.groupValueText(0), QStringLiteral("Norte"));
    // Inside Norte, 9 comes before 10.
    motor.expandAll(true);
    EXPECT_EQ(motor.cellText(1, 1), QStringLiteral("9"));
    EXPECT_EQ(motor.cellText(2, 1), QStringLiteral("10"));

    PControl.Variables = QStringLiteral("Desde=2;");
    // With Desde=2 only sale 3 remains, and the refresh saves the layout exactly once.
    c.Actualizar();
    EXPECT_EQ(view.rows->rowCount(), 1);
    EXPECT_EQ(store.saved.size(), 1);
}

// The data set's rows on a server of the test's own, which it restarts.
class DataSetRestartTest : public CentralFixture {
protected:
    QString dataParameters() override
    {
        // Empty parameters make the fixture skip its set-up when the server programs are not
        // installed.
        if (!PrivateMariaDbServer::installed())
            return QString();
        const ::testing::AssertionResult started = m_server.start();
        EXPECT_TRUE(started);
        // A failed start is reported, and the empty result then leaves the database without
        // tables.
        return started ? m_server.parameters(QStringLiteral("mn_")) : QString();
    }

    PrivateMariaDbServer m_server;
};

TEST_F(DataSetRestartTest, ActualizarShowsRowsRightAfterTheServerCameBack)
{
    REQUIRE_MARIADB_PROGRAMS();
    ASSERT_FALSE(m_data.isEmpty());
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from <Prefijo_Tablas>venta"), 1);
    FakeDataSetGrid view;
    MemoryLayoutStore store;
    DataSetController c({ view, store, nullptr, nullptr, nullptr, [](const QString&) {} });
    c.setActualId(5);
    ASSERT_NE(view.rows, nullptr);
    ASSERT_EQ(view.rows->rowCount(), 3);

    ASSERT_TRUE(m_server.stop());
    ASSERT_TRUE(m_server.start());
    // The user keeps working: "Actualizar" moments after the last statement.
    ASSERT_NO_THROW(c.Actualizar());
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.rows->rowCount(), 3);
}

} // namespace
} // namespace corvel::test
