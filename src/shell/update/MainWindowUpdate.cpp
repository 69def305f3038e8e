#include "shell/update/MainWindowUpdate.h"

#include "documents/MessageBoxService.h"
#include "shell/update/UpdateCheck.h"

#include <QWidget>

namespace corvel {

MainWindowUpdate::MainWindowUpdate(QWidget& window)
    : m_window(&window)
{
}

void MainWindowUpdate::VerificarActualizacion(const QString& argument)
{
    MessageBoxService dialogs(m_window);
    UpdateCheck verification(dialogs, [window = m_window] {
        // Queued: the check may run inside the window's own activation handler.
        if (window)
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    });
    verification.VerificarActualizacion(argument);
}

} // namespace corvel
