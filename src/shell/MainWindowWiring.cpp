#include "shell/MainWindowWiring.h"

#include "shell/MainWindowAdapter.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/MainWindowSessionSteps.h"
#include "shell/ShellViewerFactory.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/controller/MainWindowBinding.h"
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
    m_pasos = std::make_unique<MainWindowSessionSteps>(window.controller());
    m_controller = std::make_unique<MainWindowController>(MainWindowController::Services {
        *m_adapter, *services.visores, *services.datos, *m_pasos, *m_cinta, services.cliente, services.log });
    m_adapter->attach(m_controller.get());
    MainWindowBinding::attach(*m_controller, window.controller().seams());
}

MainWindowWiring::~MainWindowWiring()
{
    // The window may outlive this: its seams must not reach a controller that is gone.
    MainWindowSeams& seams = m_window.controller().seams();
    seams.procesarMensaje = nullptr;
    seams.actualizarBotones = nullptr;
    seams.cargarAccesoRapido = nullptr;
    seams.comandoDocumento = nullptr;
    seams.closeDocuments = nullptr;
    m_adapter->attach(nullptr);
}

} // namespace corvel
