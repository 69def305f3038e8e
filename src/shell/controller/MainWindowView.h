#pragma once

#include "shell/controller/DocumentTabs.h"

#include <QString>

namespace corvel {

class DocumentView;
class NavigatorModel;

// What the main window's logic (its lifecycle and its controller) asks of the window.
// TFrmVantixPrincipal implements it; tests record the calls. None of these calls may call
// back into the controller: the window blocks its tab widget's signals while it carries them
// out, and reports the user's own tab changes and closes through the controller's event
// methods.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // --- document tabs, by key -------------------------------------------------------------
    virtual void addTab(TabKey key) = 0; // an empty page at the end
    virtual void activateTab(TabKey key) = 0;
    // Takes the page out at once and deletes it (with its document) later, so a document
    // that asked for its own tab to close returns safely.
    virtual void removeTab(TabKey key) = 0;
    virtual void setTabCaption(TabKey key, const QString& caption) = 0;
    virtual void setTabImage(TabKey key, int image) = 0; // index of the tab images; -1 none
    // Puts a document the viewer factory made for this tab into its page and shows it.
    virtual void showDocument(TabKey key, DocumentView* document) = 0;
    // A page standing in for a viewer this build lacks, saying what it would show.
    virtual void showPlaceholder(TabKey key, const QString& text) = 0;

    // --- status bar ------------------------------------------------------------------------
    // Status panels 0 to 3; panel 4 holds the progress bar and has no text.
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void setProgressVisible(bool visible) = 0; // panel 4
    virtual void setProgressMinimum(int value) = 0;
    virtual void setProgressMaximum(int value) = 0;
    virtual void setProgressPosition(int value) = 0;

    // --- window ----------------------------------------------------------------------------
    // The application's title (taskbar and window decorations).
    virtual void setApplicationTitle(const QString& title) = 0;
    virtual void closeWindow() = 0;
    // The standard error box.
    virtual void showError(const QString& message) = 0;
    // Shows the login form in the document area.
    virtual void MostrarLogin() = 0;
    // Hides the login form for good and shows the document tabs.
    virtual void hideLogin() = 0;

    // --- navigator "Acceso Rápido" ---------------------------------------------------------
    // Draws the navigator anew and shows its dock panel.
    virtual void showNavigator(const NavigatorModel& model) = 0;
    // Empties the navigator and hides its dock panel.
    virtual void hideNavigator() = 0;
    // Item visibility changed after a filter.
    virtual void navigatorFiltered(const NavigatorModel& model) = 0;
    // The caption of the navigator's filter label (`Label1`).
    virtual void setFilterCaption(const QString& caption) = 0;
};

} // namespace corvel
