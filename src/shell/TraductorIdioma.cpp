#include "shell/TraductorIdioma.h"

#include "runtime/PControl.h"
#include "shell/TFrmManIdioma.h"

namespace corvel {

QString TraductorIdioma::texto(const QString& clave)
{
    TFrmManIdioma tabla;
    tabla.setIdioma(PControl.Idioma);
    return tabla.ObtenerTexto(clave);
}

} // namespace corvel
