/*
 * Tests the data-set viewer as the shell's viewer factory builds it. The viewer attaches to the
 * page the factory returns, and it loads a data set by its id. The tests check that the grid
 * grouping outlives closing the viewer and opening another, that scripts can rename their tab
 * through Pagina, and that an id with no row reads as no id. The fixture points the local cache at
 * a new SQLite file in the fixture's directory and defines data set 5, the only one the tests
 * load.
 */
#include "documents/dataset/DataSetFixture.h"

#include "documents/dataset/CacheUserLayoutStore.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/widgets/GroupingGrid.h"
#include "shell/ShellViewerFactory.h"

#include <QTabWidget>
#include <QWidget>

namespace corvel::test {
namespace {

// The viewer as the main window gets it, its layouts in a start-up cache file that has no
// configuracion_usuario table yet (user Id 1 never rebuilds the cache).
class DataSetViewerTest : public CentralFixture {
protected:
    // Each test gets its own cache file under m_dir, so a layout written by one test cannot be
    // read by another; Force Create Database lets the file be created on first use.
    void SetUp() override
    {
        CentralFixture::SetUp();
        PControl.IdUsuario = 1;
        PControl.CadenaConexionBaseLocal
            = QStringLiteral("Provider Name=SQLite;Database=%1;Force Create Database=True")
                  .arg(m_dir.filePath(QStringLiteral("cache.db")));
        // Only id 5 gets a row, so the third test's id 404 takes the no-row path.
        define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    }
};

TEST_F(DataSetViewerTest, LayoutSurvivesClosingAndReopeningWithoutACacheTable)
{
    QWidget page;
    // The callback returns the same page for every TabKey, so each viewer this factory makes is
    // parented to page, as the next assertion checks.
    ShellViewerFactory factory([&](TabKey) { return &page; });
    DataSetViewer* visor = factory.createDataSetViewer(1);
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(visor)->parentWidget(), &page);
    visor->setCallBackPrincipal([](const QString&) {});
    visor->setActualId(5);
    EXPECT_EQ(visor->ActualId(), 5);
    EXPECT_EQ(visor->Nombre(), QStringLiteral("Ventas"));
    auto* widget = dynamic_cast<TFrmMostrarConjuntoDato*>(visor);
    ASSERT_NE(widget, nullptr);
    // The grouping set here is what the second viewer must restore, as grouped column 0, after
    // this one is closed and deleted.
    widget->cxGrid1()->groupBy(QStringLiteral("Campo1"));
    // The layout is written on closing(), before the widget is deleted; without this call the
    // second viewer would find nothing to restore.
    visor->closing();
    delete widget;

    // A second viewer, under another tab key, reads the layout back when it loads id 5.
    auto* other = dynamic_cast<TFrmMostrarConjuntoDato*>(factory.createDataSetViewer(2));
    ASSERT_NE(other, nullptr);
    other->setActualId(5);
    EXPECT_EQ(other->cxGrid1()->state().groupedColumns(), QVector<int>({ 0 }));

    // A store opened on the same connection string finds a row for user 1 and data set 5, so the
    // write succeeded on a file that started with no such table.
    CacheUserLayoutStore cache(PControl.CadenaConexionBaseLocal);
    EXPECT_TRUE(cache.read({ 1, 6, 5, QStringLiteral("Grilla") }).has_value());
}

TEST_F(DataSetViewerTest, ScriptsReachTheirTabAsPagina)
{
    // The tab widget owns page, and the factory hands page to the viewer, so the script's Pagina
    // is this tab.
    QTabWidget tabs;
    auto* page = new QWidget;
    tabs.addTab(page, QStringLiteral("Ventas"));
    ShellViewerFactory factory([&](TabKey) { return page; });
    auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(factory.createDataSetViewer(1));
    ASSERT_NE(visor, nullptr);
    visor->setActualId(5);
    // The script reads Pagina.Caption and appends a suffix to it; the expectation below shows the
    // change reaching the tab text.
    visor->controller().script().setCode(QStringLiteral(
        "procedure Renombrar; begin Pagina.Caption := Pagina.Caption + ' (2024)'; end; begin end."));
    visor->controller().EjecutarSubrutinaScript(QStringLiteral("Renombrar"));
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Ventas (2024)"));
}

TEST_F(DataSetViewerTest, AnIdWithoutRowAnswersNoId)
{
    // Built directly rather than through the factory, so this viewer has no page.
    TFrmMostrarConjuntoDato window;
    DataSetViewer& visor = window;
    // Id 404 has no row, so ActualId reads 0; Actualizar and closing must still run, and closing
    // must store no layout under 404.
    visor.setActualId(404);
    EXPECT_EQ(visor.ActualId(), 0);
    visor.Actualizar();
    visor.closing();
    CacheUserLayoutStore cache(PControl.CadenaConexionBaseLocal);
    EXPECT_FALSE(cache.read({ 1, 6, 404, QStringLiteral("Grilla") }).has_value());
}

} // namespace
} // namespace corvel::test
