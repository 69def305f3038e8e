/*
 * Exercises the main shell window TFrmVantixPrincipal and the small windows around it. The first
 * test follows a start: built from key=value parameters, the window shows only the Inicio tab with
 * the login in the central stack. After a CargarPermisos message from its lifecycle, the stack
 * switches to the document tabs. Later tests drive ribbon items through the window's command
 * registry and check that a thrown CorvelError ends up in a modal message box instead of escaping
 * trigger.
 */
#include "shell/TFrmVantixPrincipal.h"
#include "FakeShellParts.h"
#include "platform/core/CorvelError.h"
#include "platform/model/RibbonModel.h"
#include "platform/widgets/RibbonBar.h"
#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/TADSI.h"
#include "shell/TFrmAcercaDeCorvel.h"
#include "shell/TFrmManIdioma.h"
#include "shell/TFrmSplash.h"

#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::FakeShellParts;

namespace {

// Reads the tab texts in bar order from the ribbon's QTabBar.
QStringList visibleTabs(RibbonBar* bar)
{
    QStringList out;
    for (int i = 0; i < bar->tabBar()->count(); ++i)
        out << bar->tabBar()->tabText(i);
    return out;
}

} // namespace

TEST(TFrmVantixPrincipal, StartsWithTheLoginTheRibbonAndTheStatusBar)
{
    // Clears any handler left behind for the language table's static file notice.
    TFrmManIdioma::setFileNotice({});
    // Starts with IdUsuario 0, and the expectations below are those of a window before sign-in.
    PControl.IdUsuario = 0;
    // The key=value parameter ends up in PControl.Parametros, where it is read back below under
    // the lower-case key espacio.
    TFrmVantixPrincipal window({ "Espacio=DEMO" });
    window.show();

    EXPECT_EQ(window.windowTitle(), "Vantix");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Corvel");
    EXPECT_EQ(visibleTabs(window.ribbonBar()), QStringList({ "Inicio" })) << "no customer tab before sign-in";
    EXPECT_EQ(window.dxDockPanel3()->currentWidget(), window.loginForm());
    EXPECT_FALSE(window.dxDockPanel2()->isVisible());
    EXPECT_EQ(window.dxDockPanel2()->windowTitle(), QString::fromUtf8("Acceso Rápido"));
    EXPECT_EQ(window.statusPanel(2)->text(), "Vantix: 1.0.0.0");
    EXPECT_EQ(window.statusPanel(3)->text(), "Usuario");
    EXPECT_FALSE(window.cxProgressBar1()->isVisible());
    EXPECT_TRUE(window.cxPageControl1()->tabsClosable());
    EXPECT_EQ(PControl.Parametros->Value("espacio"), "DEMO");
    auto* about = qobject_cast<QToolButton*>(window.ribbonBar()->widgetFor("dxBarLargeButton6"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "Acerca de");

    // The CargarPermisos message moves the central stack from the login to the document tabs, and
    // a later resize must not bring the login back.
    window.lifecycle().ProcesarMensaje("accion=CargarPermisos;");
    EXPECT_EQ(window.dxDockPanel3()->currentWidget(), window.cxPageControl1());
    window.resize(700, 500);
    EXPECT_EQ(window.dxDockPanel3()->currentWidget(), window.cxPageControl1())
        << "a resize keeps the login hidden";
    // The tabs are closable, so a close request on the only tab removes it and leaves the page
    // control empty.
    auto* page = new QWidget;
    window.cxPageControl1()->addTab(page, "Doc");
    emit window.cxPageControl1()->tabCloseRequested(0);
    EXPECT_EQ(window.cxPageControl1()->count(), 0);

    // The last application-menu action is the one that closes the window.
    window.ribbonBar()->applicationMenu()->actions().last()->trigger();
    EXPECT_FALSE(window.isVisible()) << "Salir closes the window";
}

TEST(TFrmVantixPrincipal, TheLoginFormTakesThePlaceholdersPlace)
{
    // Built with no parameters at all.
    TFrmVantixPrincipal window({});
    auto* form = new QLabel("login");
    // The new form replaces the placeholder instead of being added beside it, so the stack still
    // holds only two widgets.
    window.setLoginForm(form);
    EXPECT_EQ(window.dxDockPanel3()->currentWidget(), form);
    EXPECT_EQ(window.dxDockPanel3()->count(), 2);
}

TEST(TFrmVantixPrincipal, RibbonItemsRunTheirCommandAndTheirFailureGoesToTheErrorBox)
{
    TFrmVantixPrincipal window({});
    QStringList steps;
    // Commands are registered under the ribbon item's name, and an item must be enabled before
    // trigger runs its command.
    window.commands().add(QStringLiteral("blTotalizadores"), [&] { steps << "totalizadores"; });
    window.commands().add(
        QStringLiteral("blActualizar"), [] { throw CorvelError(QStringLiteral("no such table: venta")); });
    window.ribbon().setEnabled(QStringLiteral("blTotalizadores"), true);
    window.ribbon().setEnabled(QStringLiteral("blActualizar"), true);
    window.ribbon().trigger(QStringLiteral("blTotalizadores"));
    EXPECT_EQ(steps, QStringList({ "totalizadores" }));
    QStringList boxes;
    // The error box is modal and would block trigger. So a zero-delay timer, queued first, runs
    // inside the box's event loop, reads its label and closes it.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxes << box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->close();
        }
    });
    window.ribbon().trigger(QStringLiteral("blActualizar"));
    // The box shows the exception's message behind the Excepcion: prefix.
    EXPECT_EQ(boxes, QStringList({ "Excepcion: no such table: venta" }));
}

TEST(SmallWindows, SplashAboutBoxAndAccount)
{
    TFrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(800, 400));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.Timer1()->interval(), 3000);
    // Shortens the 3000 ms timer so exec returns Accepted after 10 ms.
    splash.Timer1()->setInterval(10);
    EXPECT_EQ(splash.exec(), QDialog::Accepted) << "the timer closes it";

    TFrmAcercaDeCorvel about;
    EXPECT_EQ(about.Label2()->text(), "Version: 1.0.0.0");

    const TADSI account;
    EXPECT_FALSE(account.CurrentUserName().isEmpty());
    // The domain is the machine's host name, and empty credentials do not authenticate.
    EXPECT_EQ(account.CurrentDomain(), QSysInfo::machineHostName());
    EXPECT_FALSE(account.Authenticate("", "", ""));
}
