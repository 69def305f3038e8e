/*
 * Checks how the controller routes ribbon commands, named by ribbon item, to the document in the
 * active tab. It also checks that closing a tab or the whole window reaches the open data-set
 * viewers. Tabs are numbered from 1 in opening order and chosen with tabActivated. Clearing calls
 * after each setup step keeps only what the command causes. callsOf keeps the calls carrying one
 * fake's prefix, with the prefix removed. documentCommand's result is checked apart from the
 * calls: it can be true with no call at all, and blGrabar gives false when the active tab is not a
 * form.
 */
#include "ControllerFakes.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

TEST(RibbonForwarding, ActualizarAndTotalizadoresReachTheActiveDataSetOnly)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(5); // tab 1
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 8, false); // tab 2
    f.controller->MostrarPestanaVacia(); // tab 3
    f.calls.clear();

    // The empty tab is active: blTotalizadores is still reported handled but reaches no document.
    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("blTotalizadores"))); // empty tab: nothing
    EXPECT_TRUE(f.calls.isEmpty());

    f.controller->tabActivated(2);
    f.calls.clear();
    f.controller->documentCommand(QStringLiteral("blActualizar"));
    f.controller->documentCommand(QStringLiteral("blTotalizadores"));
    // On the form, blActualizar becomes ActualizarTodosLosConjuntosDeDatos and blTotalizadores
    // causes nothing, hence a single expected entry.
    EXPECT_EQ(f.calls, (QStringList { "formulario.ActualizarTodosLosConjuntosDeDatos" }));

    f.controller->tabActivated(1);
    f.calls.clear();
    f.controller->documentCommand(QStringLiteral("blActualizar"));
    f.controller->documentCommand(QStringLiteral("blTotalizadores"));
    // On the data set, both commands pass through in order under their own names.
    EXPECT_EQ(f.callsOf(QStringLiteral("conjunto")), (QStringList { "Actualizar", "Totalizadores" }));

    // With a data set active, blGrabar is not handled and returns false.
    EXPECT_FALSE(f.controller->documentCommand(QStringLiteral("blGrabar")));
}

TEST(RibbonForwarding, TheDesignTabsCommandsReachTheActiveDocumentByItsClass)
{
    ControllerFixture f;
    // The four design-tab items, in the order their data-set calls are listed below.
    const QStringList design { "dxBarLargeButton30", "dxBarLargeButton32", "dxBarLargeButton31",
        "dxBarLargeButton33" };
    f.controller->MostrarConjuntoDeDatos(5); // tab 1
    f.controller->MostrarCubo(4); // tab 2
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 8, false); // tab 3
    // Each pass activates one tab and clears the calls first. A data set maps all four items to
    // distinct calls. A cube and a form each answer with a single Configurar call, and their other
    // items return true with no call.
    for (const TabKey tab : { 1, 2, 3 }) {
        f.controller->tabActivated(tab);
        f.calls.clear();
        for (const QString& item : design)
            EXPECT_TRUE(f.controller->documentCommand(item)) << item.toStdString();
        const QStringList expected = tab == 1 ? QStringList { "conjunto.Configurar", "conjunto.Parametros",
            "conjunto.FormularioParametros", "conjunto.EditarScript" }
            : tab == 2                        ? QStringList { "cubo.Configurar" }
                                              : QStringList { "formulario.Configurar" };
        EXPECT_EQ(f.calls, expected);
    }

    // The administration lists open by Id; "Reportes" and "Ejecutar" do nothing, no document
    // command of theirs.
    f.calls.clear();
    // This administration item is handled even with a form active, and opens a data-set viewer
    // that receives ActualId 29.
    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("dxBarLargeButton44")));
    EXPECT_TRUE(f.calls.contains(QStringLiteral("conjunto.ActualId 29")))
        << f.calls.join(" | ").toStdString();
    f.calls.clear();
    EXPECT_FALSE(f.controller->documentCommand(QStringLiteral("dxBarLargeButton21")));
    EXPECT_FALSE(f.controller->documentCommand(QStringLiteral("dxBarLargeButton42")));
    // Both items return false and leave no recorded call, and dxRibbonTab5 stays hidden on the
    // fake ribbon.
    EXPECT_TRUE(f.calls.isEmpty()) << f.calls.join(" | ").toStdString();
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab5")), false);
}

TEST(RibbonForwarding, GrabarAndImprimirReachTheActiveForm)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(5); // tab 1
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 8, false); // tab 2
    f.calls.clear();
    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("blGrabar")));
    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("blImprimir")));
    // With the form active, Grabar and Imprimir each reach it once, in order.
    EXPECT_EQ(f.calls, (QStringList { "formulario.Grabar", "formulario.Imprimir" }));

    f.controller->tabActivated(1);
    f.calls.clear();
    EXPECT_FALSE(f.controller->documentCommand(QStringLiteral("blGrabar")));
    // Commands reach only the active document, so the form in tab 2 gets nothing while the data
    // set is active.
    EXPECT_TRUE(f.callsOf(QStringLiteral("formulario")).isEmpty());
}

