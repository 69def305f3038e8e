#pragma once

// The main window's logic attached to the real window: the controller, the window's adapter
// handing the user's actions to it, the ribbon state landing on the window's ribbon, and the controller as
// the window's documents, with the window's session start as its session steps. Build it after the window and
// drop it before the window. A class used from one thread.

#include <functional>
#include <memory>

class QString;

namespace corvel {

class CustomerCommands;
class CustomerData;
class CustomerHooks;
class CustomerWorkspaceHooks;
class MainWindowCustomerShell;
class MainWindowController;
class MainWindowData;
class RibbonModelTarget;
class TFrmVantixPrincipal;
class ViewerFactory;

class MainWindowWiring {
public:
    // Each null service is the program's own: the databases through TvxQuery, placeholder pages
    // for every viewer, the customer workspaces' hooks, the program's log. The wiring also
    // adds the ribbon commands that reach the documents, the tabs and the customer tabs.
    struct Services {
        MainWindowData* data = nullptr; // not owned
        ViewerFactory* viewers = nullptr; // not owned
        CustomerHooks* customer = nullptr; // not owned; null: the customer workspaces' hooks
        std::function<void(const QString&)> log;
        CustomerData* customerData = nullptr; // not owned; null: through TvxQuery
    };

    explicit MainWindowWiring(TFrmVantixPrincipal& window);
    MainWindowWiring(TFrmVantixPrincipal& window, Services services);
    ~MainWindowWiring();
    MainWindowWiring(const MainWindowWiring&) = delete;
    MainWindowWiring& operator=(const MainWindowWiring&) = delete;

    MainWindowController& controller() const { return *m_controller; }
    CustomerWorkspaceHooks& customerHooks() const { return *m_customerHooks; }
    CustomerCommands& customerCommands() const { return *m_customerCommands; }

private:
    void installCommands();

    TFrmVantixPrincipal& m_window; // not owned
    std::unique_ptr<MainWindowData> m_ownData;
    std::unique_ptr<ViewerFactory> m_ownViewers;
    std::unique_ptr<CustomerData> m_customerDataOwn;
    std::unique_ptr<MainWindowCustomerShell> m_customerShell;
    std::unique_ptr<CustomerWorkspaceHooks> m_customerHooks;
    std::unique_ptr<CustomerCommands> m_customerCommands;
    std::unique_ptr<RibbonModelTarget> m_ribbon;
    std::unique_ptr<MainWindowController> m_controller;
};

} // namespace corvel
