#include "CubeFixture.h"

#include "documents/cube/CubeController.h"
#include "platform/pivot/PivotEngine.h"
#include "support/DemoWorkspace.h"

namespace corvel::test {
namespace {

QString sumOf(const QString& parameters, const QString& sql)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setSQL(sql);
    q.Open();
    return QString::number(q.FieldByName(QStringLiteral("Total")).asFloat(), 'f', 0);
}

// The demo workspace as scripts/create-demo.sh makes it, its cubes opened by the viewer.
TEST(DemoCubes, TheDemoCubesOpenOverTheSalesLinesInBothDefinitionForms)
{
    resetPControl();
    QTemporaryDir dir;
    ASSERT_TRUE(createDemoWorkspace(dir.filePath(QStringLiteral("demo"))));
    const QString central = sqliteParameters(dir.filePath(QStringLiteral("demo/central.db")));
    const QString sales = sqliteParameters(dir.filePath(QStringLiteral("demo/ventas.db")));
    PControl.ParametrosConexionOD = central;
    PControl.ModeloNegocioLocal = true;
    PControl.IdUsuario = 2;

    FakeCubeView view;
    MemoryLayoutStore store;
    CubeController c({ view, store, [](const QString&) {}, {} });
    c.setActualId(1);
    EXPECT_EQ(c.Nombre(), QStringLiteral("Ventas por Region"));
    ASSERT_NE(view.rows, nullptr);
    PivotEngine e;
    e.setTable(view.rows, view.layout);
    EXPECT_EQ(e.rowCount(), 5); // four regions and the grand total
    EXPECT_EQ(e.columnCount(), 25); // 24 months and the grand total
    EXPECT_EQ(e.cellValue(4, 24).toDouble(),
        sumOf(sales, QStringLiteral("select sum(Monto) as Total from venta_detalle")).toDouble());
    EXPECT_TRUE(view.messages.isEmpty());

    // The older form: rows Region > Cliente, the amount and the quantity, Dias left out.
    c.setActualId(102);
    ASSERT_NE(view.rows, nullptr);
    e.setTable(view.rows, view.layout);
    ASSERT_EQ(e.dataFields().size(), 2);
    EXPECT_EQ(view.layout.fields[e.dataFields()[0]].fieldName, QStringLiteral("Monto"));
    EXPECT_EQ(e.axisFields(PivotAxis::Rows).size(), 2);
    const int last = e.rowCount() - 1;
    EXPECT_EQ(e.cellValue(last, 0).toDouble(),
        sumOf(sales, QStringLiteral("select sum(Monto) as Total from venta")).toDouble());
    view.rows = nullptr;
    ConnectionCache::session().clear();
    resetPControl();
}

} // namespace
} // namespace corvel::test
