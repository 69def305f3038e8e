#pragma once

#include "shell/update/UpdateService.h"

#include <QPointer>

class QWidget;

namespace corvel {

// The update check from the main window: its boxes are parented to the window, which is
// closed once a setup program has started.
class MainWindowUpdate : public UpdateService {
public:
    explicit MainWindowUpdate(QWidget& window);

    void VerificarActualizacion(const QString& argument) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace corvel
