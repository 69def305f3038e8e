#pragma once

#include "shell/controller/DocumentTabs.h"

#include <QString>

namespace corvel {

class DocumentView;
class NavigatorModel;

// What the main window's logic asks of the window. None of these calls may call back into
// the controller: the window blocks its tab widget's signals while it carries them out, and
// reports the user's own tab changes and closes through the controller's event methods.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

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
    virtual void setStatusText(int panel, const QString& text) = 0; // panels 2 and 3
    virtual void setProgressVisible(bool visible) = 0; // panel 4
    virtual void setProgressMinimum(int value) = 0;
    virtual void setProgressMaximum(int value) = 0;
    virtual void setProgressPosition(int value) = 0;

    // --- window ----------------------------------------------------------------------------
    virtual void closeWindow() = 0;
    virtual void showLogin() = 0;
    virtual void hideLogin() = 0;
    // Draws the navigator anew and shows its dock panel "Acceso Rápido".
    virtual void showNavigator(const NavigatorModel& model) = 0;
    virtual void hideNavigator() = 0;
    // Item visibility changed after a filter.
    virtual void navigatorFiltered(const NavigatorModel& model) = 0;
};

} // namespace corvel
