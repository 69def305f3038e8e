/*
 * Checks the main window's ribbon commands. SetUp builds the ribbon, then installs the window
 * commands and the tab commands with services that only log a word. Each test runs items by
 * component name and compares the log. Each item is bound to one handler, and run returns false
 * for an item that has none.
 */
#include "shell/MainWindowCommands.h"

#include "platform/model/RibbonModel.h"
#include "shell/MainWindowRibbon.h"
#include "shell/RibbonCommands.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

struct WindowCommands : ::testing::Test {
    RibbonModel ribbon;
    RibbonCommands commands;
    QStringList log;

    void SetUp() override
    {
        MainWindowRibbon::build(ribbon);
        MainWindowCommands::Services s;
        // Each service logs a distinct word, so a case's expected line names the service that ran.
        s.closeWindow = [this] { log << "cerrar"; };
        s.about = [this] { log << "acerca"; };
        s.changePassword = [this] { log << "clave"; };
        s.checkUpdate = [this] { log << "version"; };
        s.openExternal = [this](const QString& target) { log << "abrir " + target; };
        s.inform = [this](const QString& text) { log << "mensaje " + text; };
        s.makerSite = QStringLiteral("https://fabricante.example");
        MainWindowCommands::install(commands, ribbon, s);
        // The tab commands get a close-tab callback and an open callback that logs the caption and
        // then the address; the expected lines show each address made from the base given here,
        // whose trailing slash is followed by a page path and an action number.
        MainWindowCommands::installTabCommands(commands,
            { [this] { log << "cerrar pestana"; },
                [this](const QString& url, const QString& caption) { log << caption + " " + url; },
                QStringLiteral("https://portal.example/") });
    }
};

TEST_F(WindowCommands, EachItemDoesItsOneThing)
{
    const struct {
        const char* item;
        const char* effect;
    } cases[] = {
        { "dxbExit", "cerrar" },
        { "dxBarLargeButton6", "acerca" },
        { "blAcercaDe", "acerca" },
        { "dxbtnAbout", "acerca" },
        { "dxBarLargeButton8", "clave" },
        { "dxBarButton36", "clave" },
        { "dxBarLargeButton98", "version" },
        { "dxBarLargeButton95", "cerrar pestana" },
        { "btnOnTheWeb", "abrir https://fabricante.example" },
        { "dxBarButton3", "abrir https://fabricante.example" },
        { "dxBarButton2", "Vantix https://portal.example/portal/index.php?accion=3" },
        { "dxBarButton4", "Vantix https://portal.example/portal/index.php?accion=9" },
    };
    for (const auto& c : cases) {
        // The log is cleared per case, so each case sees only its own line even though several
        // items share one service, as the four about items do.
        log.clear();
        EXPECT_TRUE(commands.run(QLatin1String(c.item))) << c.item;
        EXPECT_EQ(log, QStringList { QString::fromUtf8(c.effect) }) << c.item;
    }
    // blDia has no handler, so run reports false and logs nothing.
    EXPECT_FALSE(commands.run(QStringLiteral("blDia"))) << "\"Dia\" does nothing";
}

TEST_F(WindowCommands, BuscarSaysWhatWasTyped)
{
    // The search item's text is read from the ribbon when the command runs, and it is passed to
    // inform in brackets after a fixed label.
    ribbon.setText(QStringLiteral("cxBarEditItem6"), QStringLiteral("hola"));
    commands.run(QStringLiteral("cxBarEditItem6"));
    EXPECT_EQ(log, QStringList { "mensaje Busqueda General [hola]" });
}

TEST_F(WindowCommands, AnItemTakesOneHandlerOnly)
{
    // Adding a second handler for an item that already has one throws; after remove, both handles
    // and run answer false.
    EXPECT_ANY_THROW(commands.add(QStringLiteral("dxbExit"), [] {}));
    commands.remove({ QStringLiteral("dxbExit") });
    EXPECT_FALSE(commands.handles(QStringLiteral("dxbExit")));
    EXPECT_FALSE(commands.run(QStringLiteral("dxbExit")));
}

} // namespace
