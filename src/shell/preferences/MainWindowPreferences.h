#pragma once

#include "shell/preferences/PreferencesService.h"
#include "shell/preferences/PreferencesTarget.h"
#include "shell/preferences/PreferencesWindow.h"

#include <QObject>

namespace corvel {

// The main window's side of the preferences: its quick-access panel, skin selector and fonts,
// the load after the cache rebuild, the save at close and the dialog of the ribbon button
// "Preferencias". Owned by the window, which plugs it into its session start and ribbon.
class MainWindowPreferences : public QObject, public PreferencesService, public PreferencesTarget {
    Q_OBJECT
public:
    explicit MainWindowPreferences(PreferencesWindow& window);

    // PreferencesService
    void CargarPreferencias() override;
    void GrabarPreferencias(int userId, int objectType, int objectId, const QString& component) override;
    // The dialog "Preferencias" over PControl's values.
    void ShowPreferences();

    // PreferencesTarget
    bool autoHide() const override;
    void setAutoHide(bool hide) override;
    int quickAccessWidth() const override;
    void setQuickAccessWidth(int width) override;
    QString appearance() const override;
    void AplicarLetra() override;

private:
    PreferencesWindow& m_window; // owns this
};

} // namespace corvel
