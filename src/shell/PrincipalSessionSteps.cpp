/*
 * Forwards the session start's steps to the principal controller's optional seams, skipping empty
 * ones, and saves data source 1's parameters before the cache download so the session reset can
 * restore them.
 */
#include "shell/PrincipalSessionSteps.h"

#include "runtime/PControl.h"
#include "shell/PrincipalController.h"

namespace corvel {

void PrincipalSessionSteps::aplicarSkin(const QString& nombre)
{
    if (m_principal.seams().aplicarSkin)
        m_principal.seams().aplicarSkin(nombre);
}

void PrincipalSessionSteps::descargarModeloLocal()
{
    // Saved before the seam runs, since the download may repoint data source 1.
    m_parametrosCentrales = PControl.ParametrosConexionOD;
    m_guardados = true;
    if (m_principal.seams().descargarModeloLocal)
        m_principal.seams().descargarModeloLocal();
}

void PrincipalSessionSteps::cargarPreferencias()
{
    if (m_principal.seams().cargarPreferencias)
        m_principal.seams().cargarPreferencias();
}

void PrincipalSessionSteps::traducir()
{
    m_principal.Traducir();
}

void PrincipalSessionSteps::reiniciarSesion()
{
    // Restores only when a download saved them; a reset without one leaves the parameters
    // untouched.
    if (m_guardados)
        PControl.ParametrosConexionOD = m_parametrosCentrales;
    m_guardados = false;
    PControl.IdUsuario = 0;
    PControl.NombrePersona.clear();
    PControl.JerarquiaPersona.clear();
}

} // namespace corvel
