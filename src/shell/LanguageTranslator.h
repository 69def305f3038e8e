#pragma once

#include "documents/common/CaptionTranslator.h"

#include <memory>

namespace corvel {

class TFrmManIdioma;

// Caption texts from the translation table in PControl.Idioma; the file is read once per
// translation pass, so a changed file counts from the next one.
class LanguageTranslator : public CaptionTranslator {
public:
    LanguageTranslator();
    ~LanguageTranslator() override;
    void begin() override;
    QString text(const QString& key) override;

private:
    std::unique_ptr<TFrmManIdioma> m_table;
};

} // namespace corvel
