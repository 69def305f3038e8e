#include "shell/MainWindowWiring.h"

#include "shell/MainWindowAdapter.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/ShellViewerFactory.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/controller/MainWindowController.h"
#include "shell/controller/QueryMainWindowData.h"
#include "shell/controller/RibbonModelTarget.h"

namespace corvel {

MainWindowWiring::MainWindowWiring(TFrmVantixPrincipal& window)
    : MainWindowWiring(window, Services())
{
}

MainWindowWiring::MainWindowWiring(TFrmVantixPrincipal& window, Services services)
    : m_window(window)
{
    if (!services.datos) {
        m_datosPropios = std::make_unique<QueryMainWindowData>();
        services.datos = m_datosPropios.get();
    }
    m_adapter = std::make_unique<MainWindowAdapter>(window);
    if (!services.visores) {
        m_visoresPropios = std::make_unique<ShellViewerFactory>(
            [adapter = m_adapter.get()](TabKey key) { return adapter->page(key); });
        services.visores = m_visoresPropios.get();
    }
    m_cinta = std::make_unique<RibbonModelTarget>(window.ribbon());
    MainWindowLifecycle& lifecycle = window.controller();
    m_controller = std::make_unique<MainWindowController>(MainWindowController::Services { *m_adapter,
        *services.visores, *services.datos, lifecycle, *m_cinta, services.cliente, services.log });
    m_adapter->attach(m_controller.get());
    lifecycle.collaborators().documents = m_controller.get();
}

MainWindowWiring::~MainWindowWiring()
{
    // The window may outlive this: it must not reach a controller that is gone.
    m_window.controller().collaborators().documents = nullptr;
    m_adapter->attach(nullptr);
}

} // namespace corvel
