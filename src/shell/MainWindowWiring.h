#pragma once

// The main window's logic attached to the real window: the controller, the window's side of
// it, the ribbon state landing on the window's ribbon, the session steps, and the text
// callback, ribbon update and navigator fill of the window's seams pointing at the controller.
// Build it after the window and drop it before the window. A class used from one thread.

#include <functional>
#include <memory>

class QString;

namespace corvel {

class CustomerHooks;
class MainWindowAdapter;
class MainWindowController;
class MainWindowData;
class MainWindowSessionSteps;
class RibbonModelTarget;
class TFrmVantixPrincipal;
class ViewerFactory;

class MainWindowWiring {
public:
    // Each null service is the program's own: the databases through TvxQuery, placeholder pages
    // for every viewer, no customer behaviour, the program's log.
    struct Services {
        MainWindowData* datos = nullptr; // not owned
        ViewerFactory* visores = nullptr; // not owned
        CustomerHooks* cliente = nullptr; // not owned
        std::function<void(const QString&)> log;
    };

    explicit MainWindowWiring(TFrmVantixPrincipal& window);
    MainWindowWiring(TFrmVantixPrincipal& window, Services services);
    ~MainWindowWiring();
    MainWindowWiring(const MainWindowWiring&) = delete;
    MainWindowWiring& operator=(const MainWindowWiring&) = delete;

    MainWindowController& controller() const { return *m_controller; }
    MainWindowAdapter& adapter() const { return *m_adapter; }

private:
    TFrmVantixPrincipal& m_window; // not owned
    std::unique_ptr<MainWindowData> m_datosPropios;
    std::unique_ptr<ViewerFactory> m_visoresPropios;
    std::unique_ptr<MainWindowAdapter> m_adapter;
    std::unique_ptr<RibbonModelTarget> m_cinta;
    std::unique_ptr<MainWindowSessionSteps> m_pasos;
    std::unique_ptr<MainWindowController> m_controller;
};

} // namespace corvel
