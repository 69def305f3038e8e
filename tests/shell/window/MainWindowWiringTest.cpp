/*
 * Tests for the real main window as a user drives it: sign-in through the login's message,
 * navigator filling and filtering, tabs opened from navigator clicks, error boxes from failing
 * openers, tab closing, the ribbon following the active tab, and status and progress messages. The
 * helpers below act through mouse clicks on the tree, tab bar and close buttons rather than
 * calling the widgets' setters, so each path runs through the same signals a user's click would.
 * Most tests start with the fixture's logIn(); the status and close tests work on the window
 * before any sign-in.
 */
#include "WindowFixture.h"

#include "platform/widgets/RibbonBar.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace corvel;
using namespace corvel::test;

namespace {

// Scrolls first so the item's visual rect lies inside the viewport; a click at the rect of an item
// out of view would miss it. The ASSERT ends only this helper, not the calling test.
void clickItem(QTreeView* tree, const QModelIndex& index)
{
    ASSERT_TRUE(index.isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// Clicks the tab bar itself, so the switch goes through the bar's own signals rather than
// setCurrentIndex.
void clickTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The close button sits on the tab's right side; tabButton gives null when the tab has none, which
// fails here.
void clickCloseButton(QTabWidget* tabs, int index)
{
    auto* button = tabs->tabBar()->tabButton(index, QTabBar::RightSide);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Delivers pending deferred deletes now; closed pages stay alive until then, so a QPointer checked
// after this call shows whether the page went.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

using RealWindow = WindowFixture;

TEST_F(RealWindow, TheLoginsMessageStartsTheSessionAndTheNavigatorShowsPermittedItemsByGroup)
{
    EXPECT_FALSE(window->dxDockPanel2()->isVisible()) << "hidden until the first fill";
    logIn();

    EXPECT_EQ(window->dxDockPanel3()->currentWidget(), tabs()) << "the login gives way to the tabs";
    // Checks both which session-start steps ran and their order.
    EXPECT_EQ(steps, QStringList({ "descargarModeloLocal", "cargarPreferencias" }));
    EXPECT_TRUE(window->dxDockPanel2()->isVisible());
    EXPECT_EQ(navigator(),
        QStringList(
            { "Ventas: Ventas por Region, Ventas Mensuales", "Conjuntos de dato: Eventos", "Ayuda: Ayuda" }))
        << "no code 1, no item; blank group, the table's default group";
    EXPECT_EQ(window->statusPanel(3)->text(), "[ DEMO - Usuario Demo]");
    EXPECT_TRUE(PControl.ModeloNegocioLocal);
    EXPECT_FALSE(window->ribbon().isVisible("dxEmpleados")) << "the permission load hides the design menu";
    EXPECT_FALSE(window->ribbon().isVisible("dxFormulario"));
    EXPECT_TRUE(window->ribbon().isVisible("dxBarLargeButton8")) << "Cambiar Clave once signed in";
    EXPECT_EQ(item("Ventas Mensuales").data(NavigatorItemModel::HintRole).toString(), "Tipo=6;Id=11");
}

TEST_F(RealWindow, AFailedSessionStartShowsTheLoginAgainAndReachesTheLogin)
{
    data.permissionsFail = true;
    // The failed start resets the user's Id to 0, so it is set again before the second attempt.
    EXPECT_THROW(logIn(), CorvelError) << "the login form shows it";
    EXPECT_EQ(window->dxDockPanel3()->currentWidget(), window->loginForm());
    EXPECT_FALSE(window->dxDockPanel2()->isVisible());
    EXPECT_FALSE(PControl.ModeloNegocioLocal);
    EXPECT_EQ(PControl.IdUsuario, 0);

    data.permissionsFail = false;
    PControl.IdUsuario = 2;
    logIn();
    EXPECT_EQ(window->dxDockPanel3()->currentWidget(), tabs()) << "a second attempt works";
}

TEST_F(RealWindow, TheFilterRunsOnEnterAndItsButtonClearsIt)
{
    logIn();
    QLineEdit* edit = window->cxButtonEdit1();
    // Spaces around lower-case text check that the filter trims and ignores case, but only once
    // Return is pressed.
    QTest::keyClicks(edit, "  ven ");
    EXPECT_EQ(navigator().size(), 3);
    EXPECT_EQ(navigator().value(2), "Ayuda: Ayuda") << "typing alone filters nothing";

    QTest::keyClick(edit, Qt::Key_Return);
    // A group with no match keeps its header with an empty item list.
    EXPECT_EQ(navigator(),
        QStringList(
            { "Ventas: Ventas por Region, Ventas Mensuales", "Conjuntos de dato: Eventos", "Ayuda: " }))
        << "trimmed, case ignored, anywhere in the caption; groups stay";

    // Triggering the button clears the text and brings the full list back in one step.
    window->adapter().filterButton()->trigger();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(navigator().value(2), "Ayuda: Ayuda");
}

TEST_F(RealWindow, ClickingAnItemOpensItsTabAndAGroupOnlyFolds)
{
    logIn();
    // The first top-level row is the "Ventas" group, expanded after login, so the first click
    // folds it and the second unfolds it.
    const QModelIndex sales = tree()->model()->index(0, 0);
    clickItem(tree(), sales);
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_FALSE(tree()->isExpanded(sales)) << "a group folds instead";
    clickItem(tree(), sales);
    EXPECT_TRUE(tree()->isExpanded(sales));

    clickItem(tree(), item("Ventas por Region"));
    ASSERT_EQ(tabTexts(), QStringList({ "Cubo 1" })) << "no cube viewer yet: a placeholder page";
    auto* marker = tabs()->widget(0)->findChild<QLabel*>("Marcador");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->text().startsWith("Cubo 1"));
    EXPECT_EQ(controller().DocumentoActivo(), nullptr) << "a placeholder is not a document";

    clickItem(tree(), item("Ventas Mensuales"));
    EXPECT_EQ(tabTexts(), QStringList({ "Cubo 1", "Datos 11" }));
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_FALSE(tabs()->tabIcon(1).isNull()) << "data-set tabs show their image";
    EXPECT_NE(tabs()->widget(1)->findChild<DataSetWidget*>(), nullptr);
    EXPECT_EQ(controller().tabs().count(), 2);

    // Two clicks in quick succession make a double click; the expectation checks it still adds
    // only one tab.
    const QModelIndex events = item("Eventos");
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(events).center());
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(events).center());
    EXPECT_EQ(tabTexts(), QStringList({ "Cubo 1", "Datos 11", "Datos 12" }))
        << "a double click opens it once";
}

TEST_F(RealWindow, AnOpenerThatFailsShowsTheErrorBoxAndLeavesNoEmptyTab)
{
    logIn();
    clickItem(tree(), item("Ayuda"));
    factory.failing = true;
    // Armed before the click, since the error box shows during the click's handling.
    const auto box = answerNextMessageBox();
    clickItem(tree(), item("Eventos"));
    EXPECT_EQ(*box, QString::fromUtf8("Excepcion: definición no encontrada"));
    // The tab opened before stays current, and the controller's tab count matches the widget's:
    // the failed opener left nothing behind.
    EXPECT_EQ(tabTexts(), QStringList({ QString::fromUtf8("Página 1") }));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(controller().tabs().count(), 1);
}

TEST_F(RealWindow, ADataSetWhoseStatementFailsKeepsItsNamedTabAndItsOwnCommands)
{
    logIn();
    clickItem(tree(), item("Ventas Mensuales"));
    ASSERT_TRUE(ribbonEnabled("blExportar2"));
    // Unlike the earlier flag, the definition loads and its tab is made; the error comes when its
    // statement runs.
    factory.failingAfterLoad = true;
    const auto box = answerNextMessageBox();
    clickItem(tree(), item("Eventos"));
    EXPECT_EQ(*box, QStringLiteral("Excepcion: no such table: ventas"));
    EXPECT_EQ(tabTexts(), QStringList({ QStringLiteral("Datos 11"), QStringLiteral("Datos 12") }));
    EXPECT_FALSE(ribbonEnabled("blExportar2")) << "data set 12 grants only code 1, not 11's commands";
}

TEST_F(RealWindow, ADataSetKnowsTheTagOfItsTab)
{
    logIn();
    clickItem(tree(), item("Ayuda"));
    clickItem(tree(), item("Ventas Mensuales"));
    auto* viewer = tabs()->widget(1)->findChild<DataSetWidget*>();
    ASSERT_NE(viewer, nullptr);
    // Index 1 because "Ayuda" opened first; the widget and the controller must agree on the same
    // tag.
    EXPECT_EQ(viewer->tabTag, controller().tabs().tabs().at(1).tag);
    EXPECT_GT(viewer->tabTag, 0) << "a data set's tab keeps its creation serial";
}

TEST_F(RealWindow, CloseButtonsCloseTheirOwnTabs)
{
    logIn();
    for (const char* caption : { "Ventas por Region", "Ventas Mensuales", "Ayuda" })
        clickItem(tree(), item(caption));
    ASSERT_EQ(tabs()->count(), 3);
    // Tracked so the page's deletion can be seen once deferred deletes run.
    QPointer<QWidget> middle = tabs()->widget(1);

    clickCloseButton(tabs(), 1);
    // "Página 1" is the caption of the "Ayuda" tab, now at index 1.
    EXPECT_EQ(tabTexts(), QStringList({ "Cubo 1", QString::fromUtf8("Página 1") }));
    EXPECT_EQ(controller().tabs().count(), 2);
    deleteLaterNow();
    EXPECT_TRUE(middle.isNull()) << "the page goes with its document";

    clickCloseButton(tabs(), 1);
    // Closing the higher index first keeps index 0 pointing at the remaining tab.
    clickCloseButton(tabs(), 0);
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_EQ(controller().tabs().count(), 0);
    // With no tabs left the active key falls back to 0.
    EXPECT_EQ(controller().tabs().activeKey(), 0);
}

TEST_F(RealWindow, ADocumentClosingItsOwnTabReturnsSafely)
{
    logIn();
    clickItem(tree(), item("Ayuda"));
    clickItem(tree(), item("Ventas Mensuales"));
    QPointer<DataSetWidget> viewer = tabs()->currentWidget()->findChild<DataSetWidget*>();
    ASSERT_FALSE(viewer.isNull());

    // The document closes its own tab from inside its click handler; deletion is deferred so the
    // handler can finish on a live widget.
    QTest::mouseClick(viewer->closeDocument, Qt::LeftButton);
    ASSERT_FALSE(viewer.isNull()) << "still alive when its handler returns";
    // Text set by the handler after the close, showing it ran to its end.
    EXPECT_EQ(viewer->closeDocument->text(), "cerrado");
    EXPECT_EQ(tabTexts(), QStringList({ QString::fromUtf8("Página 1") }));
    deleteLaterNow();
    EXPECT_TRUE(viewer.isNull());
}

TEST_F(RealWindow, TheRibbonFollowsTheActiveTab)
{
    logIn();
    auto* refresh = window->ribbonBar()->widgetFor("blActualizar");
    ASSERT_NE(refresh, nullptr);
    EXPECT_FALSE(refresh->isEnabled());

    clickItem(tree(), item("Ventas Mensuales"));
    // Kept to count how often the data set's update runs as tabs switch.
    auto* viewer = tabs()->widget(0)->findChild<DataSetWidget*>();
    EXPECT_TRUE(refresh->isEnabled()) << "data set 11 grants code 2";
    EXPECT_TRUE(ribbonEnabled("blExportar2"));
    EXPECT_FALSE(ribbonEnabled("blNuevo"));

    clickItem(tree(), item("Ayuda"));
    // Opening a tab without a document leaves the ribbon unchanged; only switching to that tab
    // recomputes it.
    EXPECT_TRUE(refresh->isEnabled()) << "opening a web page leaves the ribbon as it was";
    clickTab(tabs(), 0);
    clickTab(tabs(), 1);
    EXPECT_FALSE(refresh->isEnabled()) << "a web page's tab is the state without a document";
    EXPECT_FALSE(ribbonEnabled("blExportar2"));

    clickTab(tabs(), 0);
    EXPECT_TRUE(refresh->isEnabled());
    // Two switches back to tab 0 happened since "Ayuda" opened: one before this click and this
    // one.
    EXPECT_EQ(viewer->updates, 2) << "each switch to the data set runs it again";

    // After the close, the "Ayuda" tab moves to index 0 and becomes current, and the ribbon is
    // recomputed for it.
    clickCloseButton(tabs(), 0);
    EXPECT_FALSE(refresh->isEnabled()) << "closing recomputes for the tab that becomes active";
    EXPECT_EQ(tabs()->currentIndex(), 0);

    clickItem(tree(), item("Ventas por Region"));
    clickCloseButton(tabs(), 1);
    clickCloseButton(tabs(), 0);
    EXPECT_FALSE(refresh->isEnabled()) << "no tab left";
}

TEST_F(RealWindow, StatusAndProgressMessagesReachTheStatusBar)
{
    const QString windowBefore = window->statusPanel(2)->text();
    // The message is semicolon-separated key=value pairs; "accion" picks the handler and "Mensaje"
    // carries the text for panel 2.
    window->lifecycle().ProcesarMensaje("accion=ActualizarBarra;Mensaje=Tiempo de Respuesta: 0,5");
    EXPECT_EQ(window->statusPanel(2)->text(), "Tiempo de Respuesta: 0,5");
    EXPECT_NE(windowBefore, window->statusPanel(2)->text());

    QProgressBar* bar = window->cxProgressBar1();
    struct Case {
        const char* message;
        bool visible;
        int minimum, maximum, value;
    };
    // Worked cases: visible=1 with no bounds gives range 0..1 at 0; visible=2 with 0..200 and 50
    // shows those values; visible=0 hides the bar yet still applies 0..10 and 10.
    const Case cases[] = {
        { "accion=ActualizaProgreso;visible=1", true, 0, 1, 0 }, // an empty range is no busy bar
        { "accion=ActualizaProgreso;visible=2;minimo=0;maximo=200;progreso=50", true, 0, 200, 50 },
        { "accion=ActualizaProgreso;visible=0;minimo=0;maximo=10;progreso=10", false, 0, 10, 10 },
    };
    for (const Case& c : cases) {
        window->lifecycle().ProcesarMensaje(QString::fromLatin1(c.message));
        EXPECT_EQ(bar->isVisible(), c.visible) << c.message;
        EXPECT_EQ(bar->minimum(), c.minimum) << c.message;
        EXPECT_EQ(bar->maximum(), c.maximum) << c.message;
        EXPECT_EQ(bar->value(), c.value) << c.message;
    }
}

TEST_F(RealWindow, CerrarAplicacionClosesTheWindow)
{
    // The same message path as the status updates reaches the window's close.
    window->lifecycle().ProcesarMensaje("accion=CerrarAplicacion");
    EXPECT_FALSE(window->isVisible());
}
