/*
 * Builds the main window's controller and its collaborators, fills each service the caller left
 * null with one this object owns, and hooks the controller into the window's adapter, customer
 * shell, lifecycle and ribbon commands. The order matters: the data, viewers and ribbon target
 * exist before the controller takes references to them, and the controller exists before anything
 * is pointed at it. The destructor unhooks the lifecycle, the commands and the adapter, so the
 * window, which outlives this object, keeps no pointer to the destroyed controller.
 */
#include "shell/MainWindowWiring.h"

#include "shell/MainWindowCommands.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/ShellViewerFactory.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/controller/DocumentCommands.h"
#include "shell/controller/MainWindowController.h"
#include "shell/controller/QueryMainWindowData.h"
#include "shell/controller/RibbonModelTarget.h"
#include "shell/customer/CustomerCommands.h"
#include "shell/customer/CustomerWorkspaceHooks.h"
#include "shell/customer/MainWindowCustomerShell.h"
#include "shell/customer/QueryCustomerData.h"
#include "shell/window/MainWindowAdapter.h"

namespace corvel {

// Delegates with every service null, so each one is the object's own.
MainWindowWiring::MainWindowWiring(TFrmVantixPrincipal& window)
    : MainWindowWiring(window, Services())
{
}

MainWindowWiring::MainWindowWiring(TFrmVantixPrincipal& window, Services services)
    : m_window(window)
{
    // An owned replacement lives in a member so it stays alive as long as the controller that
    // refers to it.
    if (!services.data) {
        m_ownData = std::make_unique<QueryMainWindowData>();
        services.data = m_ownData.get();
    }
    if (!services.viewers) {
        // A script's caption goes through the controller, which keeps the tabs' captions.
        m_ownViewers = std::make_unique<ShellViewerFactory>(
            [adapter = &window.adapter()](TabKey key) { return adapter->page(key); },
            [this](TabKey key, const QString& caption) {
                // The viewer factory exists before m_controller is assigned, so a caption set in
                // that span is dropped instead of dereferencing a null controller.
                if (m_controller)
                    m_controller->setTabCaption(key, caption);
            });
        services.viewers = m_ownViewers.get();
    }
    m_ribbon = std::make_unique<RibbonModelTarget>(window.ribbon());
    if (!services.customerData) {
        m_customerDataOwn = std::make_unique<QueryCustomerData>();
        services.customerData = m_customerDataOwn.get();
    }
    m_customerShell = std::make_unique<MainWindowCustomerShell>(&window, window.ribbon());
    m_customerHooks = std::make_unique<CustomerWorkspaceHooks>(
        *m_customerShell, *services.customerData, CustomerWorkspaceHooks::programSettings());
    m_customerCommands
        = std::make_unique<CustomerCommands>(*m_customerShell, *services.customerData, *m_customerHooks);
    // An injected hooks object wins for the controller, but the owned CustomerWorkspaceHooks is
    // built either way because CustomerCommands always uses it.
    CustomerHooks* customer = services.customer ? services.customer : m_customerHooks.get();
    MainWindowLifecycle& lifecycle = window.lifecycle();
    m_controller = std::make_unique<MainWindowController>(MainWindowController::Services {
        window, *services.viewers, *services.data, lifecycle, *m_ribbon, customer, services.log });
    // From here the adapter, the customer shell and the lifecycle's documents slot all point at
    // the controller; the destructor undoes the adapter and lifecycle links.
    window.adapter().attach(m_controller.get());
    m_customerShell->attach(m_controller.get());
    lifecycle.collaborators().documents = m_controller.get();
    installCommands();
}

// RibbonCommands::add throws CorvelError when an item already has a handler, so a second wiring on
// the same window can only register after the first is destroyed and has removed its items.
void MainWindowWiring::installCommands()
{
    RibbonCommands& commands = m_window.commands();
    MainWindowController* controller = m_controller.get();
    // The handlers capture the raw controller pointer; they stay valid only until the destructor
    // removes these items.
    MainWindowCommands::installTabCommands(commands,
        { [controller] { controller->CerrarPestanaActiva(); },
            [controller](const QString& url, const QString& caption) {
                controller->MostrarPaginaWebURL(url, caption);
            },
            MainWindowCommands::portal() });
    commands.add(
        DocumentCommands::items(), [controller](const QString& item) { controller->documentCommand(item); });
    commands.add(CustomerCommands::items(),
        [customer = m_customerCommands.get()](const QString& item) { customer->run(item); });
}

MainWindowWiring::~MainWindowWiring()
{
    // The window may outlive this: it must not reach a controller that is gone.
    m_window.lifecycle().collaborators().documents = nullptr;
    // Removes exactly the three lists installCommands added, so a later wiring can register them
    // again without the duplicate error.
    m_window.commands().remove(
        DocumentCommands::items() + MainWindowCommands::tabCommands() + CustomerCommands::items());
    m_window.adapter().attach(nullptr);
}

} // namespace corvel
