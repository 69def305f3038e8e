/*
 * Binds ribbon command names to handlers built from the window's services, and reads the maker's
 * site and portal addresses from the configuration. install covers the window's own commands;
 * installTabCommands covers those tied to document tabs, whose names tabCommands lists. Several
 * names may share one handler.
 */
#include "shell/MainWindowCommands.h"

#include "platform/model/RibbonModel.h"
#include "runtime/CorvelConfig.h"
#include "shell/RibbonCommands.h"

namespace corvel {

namespace {

QString trimmedAddress(QString address)
{
    address = address.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

QString MainWindowCommands::makerSite()
{
    return CorvelConfig::value(QStringLiteral("maker/website")).trimmed();
}

QString MainWindowCommands::portal()
{
    // Without a portal setting the maker's site is used, and either is stripped of trailing
    // slashes.
    return trimmedAddress(CorvelConfig::value(QStringLiteral("maker/portal"), makerSite()));
}

QString MainWindowCommands::zoomText(const QString& text)
{
    bool whole = false;
    // Any text that reads as a 64-bit integer is kept: "150" and "-20" stay, while "12.5" or ""
    // become "100".
    text.toLongLong(&whole);
    return whole ? text : QStringLiteral("100");
}

void MainWindowCommands::install(RibbonCommands& commands, RibbonModel& ribbon, Services s)
{
    commands.add(QStringLiteral("dxbExit"), s.closeWindow);
    commands.add(
        { QStringLiteral("dxBarLargeButton6"), QStringLiteral("blAcercaDe"), QStringLiteral("dxbtnAbout") },
        [about = s.about](const QString&) { about(); });
    commands.add({ QStringLiteral("dxBarLargeButton8"), QStringLiteral("dxBarButton36") },
        [change = s.changePassword](const QString&) { change(); });
    commands.add(QStringLiteral("dxBarLargeButton98"), s.checkUpdate);
    commands.add({ QStringLiteral("btnOnTheWeb"), QStringLiteral("dxBarButton3") },
        [open = s.openExternal, site = s.makerSite](const QString&) { open(site); });
    // The ribbon is captured by reference, so it must outlive these commands. Each run rewrites
    // the zoom text through zoomText.
    commands.add(QStringLiteral("bZoom"), [&ribbon] {
        const QString text = ribbon.text(QStringLiteral("bZoom"));
        ribbon.setText(QStringLiteral("bZoom"), zoomText(text));
    });
    // Reads the search box's text when the command runs, not when it is installed.
    commands.add(QStringLiteral("cxBarEditItem6"), [&ribbon, inform = s.inform] {
        inform(QStringLiteral("Busqueda General [%1]").arg(ribbon.text(QStringLiteral("cxBarEditItem6"))));
    });
}

QStringList MainWindowCommands::tabCommands()
{
    return { QStringLiteral("dxBarLargeButton95"), QStringLiteral("dxBarButton2"),
        QStringLiteral("dxBarButton4") };
}

void MainWindowCommands::installTabCommands(RibbonCommands& commands, TabServices s)
{
    commands.add(QStringLiteral("dxBarLargeButton95"), s.closeActiveTab);
    // The portal is trimmed once at install, and both page addresses are built from that value.
    const QString portal = trimmedAddress(s.portal);
    commands.add(QStringLiteral("dxBarButton2"), [show = s.showWebAddress, portal] {
        show(portal + QStringLiteral("/portal/index.php?accion=3"), QStringLiteral("Vantix"));
    });
    commands.add(QStringLiteral("dxBarButton4"), [show = s.showWebAddress, portal] {
        show(portal + QStringLiteral("/portal/index.php?accion=9"), QStringLiteral("Vantix"));
    });
}

} // namespace corvel
