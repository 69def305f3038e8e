/*
 * Looks up caption texts in a translation table that begin() rebuilds and text() creates on first
 * use, pointing it at PControl.Idioma before each lookup.
 */
#include "shell/LanguageTranslator.h"

#include "runtime/PControl.h"
#include "shell/TFrmManIdioma.h"

namespace corvel {

LanguageTranslator::LanguageTranslator() = default;
LanguageTranslator::~LanguageTranslator() = default;

void LanguageTranslator::begin()
{
    m_table = std::make_unique<TFrmManIdioma>();
}

QString LanguageTranslator::text(const QString& key)
{
    if (!m_table)
        begin();
    // The language is set again on every lookup, so a change of PControl.Idioma counts from the
    // next text without a new table.
    m_table->setIdioma(PControl.Idioma);
    return m_table->ObtenerTexto(key);
}

} // namespace corvel
