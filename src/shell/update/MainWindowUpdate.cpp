#include "shell/update/MainWindowUpdate.h"

#include "documents/MessageBoxService.h"
#include "shell/update/UpdateCheck.h"

#include <QWidget>

namespace corvel {

MainWindowUpdate::MainWindowUpdate(QWidget& ventana)
    : m_ventana(&ventana)
{
}

void MainWindowUpdate::VerificarActualizacion(const QString& argumento)
{
    MessageBoxService dialogos(m_ventana);
    UpdateCheck verificacion(dialogos, [ventana = m_ventana] {
        // Queued: the check may run inside the window's own activation handler.
        if (ventana)
            QMetaObject::invokeMethod(ventana, &QWidget::close, Qt::QueuedConnection);
    });
    verificacion.VerificarActualizacion(argumento);
}

} // namespace corvel
