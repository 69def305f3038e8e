#pragma once

#include "shell/controller/SessionSteps.h"

namespace corvel {

class PrincipalController;

// The session start's steps that belong to the rest of the main window: the translation of its
// captions, and the seams where the cache, the preferences and the looks plug in (an empty seam
// is a step with nothing to do yet). A class used from one thread.
class PrincipalSessionSteps : public SessionSteps {
public:
    explicit PrincipalSessionSteps(PrincipalController& principal)
        : m_principal(principal)
    {
    }

    void aplicarSkin(const QString& nombre) override;
    void descargarModeloLocal() override;
    void cargarPreferencias() override;
    void traducir() override;
    void reiniciarSesion() override;

private:
    PrincipalController& m_principal; // not owned
    // Data source 1 as the login left it, before the cache rebuild pointed it elsewhere.
    QString m_parametrosCentrales;
    bool m_guardados = false;
};

} // namespace corvel
