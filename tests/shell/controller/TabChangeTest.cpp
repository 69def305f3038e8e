/*
 * Tests how the controller keeps the ribbon and the open documents in step as tabs change and
 * close. TabsFixture grants codes per object, and each Mostrar call opens a document in a new tab
 * keyed from 1 upward. tabActivated, tabClosed and CerrarPestanaActiva drive the changes as the
 * window would. Each test clears the recorded calls after opening, so it sees only what the change
 * runs: the ribbon recomputed for the now active document and that document's refresh, read per
 * kind through callsOf.
 */
#include "ControllerFakes.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace corvel;
using namespace corvel::test;

namespace {

// Data set 5 with every code, data set 6 with view only, form 8 with Grabar.
struct TabsFixture : ControllerFixture {
    // grant takes object type, object id and codes. Type 6 is used for data sets and type 11 for
    // forms, matching the Mostrar calls below. Codes 1 to 10 give data set 5 everything, code 1
    // alone leaves data set 6 view only, and form 8 gets codes 1 and 2.
    TabsFixture()
    {
        for (qint64 code = 1; code <= 10; ++code)
            grant(6, 5, { code });
        grant(6, 6, { 1 });
        grant(11, 8, { 1, 2 });
    }
    // An item the ribbon never set reads as disabled, so unset and off look the same to the tests.
    bool enabled(const char* item) const { return ribbon.itemEnabled(QLatin1String(item)).value_or(false); }
};

TEST(TabChange, SwitchingRecomputesTheRibbonAndRefreshesDataSetsAndForms)
{
    TabsFixture f;
    f.controller->MostrarConjuntoDeDatos(5); // tab 1
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 8, false); // tab 2
    f.controller->MostrarPaginaWeb(3); // tab 3
    f.controller->MostrarPestanaVacia(); // tab 4
    f.calls.clear();

    // Returning to the data set enables its commands from its full grant and refreshes it with
    // Actualizar.
    f.controller->tabActivated(1);
    EXPECT_TRUE(f.enabled("blActualizar"));
    EXPECT_TRUE(f.enabled("blEliminar"));
    EXPECT_EQ(f.callsOf(QStringLiteral("conjunto")), (QStringList { "Actualizar" }));

    // A form leaves Actualizar as the data set left it.
    f.controller->tabActivated(2);
    EXPECT_TRUE(f.enabled("blActualizar"));
    EXPECT_FALSE(f.enabled("blEliminar"));
    EXPECT_TRUE(f.enabled("blGrabar"));
    EXPECT_EQ(
        f.callsOf(QStringLiteral("formulario")), (QStringList { "ActualizarTodosLosConjuntosDeDatos" }));

    // A web page's update is the one without a document, and it is not refreshed.
    f.controller->tabActivated(3);
    EXPECT_FALSE(f.enabled("blActualizar"));
    EXPECT_FALSE(f.enabled("blGrabar"));
    EXPECT_TRUE(f.callsOf(QStringLiteral("web")).isEmpty());

    // An empty tab leaves the ribbon alone.
    f.controller->tabActivated(1);
    // Switching to the data set first enables Eliminar, so Eliminar still being enabled shows that
    // the empty tab changed nothing.
    f.controller->tabActivated(4);
    EXPECT_TRUE(f.enabled("blEliminar"));
}

TEST(TabChange, TheWindowEchoingTheControllersOwnChangeRunsNothing)
{
    TabsFixture f;
    f.controller->MostrarConjuntoDeDatos(5);
    f.calls.clear();
    // Tab 1 is already active after opening, so activating it again is the window echoing the
    // controller. It runs neither a ribbon update nor a refresh, and an unknown key is ignored
    // too.
    f.controller->tabActivated(1);
    f.controller->tabActivated(99); // no such tab
    EXPECT_TRUE(f.calls.isEmpty());
}

