#include "shell/update/MainWindowUpdate.h"

#include "shell/MainWindowSeams.h"
#include "shell/update/QtUpdateDialogs.h"
#include "shell/update/UpdateCheck.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

void MainWindowUpdate::attach(MainWindowSeams& seams, QWidget& ventana)
{
    seams.verificarActualizacion = [ventana = QPointer<QWidget>(&ventana)](const QString& argumento) {
        QtUpdateDialogs dialogos(ventana);
        UpdateCheck verificacion(dialogos, [ventana] {
            // Queued: the check may run inside the window's own activation handler.
            if (ventana)
                QMetaObject::invokeMethod(ventana, &QWidget::close, Qt::QueuedConnection);
        });
        verificacion.VerificarActualizacion(argumento);
    };
}

} // namespace corvel
