#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace corvel {

class PreferencesTarget;

// What the dialog "Preferencias" shows and gives back.
struct PreferenceValues {
    QString NombreLetra;
    int TamanoLetra = 10;
    QString Idioma;
    bool SeparacionCampos = false;

    static PreferenceValues fromPControl();
    void applyToPControl() const;

    // The dialog: shown with the values, answers the accepted ones or nothing when cancelled.
    using Dialog = std::function<std::optional<PreferenceValues>(const PreferenceValues&)>;
    // The ribbon command: the values of PControl through the dialog; on acceptance back into
    // PControl and the font applied at once. Nothing is stored here (the close saves).
    static bool edit(const Dialog& dialog, PreferencesTarget& window);
};

} // namespace corvel