TEST(RibbonForwarding, ActualizarAndTheChartItemsReachTheActiveCube)
{
    ControllerFixture f;
    f.controller->MostrarCubo(4);
    f.calls.clear();
    f.controller->documentCommand(QStringLiteral("blActualizar"));
    f.controller->documentCommand(QStringLiteral("bGrafico"));
    f.controller->documentCommand(QStringLiteral("cxBarEditItem3"));
    // bGrafico sends GraficoVisible 0 and cxBarEditItem3 sends GraficoVisible 1 to the active
    // cube.
    EXPECT_EQ(f.callsOf(QStringLiteral("cubo")),
        (QStringList { "Actualizar", "GraficoVisible 0", "GraficoVisible 1" }));

    f.controller->MostrarConjuntoDeDatos(5);
    f.calls.clear();
    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("bGrafico")));
    // Opening the data set activates it, so bGrafico is reported handled but sends nothing.
    EXPECT_TRUE(f.calls.isEmpty()) << "the chart items act on cubes only";
}

TEST(RibbonForwarding, TheExportItemsReachTheActiveDataSetOnly)
{
    ControllerFixture f;
    f.controller->MostrarCubo(4); // tab 1
    f.controller->MostrarConjuntoDeDatos(5); // tab 2
    // Each export item and the single data-set call it must produce; three items share Exportar.
    struct Case {
        const char* item;
        const char* call;
    } const cases[] = {
        { "blExportar2", "Exportar" },
        { "dxBarLargeButton85", "Exportar" },
        { "dxBarLargeButton92", "Exportar" },
        { "dxBarLargeButton93", "ExportarCSV" },
    };
    // Each item is tried on the data set, which gets exactly one call, and then on the cube, which
    // gets none while the item is still reported handled.
    for (const Case& c : cases) {
        f.controller->tabActivated(2);
        f.calls.clear();
        EXPECT_TRUE(f.controller->documentCommand(QString::fromLatin1(c.item))) << c.item;
        EXPECT_EQ(f.callsOf(QStringLiteral("conjunto")), QStringList { QString::fromLatin1(c.call) })
            << c.item;
        f.controller->tabActivated(1);
        f.calls.clear();
        EXPECT_TRUE(f.controller->documentCommand(QString::fromLatin1(c.item))) << c.item;
        EXPECT_TRUE(f.calls.isEmpty()) << c.item << ": a cube has no such export";
    }
}

TEST(RibbonForwarding, ClosingADataSetTabLetsTheViewerSaveFirst)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(5);
    auto* viewer = f.factory.last<FakeDataSetViewer>();
    ASSERT_NE(viewer, nullptr);
    f.controller->CerrarPestanaActiva();
    // Closing the active data-set tab calls the viewer's close hook exactly once.
    EXPECT_EQ(viewer->closed, 1);
}

TEST(RibbonForwarding, ClosingTheWindowLetsEveryOpenDataSetSave)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(5);
    auto* first = f.factory.last<FakeDataSetViewer>();
    f.controller->MostrarPestanaVacia();
    f.controller->MostrarConjuntoDeDatos(6);
    auto* segundo = f.factory.last<FakeDataSetViewer>();
    // The empty tab in between and this assertion make sure two distinct viewers are open.
    ASSERT_NE(first, segundo);
    f.controller->closeDocuments();
    EXPECT_EQ(first->closed, 1);
    // closeDocuments reaches every open viewer, each exactly once.
    EXPECT_EQ(segundo->closed, 1);
}

} // namespace

#include "shell/controller/DocumentService.h"

namespace {

TEST(RibbonForwarding, TheWindowsDocumentsForwardDocumentCommandsAndTheClose)
{
    ControllerFixture f;
    // The controller is used through its DocumentService interface, and closeDocuments is called
    // on that reference.
    DocumentService& documents = *f.controller;
    f.controller->MostrarConjuntoDeDatos(5);
    auto* viewer = f.factory.last<FakeDataSetViewer>();
    f.calls.clear();

    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("blTotalizadores")));
    // dxBarLargeButton6 is not a document command, so it returns false and the viewer gets
    // nothing.
    EXPECT_FALSE(f.controller->documentCommand(QStringLiteral("dxBarLargeButton6")));
    EXPECT_EQ(f.callsOf(QStringLiteral("conjunto")), (QStringList { "Totalizadores" }));
    documents.closeDocuments();
    EXPECT_EQ(viewer->closed, 1);
}

} // namespace
