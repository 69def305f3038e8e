#pragma once

#include "documents/definitions/CubeDefinition.h"

#include <QString>

namespace corvel {

// Reads a cube's definition text (column Datos of cubo) into a pivot arrangement. Two forms:
// the XML document the cube editor writes (root Datos, Cubo, one Dimension per field) and the
// older key=value line (FiltroItems/Filtro%d, ColumnaItems/Columna%d, FilaItems/Fila%d,
// ValorItems/Valor%d). Any text without "?xml" is the older form.
class CubeDefinitionReader {
public:
    // Fields a definition may place; the ones after are left out and noted in `skipped`. A
    // count of the older form above the items its text holds is taken as that number.
    static constexpr int kMaxFields = 4096;

    static CubeDefinition read(const QString& text);
    // Raises CorvelError when the document is not well-formed XML. Each Dimension is read on
    // its own: a missing child takes its default (visible, filter area, totals shown, no
    // format, sum); a Dimension without Campo is skipped.
    static CubeDefinition AplicarDefinicionXML(const QString& text);
    static CubeDefinition AplicarDefinicionTexto(const QString& text);
};

} // namespace corvel
