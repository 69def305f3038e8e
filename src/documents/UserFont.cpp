#include "documents/UserFont.h"

#include "runtime/PControl.h"

#include <QWidget>

namespace corvel {

void UserFont::apply(QWidget& window)
{
    if (PControl.NombreLetra.isEmpty() && PControl.TamanoLetra <= 0)
        return;
    QFont letra = window.font();
    if (!PControl.NombreLetra.isEmpty())
        letra.setFamily(PControl.NombreLetra);
    if (PControl.TamanoLetra > 0)
        letra.setPointSize(PControl.TamanoLetra);
    window.setFont(letra);
}

} // namespace corvel
