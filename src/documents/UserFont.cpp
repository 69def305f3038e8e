/*
 * Puts the user's chosen font family and point size on a window's font, keeping its other
 * attributes.
 */
#include "documents/UserFont.h"

#include "runtime/PControl.h"

#include <QWidget>

namespace corvel {

void UserFont::apply(QWidget& window)
{
    // With neither setting present the window's font is left untouched.
    if (PControl.NombreLetra.isEmpty() && PControl.TamanoLetra <= 0)
        return;
    QFont font = window.font();
    if (!PControl.NombreLetra.isEmpty())
        font.setFamily(PControl.NombreLetra);
    if (PControl.TamanoLetra > 0)
        font.setPointSize(PControl.TamanoLetra);
    window.setFont(font);
}

} // namespace corvel
