#pragma once

#include <QString>

namespace corvel {

// What the main window's logic asks of the window. TFrmVantixPrincipal implements it; tests
// record the calls.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // The application's title (taskbar and window decorations).
    virtual void setApplicationTitle(const QString& title) = 0;
    // The dock "Acceso Rápido".
    virtual void setNavigatorVisible(bool visible) = 0;
    // Status panels 0 to 4; panel 4 holds the progress bar and has no text.
    virtual void setStatusText(int panel, const QString& text) = 0;
    // The caption of the navigator's filter label (`Label1`).
    virtual void setFilterCaption(const QString& caption) = 0;
    // Shows the login form in the document area.
    virtual void MostrarLogin() = 0;
    // Hides the login form for good and shows the document tabs.
    virtual void mostrarDocumentos() = 0;
    // The standard error box.
    virtual void showError(const QString& message) = 0;
};

} // namespace corvel
