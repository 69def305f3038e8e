#include "shell/LanguageTranslator.h"

#include "runtime/PControl.h"
#include "shell/TFrmManIdioma.h"

namespace corvel {

LanguageTranslator::LanguageTranslator() = default;
LanguageTranslator::~LanguageTranslator() = default;

void LanguageTranslator::comenzar()
{
    m_table = std::make_unique<TFrmManIdioma>();
}

QString LanguageTranslator::texto(const QString& clave)
{
    if (!m_table)
        comenzar();
    m_table->setIdioma(PControl.Idioma);
    return m_table->ObtenerTexto(clave);
}

} // namespace corvel
