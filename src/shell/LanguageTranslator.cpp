#include "shell/LanguageTranslator.h"

#include "runtime/PControl.h"
#include "shell/TFrmManIdioma.h"

namespace corvel {

LanguageTranslator::LanguageTranslator() = default;
LanguageTranslator::~LanguageTranslator() = default;

void LanguageTranslator::comenzar()
{
    m_tabla = std::make_unique<TFrmManIdioma>();
}

QString LanguageTranslator::texto(const QString& clave)
{
    if (!m_tabla)
        comenzar();
    m_tabla->setIdioma(PControl.Idioma);
    return m_tabla->ObtenerTexto(clave);
}

} // namespace corvel
