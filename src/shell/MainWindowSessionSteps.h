#pragma once

#include "shell/controller/SessionSteps.h"

namespace corvel {

class MainWindowLifecycle;

// The session start's steps that belong to the rest of the main window: the translation of its
// captions, and the seams of the cache, the preferences and the looks (an empty seam is a step
// with nothing to do). A class used from one thread.
class MainWindowSessionSteps : public SessionSteps {
public:
    explicit MainWindowSessionSteps(MainWindowLifecycle& principal)
        : m_principal(principal)
    {
    }

    void aplicarSkin(const QString& nombre) override;
    void descargarModeloLocal() override;
    void cargarPreferencias() override;
    void traducir() override;
    void reiniciarSesion() override;

private:
    MainWindowLifecycle& m_principal; // not owned
    // Data source 1 as the login left it, before the cache rebuild pointed it elsewhere.
    QString m_parametrosCentrales;
    bool m_guardados = false;
};

} // namespace corvel
