/*
 * Walks the ribbon and checks that its commands are dispatched: each item built enabled must have
 * a handler in the window's command table, be listed as doing nothing by design, or be listed as
 * owned by other work, and never two of these at once. The other tests run single commands through
 * `RibbonCommands::run` or `RibbonModel::trigger` and check what the window, its tabs, tray menu
 * and style options show afterwards. Those that call `logIn()` first send the message that loads
 * permissions before they open documents. One test destroys the wiring to check which handlers it
 * owned.
 */
#include "WindowFixture.h"

#include "shell/MainWindowCommands.h"
#include "shell/MainWindowRibbon.h"
#include "shell/RibbonCommands.h"
#include "shell/RibbonStyleOptions.h"
#include "shell/controller/DocumentCommands.h"
#include "shell/customer/CustomerCommands.h"

#include <QMenu>
#include <QSystemTrayIcon>

using namespace corvel;
using namespace corvel::test;

namespace {

// Items whose handlers other work in progress adds; each entry names that work. The walk
// fails when one of them gets a handler, so the list only shrinks.
const QMap<QString, QString>& ownedByOtherWork()
{
    // Empty for now, so every enabled command must have a handler or be listed as inert.
    static const QMap<QString, QString> items = {};
    return items;
}

bool isCommand(RibbonElementKind kind)
{
    return kind != RibbonElementKind::Tab && kind != RibbonElementKind::Group;
}

using RibbonWalk = WindowFixture;

// Whatever a document or the permissions enable later: every item the ribbon is built with
// enabled is walked.
TEST_F(RibbonWalk, EveryEnabledItemHasAHandlerOrDoesNothingByDesign)
{
    logIn();
    RibbonModel design;
    MainWindowRibbon::build(design);
    const RibbonModel& ribbon = window->ribbon();
    const RibbonCommands& commands = window->commands();
    int walked = 0;
    for (const QString& name : ribbon.names()) {
        // Names and kinds come from the live ribbon, but enablement comes from a freshly built
        // design, so items that documents or permissions enable later are walked.
        if (!isCommand(ribbon.kind(name)) || !design.isEnabled(name))
            continue;
        ++walked;
        // One table dispatches every item, the documents' commands among them.
        const bool handled = commands.handles(name);
        const bool inert = RibbonCommands::inert().contains(name);
        const bool pending = ownedByOtherWork().contains(name);
        EXPECT_TRUE(handled || inert || pending)
            << name.toStdString() << " \"" << ribbon.caption(name).toStdString() << "\" has no handler";
        // Each check reports the item's name, and for a missing handler its caption too, so the
        // failure points straight at the item.
        EXPECT_FALSE(handled && inert) << name.toStdString() << " does nothing by design, yet has a handler";
        EXPECT_FALSE(handled && pending)
            << name.toStdString() << " now has a handler: drop it from the list of "
            << ownedByOtherWork().value(name).toStdString();
    }
    qsizetype groups = 0;
    for (const QString& tab : design.tabs())
        groups += design.groups(tab).size();
    // Names that are not tabs or groups are commands, so the count of walked items is the design's
    // names minus its tabs, its groups and the two items built disabled; a mismatch means a
    // command was skipped or an item changed state.
    EXPECT_EQ(walked, design.names().size() - design.tabs().size() - groups - 2)
        << "every item but \"Endosos\" and \"Endosar\", disabled as built";
    // Each name on the inert list must exist in the ribbon, so a renamed or removed item cannot
    // linger there unnoticed.
    for (const QString& name : RibbonCommands::inert())
        EXPECT_TRUE(ribbon.contains(name)) << name.toStdString();
}

TEST_F(RibbonWalk, TheCommandsOfTheDocumentsAndTheCustomerTabsLeaveWithTheWiring)
{
    EXPECT_TRUE(window->commands().handles(QStringLiteral("dxBarLargeButton95")));
    EXPECT_TRUE(window->commands().handles(QStringLiteral("dxBarLargeButton59")));
    EXPECT_TRUE(window->commands().handles(QStringLiteral("blTotalizadores")));
    // Destroying the wiring drops the handlers it registered for documents, tabs and customers,
    // while the window keeps `dxbExit`.
    wiring.reset();
    for (const QString& item :
        DocumentCommands::items() + MainWindowCommands::tabCommands() + CustomerCommands::items())
        EXPECT_FALSE(window->commands().handles(item)) << item.toStdString();
    EXPECT_TRUE(window->commands().handles(QStringLiteral("dxbExit")));
}

TEST_F(RibbonWalk, CerrarPestanaClosesTheActiveTab)
{
    logIn();
    controller().MostrarConjuntoDeDatos(11);
    // A data set and an empty tab give two tabs, so closing the active one leaves exactly one.
    controller().MostrarPestanaVacia();
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_TRUE(window->commands().run(QStringLiteral("dxBarLargeButton95")));
    // Deferred deletions from the close are flushed before the tab widget and the controller are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tabs()->count(), 1);
    EXPECT_EQ(controller().tabs().count(), 1);
}

TEST_F(RibbonWalk, ThePortalPagesOpenAsVantixTabs)
{
    logIn();
    EXPECT_TRUE(window->commands().run(QStringLiteral("dxBarButton2")));
    EXPECT_TRUE(window->commands().run(QStringLiteral("dxBarButton4")));
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->tabText(0), "Vantix");
    EXPECT_EQ(tabs()->tabText(1), "Vantix");
}

