/*
 * Installs the seam's update check: each call builds Qt boxes parented to the window, and a check
 * that closes the window once setup has started.
 */
#include "shell/update/ActualizacionPrincipal.h"

#include "shell/PrincipalSeams.h"
#include "shell/update/DialogosActualizacionQt.h"
#include "shell/update/VerificacionActualizacion.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

void ActualizacionPrincipal::conectar(PrincipalSeams& seams, QWidget& ventana)
{
    // The QPointer becomes null if the window is destroyed before the seam runs, and then the
    // close is skipped.
    seams.verificarActualizacion = [ventana = QPointer<QWidget>(&ventana)](const QString& argumento) {
        DialogosActualizacionQt dialogos(ventana);
        VerificacionActualizacion verificacion(dialogos, [ventana] {
            // Queued: the check may run inside the window's own activation handler.
            if (ventana)
                QMetaObject::invokeMethod(ventana, &QWidget::close, Qt::QueuedConnection);
        });
        verificacion.VerificarActualizacion(argumento);
    };
}

} // namespace corvel
