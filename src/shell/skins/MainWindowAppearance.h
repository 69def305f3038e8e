#pragma once

// The main window's look: the "Apariencia" list of the ribbon (five plain styles, then the
// skins on offer), its visibility, and applying a style or a skin by name. QtCore logic on the
// ribbon model; the painting itself is the applier's.

#include "shell/skins/AppearancePainter.h"
#include "shell/skins/AppearanceService.h"
#include "shell/skins/AppearanceState.h"

#include <QStringList>
#include <memory>

namespace corvel {

class RibbonModel;

class MainWindowAppearance : public AppearanceService {
public:
    static constexpr const char* Grupo = "tbSkins";
    static constexpr const char* Combo = "cxBarEditItem1";
    static constexpr const char* InitialSkin = "Office2007Blue";

    MainWindowAppearance(
        RibbonModel& ribbon, std::shared_ptr<AppearancePainter> applier, QStringList skins = offeredSkins());

    // The look painted by Qt on `ribbon`, following the combo's choice once the combo has
    // finished its own handling. The look lives as long as the ribbon's connection to it.
    static std::shared_ptr<MainWindowAppearance> forRibbon(RibbonModel& ribbon);
    // The combo's choice, applied once the combo has finished its own handling.
    static void comboChanged(const std::shared_ptr<MainWindowAppearance>& appearance);

    // The skins this program carries.
    static QStringList offeredSkins();
    // "Standard", "Flat", "Ultra Flat", "Office 2003", "Windows Theme".
    static QStringList styles();
    // The list's entries: the styles, then the skins in order without "DefaultUserSkinData".
    static QStringList appearanceList(const QStringList& skins);

    bool SkinSelectorVisible() const;
    // A change shows or hides the group, and refills the list applying the first skin.
    void setSkinSelectorVisible(bool visible) override;
    void CargarListaSkins();
    // An empty name switches skins off; an unknown one keeps the skin applied before.
    void AplicarSkin(const QString& name) override;
    void AplicarEstilo(AppearanceKind kind, bool native);
    // The list's entry `index` chosen: 0 to 4 a style ("Windows Theme" native), above a skin
    // named by the combo's text.
    void choose(int index);
    // The entry the combo's text names, -1 when none.
    int chosenIndex() const;

    const AppearanceState& state() const { return m_state; }
    const QStringList& skins() const { return m_skins; }

private:
    void apply();

    RibbonModel& m_ribbon;
    std::shared_ptr<AppearancePainter> m_applier;
    QStringList m_all;
    QStringList m_skins;
    AppearanceState m_state;
};

} // namespace corvel
