/*
 * Fills the window's seams with lambdas that capture the controller by reference and forward each
 * call to it. This covers the message text, the ribbon state, the navigator fill, the document
 * commands and the close of the documents.
 */
#include "shell/controller/MainWindowBinding.h"

#include "shell/MainWindowSeams.h"
#include "shell/controller/MainWindowController.h"

namespace corvel::MainWindowBinding {

void attach(MainWindowController& controller, MainWindowSeams& seams)
{
    seams.procesarMensaje = [&controller](const QString& mensaje) { controller.ProcesarMensaje(mensaje); };
    seams.actualizarBotones = [&controller](int tipo) { controller.ActualizarBotones(tipo); };
    seams.cargarAccesoRapido = [&controller] { controller.CargarAccesoRapido(); };
    seams.comandoDocumento = [&controller](const QString& item) { return controller.documentCommand(item); };
    seams.closeDocuments = [&controller] { controller.closeDocuments(); };
}

} // namespace corvel::MainWindowBinding
