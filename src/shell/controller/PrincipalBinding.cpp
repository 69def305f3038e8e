/*
 * Points the window's seam callbacks at the controller: each lambda captures it by reference and
 * forwards its arguments, so the seams hold no state of their own and must not be called after the
 * controller is gone.
 */
#include "shell/controller/PrincipalBinding.h"

#include "shell/PrincipalSeams.h"
#include "shell/controller/MainWindowController.h"

namespace corvel::PrincipalBinding {

void conectar(MainWindowController& controller, PrincipalSeams& seams)
{
    seams.procesarMensaje = [&controller](const QString& mensaje) { controller.ProcesarMensaje(mensaje); };
    seams.actualizarBotones = [&controller](int tipo) { controller.ActualizarBotones(tipo); };
    seams.cargarAccesoRapido = [&controller] { controller.CargarAccesoRapido(); };
    seams.comandoDocumento = [&controller](const QString& item) { return controller.ComandoDocumento(item); };
    seams.cerrarDocumentos = [&controller] { controller.cerrarDocumentos(); };
}

} // namespace corvel::PrincipalBinding
