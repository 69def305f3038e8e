#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace corvel {

class RibbonCommands;
class RibbonModel;

// The handlers of the ribbon's own commands (application menu, "Inicio", "Calendario" and the
// items linked nowhere) on what the window offers. QtCore only.
class MainWindowCommands {
public:
    struct Services {
        std::function<void()> closeWindow;
        std::function<void()> about;
        std::function<void()> changePassword;
        std::function<void()> checkUpdate;
        std::function<void(const QString&)> openExternal;
        std::function<void(const QString&)> inform;
        QString makerSite; // the maker's web site
    };
    // What the document tabs offer to the ribbon.
    struct TabServices {
        std::function<void()> closeActiveTab;
        std::function<void(const QString& url, const QString& caption)> showWebAddress;
        QString portal; // base address of the portal pages
    };

    // Settings from corvel.ini: [maker] website=, portal= (default: the web site).
    static QString makerSite();
    static QString portal();

    static void install(RibbonCommands& commands, RibbonModel& ribbon, Services services);
    static void installTabCommands(RibbonCommands& commands, TabServices services);
    static QStringList tabCommands();

    // "Zoom" keeps a whole number and shows "100" for anything else.
    static QString zoomText(const QString& text);
};

} // namespace corvel