TEST(CloseTab, TheNextActiveTabGetsItsOwnRibbonAndIsRefreshed)
{
    TabsFixture f;
    f.controller->MostrarConjuntoDeDatos(6); // tab 1: view only
    f.controller->MostrarConjuntoDeDatos(5); // tab 2: every code
    ASSERT_TRUE(f.enabled("blEliminar"));
    f.calls.clear();

    // The closed tab is the rightmost, so its left neighbour becomes active. That tab is view
    // only, which turns Eliminar and Actualizar off.
    f.controller->ProcesarMensaje(QStringLiteral("accion=CerrarPestanaActiva;"));

    // The order is remove, then activate, then refresh the data set shown again.
    EXPECT_EQ(f.calls, (QStringList { "removeTab 2", "activateTab 1", "conjunto.Actualizar" }));
    EXPECT_EQ(f.controller->tabs().activeKey(), 1);
    EXPECT_FALSE(f.enabled("blEliminar"));
    EXPECT_FALSE(f.enabled("blActualizar"));
}

// The tab shown again after a close is refreshed as a change of tab would refresh it, whatever
// closed the one before (the document itself, its close button, the ribbon).
TEST(CloseTab, TheDocumentShownAgainRunsWhatAChangeOfTabRuns)
{
    // shownAgain is the kind of document opened under the form. refresh is what that kind records
    // when it is shown again; cubes and web pages record nothing.
    struct Case {
        const char* shownAgain;
        QStringList refresh;
    };
    const auto opener = [](TabsFixture& f, const QString& kind) {
        if (kind == QLatin1String("conjunto"))
            f.controller->MostrarConjuntoDeDatos(5);
        else if (kind == QLatin1String("formulario"))
            f.controller->MostrarFormulario(QStringLiteral("cliente"), 8, false);
        else if (kind == QLatin1String("cubo"))
            f.controller->MostrarCubo(2);
        else
            f.controller->MostrarPaginaWeb(3);
    };
    // The three ways to close are the message (its key capitalised as Accion), the window's close
    // button on the active tab, and the direct call.
    const std::function<void(TabsFixture&)> closes[] = {
        [](TabsFixture& f) { f.controller->ProcesarMensaje(QStringLiteral("Accion=CerrarPestanaActiva")); },
        [](TabsFixture& f) { f.controller->tabClosed(f.controller->tabs().activeKey()); },
        [](TabsFixture& f) { f.controller->CerrarPestanaActiva(); },
    };
    for (const Case& c : { Case { "conjunto", { "Actualizar" } },
             Case { "formulario", { "ActualizarTodosLosConjuntosDeDatos" } }, Case { "cubo", {} },
             Case { "web", {} } }) {
        for (size_t how = 0; how < std::size(closes); ++how) {
            SCOPED_TRACE(
                QStringLiteral("%1, close %2").arg(QLatin1String(c.shownAgain)).arg(how).toStdString());
            TabsFixture f;
            opener(f, QLatin1String(c.shownAgain));
            // The form that edited one of its rows, opened from it.
            f.controller->MostrarFormulario(QStringLiteral("venta"), 8, false);
            f.calls.clear();
            closes[how](f);
            EXPECT_EQ(f.callsOf(QLatin1String(c.shownAgain)), c.refresh);
            // The form was tab 2, so after its close tab 1 is active, whichever way it was closed.
            EXPECT_EQ(f.controller->tabs().activeKey(), 1);
        }
    }
}

TEST(CloseTab, AFailingRefreshOfTheTabShownAgainIsReportedAndTheCloseStands)
{
    TabsFixture f;
    // The flag is set before the data set opens, so the refresh that fails is the data set's, when
    // the form's close shows it again.
    f.factory.next.refreshFails = true;
    f.controller->MostrarConjuntoDeDatos(5);
    f.controller->MostrarFormulario(QStringLiteral("venta"), 8, false);

    // The refresh error is shown through the window instead of thrown, and the close is not
    // undone.
    EXPECT_NO_THROW(f.controller->ProcesarMensaje(QStringLiteral("Accion=CerrarPestanaActiva")));

    EXPECT_EQ(f.window.tabs, QList<TabKey> { 1 });
    EXPECT_EQ(f.controller->tabs().activeKey(), 1);
    EXPECT_EQ(f.window.errors, QStringList { "Excepcion: no such table: ventas" });
    EXPECT_TRUE(f.enabled("blEliminar")) << "the ribbon is the data set's";
}

