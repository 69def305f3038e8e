/*
 * Translates caption keys through a TFrmManIdioma table made on first use, switching it to
 * PControl.Idioma before every lookup so that a language change applies to the next text.
 */
#include "shell/TraductorIdioma.h"

#include "runtime/PControl.h"
#include "shell/TFrmManIdioma.h"

namespace corvel {

TraductorIdioma::TraductorIdioma() = default;
TraductorIdioma::~TraductorIdioma() = default;

void TraductorIdioma::comenzar()
{
    m_tabla = std::make_unique<TFrmManIdioma>();
}

QString TraductorIdioma::texto(const QString& clave)
{
    if (!m_tabla)
        comenzar();
    m_tabla->setIdioma(PControl.Idioma);
    return m_tabla->ObtenerTexto(clave);
}

} // namespace corvel
