#pragma once

#include "documents/definitions/TableDefinition.h"

#include <QString>

namespace corvel {

// Writes the table definition document as other clients store it: the declaration
// `<?xml version="1.0" encoding="ISO-8859-1" ?>` and CR LF, then the root TABLA on one line
// with NOMBRE, EXPRESION_DESCRIPTIVA, EXPRESION_DESCRIPTIVA_LARGA (both trimmed), CAMPOS and
// ASIGNACIONES (both always present), and a closing CR LF. Every CAMPO holds its eight
// children in order; an ASIGNACION without CAMPO_DESTINO is left out. Empty elements are
// written as <NAME/>. Characters above U+00FF go as numeric references, so the text stays
// within the declared encoding.
class TableDefinitionWriter {
public:
    static QString write(const TableDefinition& definition);
    // One CAMPO element.
    static QString xmlField(const FieldDefinition& campo);
};

} // namespace corvel