TEST(CloseTab, TheRightNeighbourBecomesActiveAndTheLastCloseResetsTheRibbon)
{
    TabsFixture f;
    f.controller->MostrarConjuntoDeDatos(5); // 1
    f.controller->MostrarConjuntoDeDatos(6); // 2
    f.controller->MostrarConjuntoDeDatos(5); // 3
    // Activating the middle tab makes its close pick the right neighbour, tab 3, whose full grant
    // turns Eliminar back on.
    f.controller->tabActivated(2);
    f.controller->CerrarPestanaActiva();
    EXPECT_EQ(f.controller->tabs().activeKey(), 3);
    EXPECT_TRUE(f.enabled("blEliminar"));

    // The remaining two closes empty the tab bar. With no document left, the ribbon is reset and
    // Eliminar and Actualizar are disabled.
    f.controller->CerrarPestanaActiva();
    f.controller->CerrarPestanaActiva();
    EXPECT_EQ(f.controller->tabs().count(), 0);
    EXPECT_FALSE(f.enabled("blEliminar"));
    EXPECT_FALSE(f.enabled("blActualizar"));
    EXPECT_TRUE(f.window.tabs.isEmpty());
}

TEST(CloseTab, ClosingAnInactiveTabByItsButtonKeepsTheRibbon)
{
    TabsFixture f;
    f.controller->MostrarConjuntoDeDatos(6); // 1
    f.controller->MostrarConjuntoDeDatos(5); // 2, active
    f.calls.clear();

    // Closing a tab that is not active only removes it. Nothing is activated or refreshed, and the
    // ribbon keeps the active tab's commands.
    f.controller->tabClosed(1);

    EXPECT_EQ(f.calls, (QStringList { "removeTab 1" }));
    EXPECT_EQ(f.controller->tabs().activeKey(), 2);
    EXPECT_TRUE(f.enabled("blEliminar"));
}

TEST(RibbonUpdate, AFailingMembershipQueryStillUpdatesEverything)
{
    TabsFixture f;
    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
    f.controller->MostrarConjuntoDeDatos(5);
    ASSERT_TRUE(f.enabled("blEliminar"));
    // Only the second update's membership query fails. The rest of that update still runs, so the
    // view-only data set turns off what the first one enabled, and the membership tabs stay
    // hidden.
    f.data.failMembership = true;

    f.controller->MostrarConjuntoDeDatos(6);

    // The new document does not inherit the previous one's commands.
    EXPECT_FALSE(f.enabled("blEliminar"));
    EXPECT_FALSE(f.enabled("blNuevo"));
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab5")), false);
    EXPECT_EQ(f.ribbon.groupVisible(QStringLiteral("tbPrincipal")), true);
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab8")), false);
    // The failed query leaves exactly one log line naming PerteneceAGrupo.
    EXPECT_TRUE(f.logLines.filter(QStringLiteral("PerteneceAGrupo")).size() == 1);
}

TEST(RibbonUpdate, OnlyTheCustomersWorkspacesAskForGroupMembership)
{
    TabsFixture f;
    // Under the default workspace no membership query is made.
    f.controller->ActualizarBotones(0);
    EXPECT_EQ(f.data.membershipQueries, 0);

    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
    // With 62 among the groups the membership answer reports, this workspace shows dxRibbonTab8.
    f.data.groups = { 62 };
    f.controller->ActualizarBotones(0);
    EXPECT_EQ(f.data.membershipQueries, 1);
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab8")), true);
}

TEST(RibbonUpdate, ThePermissionEditorIsNoDocument)
{
    TabsFixture f;
    f.controller->MostrarConjuntoDeDatos(5);
    // The form opened here is the permission editor, which gives no active document. The ribbon
    // update therefore runs the form branch with no document.
    f.controller->MostrarFormulario(QStringLiteral("formulario"), 1, false);
    EXPECT_EQ(f.controller->DocumentoActivo(), nullptr);
    // Its update is the form's, for no document: Grabar off, Actualizar as the data set left it.
    EXPECT_FALSE(f.enabled("blGrabar"));
    EXPECT_TRUE(f.enabled("blActualizar"));
}

} // namespace
