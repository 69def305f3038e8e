#pragma once

#include <QString>

namespace corvel {

// What the per-user preferences read from and apply to the main window: the quick-access
// panel, the skin selector and the fonts. The window implements it; tests record the calls.
class PreferencesTarget {
public:
    virtual ~PreferencesTarget() = default;
    virtual bool autoHide() const = 0;
    virtual void setAutoHide(bool hide) = 0;
    virtual int quickAccessWidth() const = 0;
    virtual void setQuickAccessWidth(int width) = 0;
    // The text shown in the skin selector.
    virtual QString appearance() const = 0;
    // Applies PControl.NombreLetra and PControl.TamanoLetra to the window's fonts.
    virtual void AplicarLetra() = 0;
};

} // namespace corvel
