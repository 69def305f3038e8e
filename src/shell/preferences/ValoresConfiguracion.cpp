/*
 * Moves the dialog's values between PControl and a plain value struct. editar seeds the dialog
 * callable with desdePControl and, only when it returns values, writes them back with
 * aplicarAPControl and reapplies the window's font.
 */
#include "shell/preferences/ValoresConfiguracion.h"

#include "runtime/PControl.h"
#include "shell/preferences/VentanaPreferencias.h"

namespace corvel {

ValoresConfiguracion ValoresConfiguracion::desdePControl()
{
    return { PControl.NombreLetra, PControl.TamanoLetra, PControl.Idioma, PControl.SeparacionCampos };
}

void ValoresConfiguracion::aplicarAPControl() const
{
    PControl.NombreLetra = NombreLetra;
    PControl.TamanoLetra = TamanoLetra;
    PControl.Idioma = Idioma;
    PControl.SeparacionCampos = SeparacionCampos;
}

bool ValoresConfiguracion::editar(const Dialogo& dialogo, VentanaPreferencias& ventana)
{
    // The dialog gets the current PControl values; an empty optional means it was cancelled.
    const std::optional<ValoresConfiguracion> aceptados = dialogo(desdePControl());
    // On cancel PControl and the fonts stay untouched, and false tells the caller nothing changed.
    if (!aceptados)
        return false;
    aceptados->aplicarAPControl();
    // Called after PControl holds the new values, so the font applied uses the new name and size.
    ventana.AplicarLetra();
    return true;
}

} // namespace corvel
