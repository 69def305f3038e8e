/*
 * Copies the four preference fields between PControl and a PreferenceValues, and edit() runs a
 * dialog over them.
 */
#include "shell/preferences/PreferenceValues.h"

#include "runtime/PControl.h"
#include "shell/preferences/PreferencesTarget.h"

namespace corvel {

PreferenceValues PreferenceValues::fromPControl()
{
    return { PControl.NombreLetra, PControl.TamanoLetra, PControl.Idioma, PControl.SeparacionCampos };
}

void PreferenceValues::applyToPControl() const
{
    PControl.NombreLetra = NombreLetra;
    PControl.TamanoLetra = TamanoLetra;
    PControl.Idioma = Idioma;
    PControl.SeparacionCampos = SeparacionCampos;
}

bool PreferenceValues::edit(const Dialog& dialog, PreferencesTarget& window)
{
    // The dialog works on a separate value built from PControl, so cancelling leaves PControl
    // unchanged.
    const std::optional<PreferenceValues> accepted = dialog(fromPControl());
    if (!accepted)
        return false;
    accepted->applyToPControl();
    window.AplicarLetra();
    return true;
}

} // namespace corvel
