#pragma once

#include "platform/pivot/PivotLayout.h"

#include <QString>
#include <optional>

namespace corvel {

// The chart's part of a user's cube layout.
struct CubeChartSettings {
    bool visible = true;
    QString diagram; // the chart's stable name of its diagram
    bool categoriesFromColumns = true;
};

// A user's own arrangement of a cube as the text Configuracion: Dimensiones with one Dimension
// per pivot field (last field first), then Grafico. Declared ISO-8859-1 and kept to it
// (characters above U+00FF as references), indented three spaces per level.
class CubeLayoutXml {
public:
    static QString ObtenerConfiguracionUsuario(const PivotLayout& layout, const CubeChartSettings& chart);

    // What the text says of the chart: each part only when it holds a usable value.
    struct ChartRead {
        std::optional<bool> visible;
        std::optional<QString> diagram;
    };
    // Applies the text to every field bound (same spelling) to each Dimension's Campo. Words are
    // compared exactly; each Dimension stands on its own: a missing child or an unknown word
    // leaves that setting of the field as it was, an empty Titulo or FormatoDeDespliegue empties
    // it. Areas are set first, then each area is ordered by the stored positions. Raises
    // CorvelError when the text is not well-formed XML.
    static ChartRead AplicarConfiguracionUsuario(const QString& text, PivotLayout& layout);
};

} // namespace corvel
