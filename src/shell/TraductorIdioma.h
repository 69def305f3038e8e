#pragma once

#include "documents/dataset/TraductorTitulos.h"

namespace corvel {

// Caption texts from the translation table in PControl.Idioma; the table is read at each
// translation pass (begin() .. texto() ...), so a changed file counts from the next one.
class TraductorIdioma : public TraductorTitulos {
public:
    QString texto(const QString& clave) override;
};

} // namespace corvel
