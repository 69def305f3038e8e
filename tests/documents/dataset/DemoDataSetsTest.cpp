#include "DataSetFixture.h"

#include "documents/dataset/DataSetController.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"
#include "support/TestEnvironment.h"

#include <QProcess>

namespace corvel::test {
namespace {

// The demo workspace as scripts/create-demo.sh makes it, its data sets run by the viewer.
TEST(DemoConjuntos, SalesDataSetsRunOverTheDemoTablesWithGroupsAndTotals)
{
    resetPControl();
    QTemporaryDir dir;
    QProcess script;
    script.start(QStringLiteral("bash"),
        { sourceDir() + QStringLiteral("/scripts/create-demo.sh"), dir.filePath(QStringLiteral("demo")) });
    ASSERT_TRUE(script.waitForFinished(120000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    {
        TvxQuery q;
        q.setParametrosConexion(parametrosSqlite(dir.filePath(QStringLiteral("demo/central.db")), QString()));
        q.setSQL(QStringLiteral("select Parametros from origen_dato where Id = 1"));
        q.Open();
        PControl.ParametrosConexionOD = q.FieldByName(QStringLiteral("Parametros")).asString();
    }
    PControl.ModeloNegocioLocal = true;
    PControl.IdUsuario = 2;

    FakeDataSetGrid vista;
    FakeLayoutStore almacen;
    DataSetController c({ vista, almacen, nullptr, nullptr, nullptr, [](const QString&) {} });
    c.setActualId(21);
    ASSERT_NE(vista.filas, nullptr);
    EXPECT_EQ(c.Nombre(), QStringLiteral("Ventas por Region y Mes"));
    EXPECT_EQ(vista.filas->rowCount(), 4 * 24 * 4); // regions x months x categories

    GridState estado = vista.estado;
    estado.groupBy(QStringLiteral("Campo1"));
    estado.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, "#,#", "Campo4" },
        { SummaryPlacement::Group, SummaryKind::Sum, "#,#", "Campo4" } });
    GridEngine motor;
    motor.setTable(vista.filas, estado);
    EXPECT_EQ(motor.groupCount(), 4);
    EXPECT_EQ(motor.footerTexts(3), QStringList({ QStringLiteral("300,000") }));

    // The data sets written with only Sentencia_sql run as well.
    c.setActualId(12);
    ASSERT_NE(vista.filas, nullptr);
    EXPECT_EQ(vista.filas->rowCount(), 200);
    vista.filas = nullptr;
    ConnectionCache::session().clear();
    resetPControl();
}

} // namespace
} // namespace corvel::test
