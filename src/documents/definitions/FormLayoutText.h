#pragma once

#include "documents/definitions/FormLayout.h"

#include <QString>

namespace corvel {

// Reads and writes the form layout text (stored in `formulario`.`Datos_layout` and in the
// `Formulario` column of data sets and charts) in memory.
class FormLayoutText {
public:
    // Blank text: an empty layout. The older parameter-line form is recognised by its shape
    // (no section header, an "Items" or "TipoComponente1" item) and read as such, so a stored
    // older layout still shows its controls. Anything else is read as INI text: a text that
    // holds no "Lista de Componentes" gives no components.
    static FormLayout read(const QString& text);
    // The INI text: the foreign sections kept from reading, our arrangement, then "Lista de
    // Componentes" with the components in the order given. Lines end in CR LF.
    static QString write(const FormLayout& layout);
    // The same with the components numbered in arrangement order.
    static QString writeInLayoutOrder(const FormLayout& layout);
};

} // namespace corvel
