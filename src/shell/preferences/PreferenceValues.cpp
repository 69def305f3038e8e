#include "shell/preferences/PreferenceValues.h"

#include "runtime/PControl.h"
#include "shell/preferences/PreferencesTarget.h"

namespace corvel {

PreferenceValues PreferenceValues::desdePControl()
{
    return { PControl.NombreLetra, PControl.TamanoLetra, PControl.Idioma, PControl.SeparacionCampos };
}

void PreferenceValues::aplicarAPControl() const
{
    PControl.NombreLetra = NombreLetra;
    PControl.TamanoLetra = TamanoLetra;
    PControl.Idioma = Idioma;
    PControl.SeparacionCampos = SeparacionCampos;
}

bool PreferenceValues::editar(const Dialogo& dialogo, PreferencesTarget& ventana)
{
    const std::optional<PreferenceValues> aceptados = dialogo(desdePControl());
    if (!aceptados)
        return false;
    aceptados->aplicarAPControl();
    ventana.AplicarLetra();
    return true;
}

} // namespace corvel
