/*
 * Tests `DataSetViewerTab`, the data-set viewer that the shell factory builds, on a central
 * fixture that defines data set 5, "Ventas". Layouts go to a local SQLite cache file: `cerrando`
 * saves the grid grouping, and a new viewer for the same Id restores it. Scripts reach the
 * viewer's tab page as `Pagina`. An Id with no row leaves the viewer on Id 0 and saves nothing.
 */
#include "documents/dataset/DataSetFixture.h"

#include "documents/dataset/CacheUserLayoutStore.h"
#include "platform/widgets/GroupingGrid.h"
#include "shell/ShellViewerFactory.h"

#include "shell/DataSetViewerTab.h"
#include <QTabWidget>
#include <QWidget>

namespace corvel::test {
namespace {

// The viewer as the main window gets it, its layouts in a start-up cache file that has no
// configuracion_usuario table yet (user Id 1 never rebuilds the cache).
class DataSetViewerTabTest : public CentralFixture {
protected:
    void SetUp() override
    {
        CentralFixture::SetUp();
        // User 1 is set, and the local cache database is pointed at a file in the fixture folder.
        PControl.IdUsuario = 1;
        PControl.CadenaConexionBaseLocal
            = QStringLiteral("Provider Name=SQLite;Database=%1;Force Create Database=True")
                  .arg(m_dir.filePath(QStringLiteral("cache.db")));
        definir(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    }
};

TEST_F(DataSetViewerTabTest, LayoutSurvivesClosingAndReopeningWithoutACacheTable)
{
    QWidget pagina;
    // The factory asks the callback for each viewer's parent page, so the viewer must end up
    // inside `pagina`.
    ShellViewerFactory fabrica([&](TabKey) { return &pagina; });
    DataSetViewer* visor = fabrica.createDataSetViewer(1);
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(visor)->parentWidget(), &pagina);
    visor->setCallBackPrincipal([](const QString&) {});
    visor->setActualId(5);
    EXPECT_EQ(visor->actualId(), 5);
    EXPECT_EQ(visor->nombre(), QStringLiteral("Ventas"));
    auto* widget = dynamic_cast<DataSetViewerTab*>(visor);
    ASSERT_NE(widget, nullptr);
    // Grouping is set and then saved by `cerrando` before the widget is deleted.
    widget->cxGrid1()->groupBy(QStringLiteral("Campo1"));
    visor->cerrando();
    delete widget;

    DataSetViewerTab otro;
    otro.setActualId(5);
    // A fresh viewer for Id 5 restores the saved grouping on column 0.
    EXPECT_EQ(otro.cxGrid1()->state().groupedColumns(), QVector<int>({ 0 }));

    CacheUserLayoutStore cache(PControl.CadenaConexionBaseLocal);
    // The layout row now exists in the cache for user 1, data set 5 and the grid.
    EXPECT_TRUE(cache.leer({ 1, 6, 5, QStringLiteral("Grilla") }).has_value());
}

TEST_F(DataSetViewerTabTest, ScriptsReachTheirTabAsPagina)
{
    QTabWidget pestanas;
    auto* pagina = new QWidget;
    pestanas.addTab(pagina, QStringLiteral("Ventas"));
    // The viewer sits on the tab page, and the script's `Pagina.Caption` changes that tab's text.
    auto* visor = new DataSetViewerTab(pagina);
    visor->setActualId(5);
    visor->controlador().script().setCodigo(QStringLiteral(
        "procedure Renombrar; begin Pagina.Caption := Pagina.Caption + ' (2024)'; end; begin end."));
    visor->controlador().EjecutarSubrutinaScript(QStringLiteral("Renombrar"));
    EXPECT_EQ(pestanas.tabText(0), QStringLiteral("Ventas (2024)"));
}

TEST_F(DataSetViewerTabTest, AnIdWithoutRowAnswersNoId)
{
    DataSetViewerTab visor;
    // An unknown Id resets the Id to 0. Refreshing and closing still run, and no layout is stored
    // for 404.
    visor.setActualId(404);
    EXPECT_EQ(visor.actualId(), 0);
    visor.actualizar();
    visor.cerrando();
    CacheUserLayoutStore cache(PControl.CadenaConexionBaseLocal);
    EXPECT_FALSE(cache.leer({ 1, 6, 404, QStringLiteral("Grilla") }).has_value());
}

} // namespace
} // namespace corvel::test