TEST_F(RibbonWalk, ActualizarReloadsTheWebPageTab)
{
    logIn();
    controller().MostrarPaginaWeb(1);
    auto* page = dynamic_cast<WebPageWidget*>(controller().DocumentoActivo());
    ASSERT_NE(page, nullptr);
    // The item is enabled explicitly, since this test reaches it through the ribbon's own
    // `trigger` and not the command table.
    window->ribbon().setEnabled(QStringLiteral("blActualizar"), true);
    EXPECT_TRUE(window->ribbon().trigger(QStringLiteral("blActualizar")));
    EXPECT_EQ(page->reloads, 1);
}

TEST_F(RibbonWalk, ZoomKeepsAWholeNumberOnly)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = { { "150", "150" }, { "1,5", "100" }, { "", "100" }, { "abc", "100" }, { "75", "75" } };
    for (const auto& c : cases) {
        window->ribbon().setText(QStringLiteral("bZoom"), QLatin1String(c.typed));
        window->commands().run(QStringLiteral("bZoom"));
        EXPECT_EQ(window->ribbon().text(QStringLiteral("bZoom")), QLatin1String(c.shown)) << c.typed;
    }
}

TEST_F(RibbonWalk, TheTrayMenuShowsTheWindowOrClosesIt)
{
    QSystemTrayIcon* tray = window->trayIcon();
    ASSERT_NE(tray, nullptr);
    // The tray icon exists with its menu, but it is never made visible.
    EXPECT_FALSE(tray->isVisible()) << "never shown";
    QMenu* menu = tray->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), "Mostrar");
    EXPECT_EQ(menu->actions().at(1)->text(), "Salir");
    window->hide();
    // "Mostrar" shows the hidden window and "Salir" hides it again.
    menu->actions().at(0)->trigger();
    EXPECT_TRUE(window->isVisible());
    menu->actions().at(1)->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RibbonWalk, StyleOptionsSwitchTheRibbonStyleAndItsItems)
{
    RibbonModel& ribbon = window->ribbon();
    RibbonCommands& commands = window->commands();
    const RibbonStyleOptions& options = window->styleOptions();
    EXPECT_FALSE(ribbon.isVisible(QStringLiteral("dxRibbonTab2"))) << "the tab itself never shows";

    // Checkable items are set in the model before their command runs, as a click would leave them;
    // `blBarsStyle` is run alone and is expected to switch the ribbon style off, hiding four items
    // and revealing the small-style button.
    ribbon.setChecked(QStringLiteral("UseRibbonForm"), true);
    commands.run(QStringLiteral("UseRibbonForm"));
    EXPECT_TRUE(options.state().ribbonPaintsFrame);

    commands.run(QStringLiteral("blBarsStyle")); // off
    EXPECT_FALSE(options.state().ribbonStyle);
    EXPECT_FALSE(options.state().ribbonPaintsFrame);
    for (const char* item : { "UseRibbonForm", "AppBtnCheck", "btnOnTheWeb", "blBarsStyle" })
        EXPECT_FALSE(ribbon.isVisible(QLatin1String(item))) << item;
    EXPECT_TRUE(ribbon.isVisible(QStringLiteral("btnSmallRibbonStyle")));

    ribbon.setChecked(QStringLiteral("btnSmallRibbonStyle"), true);
    commands.run(QStringLiteral("btnSmallRibbonStyle")); // on again
    EXPECT_TRUE(options.state().ribbonStyle);
    // The frame comes back with the ribbon style because "Use Ribbon Form" is still checked from
    // the first step.
    EXPECT_TRUE(options.state().ribbonPaintsFrame) << "\"Use Ribbon Form\" is still down";
    EXPECT_TRUE(ribbon.element(QStringLiteral("blBarsStyle")).checked);
    EXPECT_FALSE(ribbon.isVisible(QStringLiteral("btnSmallRibbonStyle")));

    ribbon.setChecked(QStringLiteral("ShowQAT"), false);
    commands.run(QStringLiteral("ShowQAT"));
    EXPECT_FALSE(options.state().quickAccessVisible);
    ribbon.setChecked(QStringLiteral("btnDisableAero"), true);
    commands.run(QStringLiteral("btnDisableAero"));
    EXPECT_FALSE(options.state().glass);
}

} // namespace
