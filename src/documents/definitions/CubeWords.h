#pragma once

#include "platform/pivot/PivotLayout.h"

#include <QString>
#include <optional>

namespace corvel {

// The words a stored cube definition uses for areas ("Fila", "Columna", "Dato", "Filtro") and
// summaries ("Suma", "Contar", "Minimo", "Maximo", "Promedio"); read in any letter case.
class CubeWords {
public:
    static QString area(PivotArea area);
    static std::optional<PivotArea> areaOf(const QString& word);
    // Empty for a summary the definition has no word for.
    static QString summary(PivotSummaryType type);
    static std::optional<PivotSummaryType> summaryOf(const QString& word);
};

} // namespace corvel
