/*
 * Carries out the session start's look, cache, preference, translation and reset steps. Most steps
 * forward to the principal's seams and do nothing when a seam is empty. The connection parameters
 * the login left are kept, so a session reset can put them back.
 */
#include "shell/MainWindowSessionSteps.h"

#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"

namespace corvel {

void MainWindowSessionSteps::aplicarSkin(const QString& nombre)
{
    if (m_principal.seams().aplicarSkin)
        m_principal.seams().aplicarSkin(nombre);
}

void MainWindowSessionSteps::descargarModeloLocal()
{
    // The parameters are copied before the seam runs because the cache rebuild points them
    // elsewhere. m_guardados makes reiniciarSesion restore only a copy that was really taken.
    m_parametrosCentrales = PControl.ParametrosConexionOD;
    m_guardados = true;
    if (m_principal.seams().descargarModeloLocal)
        m_principal.seams().descargarModeloLocal();
}

void MainWindowSessionSteps::cargarPreferencias()
{
    if (m_principal.seams().cargarPreferencias)
        m_principal.seams().cargarPreferencias();
}

void MainWindowSessionSteps::traducir()
{
    m_principal.Traducir();
}

void MainWindowSessionSteps::reiniciarSesion()
{
    if (m_guardados)
        PControl.ParametrosConexionOD = m_parametrosCentrales;
    m_guardados = false;
    PControl.IdUsuario = 0;
    PControl.NombrePersona.clear();
    PControl.JerarquiaPersona.clear();
}

} // namespace corvel
