/*
 * Runs the cube fixture against a MariaDB server. Both data sources use one scratch database, the
 * sales tables with the "mn_" prefix, and the layout table with an auto-increment Id and a
 * longblob for Datos. The test opens cube 5 through CubeController, checks pivot totals, then
 * changes a caption and the row order. After closing the document it opens the cube again and
 * expects the stored arrangement back.
 */
#include "CubeFixture.h"

#include "documents/cube/CubeController.h"
#include "documents/cube/DataSourceLayoutStore.h"
#include "platform/pivot/PivotEngine.h"
#include "support/TestEnvironment.h"

namespace corvel::test {
namespace {

// The sales lines and the layouts (a blob column) on the private MariaDB server.
class CubeMariaDbTest : public CubeFixture {
protected:
    QString mariaDb(const QString& prefix)
    {
        // With no server this returns an empty string, which makes the fixture's SetUp stop early.
        if (!mariaDbServer().available())
            return QString();
        // Created once and shared, so the application and data sources use the same database.
        if (m_database.isEmpty())
            m_database = createScratchMariaDbDatabase(QStringLiteral("cube"));
        return mariaDbParameters(m_database, prefix);
    }
    QString applicationParameters() override { return mariaDb(QString()); }
    QString dataParameters() override { return mariaDb(QStringLiteral("mn_")); }
    QString layoutTableStatement() override
    {
        return QStringLiteral(
            "create table configuracion_usuario (Id int auto_increment primary key, Id_empleado "
            "int, Tipo_objeto int, Id_objeto int, Componente varchar(255), Datos longblob)");
    }
    QString m_database;
};

TEST_F(CubeMariaDbTest, RunsTheCubeAndKeepsTheLayoutInABlob)
{
    REQUIRE_MARIADB();
    FakeCubeView view;
    DataSourceLayoutStore store(2);
    {
        CubeController c({ view, store, [](const QString&) {}, {} });
        c.setActualId(5);
        ASSERT_NE(view.rows, nullptr);
        PivotEngine e;
        e.setTable(view.rows, view.layout);
        // Three regions plus the total line.
        ASSERT_EQ(e.rowCount(), 4);
        EXPECT_EQ(e.lineText(PivotAxis::Rows, 1), "Norte");
        // Norte's total 330, and the grand total 905, as in the fixture's table.
        EXPECT_EQ(e.cellText(1, 3), "330");
        EXPECT_EQ(e.cellText(3, 3), "905");
        view.layout.fields[0].caption = "Región €";
        view.layout.moveField(3, PivotArea::Row, 0);
        c.closeDocument();
    }
    // A single saved layout row, with Id_objeto 5 being the cube's id.
    EXPECT_EQ(layoutRows(), QStringList({ "7/1/5/Cubo" }));
    FakeCubeView reopened;
    CubeController c({ reopened, store, [](const QString&) {}, {} });
    c.setActualId(5);
    EXPECT_EQ(reopened.layout.fields[0].caption, "Región €");
    EXPECT_EQ(reopened.layout.fieldsInArea(PivotArea::Row), QVector<int>({ 3, 0 }));
    // Restoring the layout produced no message for the user.
    EXPECT_TRUE(reopened.messages.isEmpty());
}

} // namespace
} // namespace corvel::test
