#pragma once

#include "platform/model/GridState.h"

#include <QString>

namespace corvel {

// The stored grid layout, the XML text CONFIGURACION_VISTA: column positions, widths,
// grouping, the filter's text form and the footer and group totals. Neither visibility nor
// sorting is kept.
class StoredGridLayout {
public:
    static QString write(const GridState& state);

    // Applies a stored text to a grid whose columns were just built: widths and grouping by
    // bound field name, the totals by caption, the positions, then the filter (a filter text
    // that cannot be loaded is ignored). False, with nothing changed, when the text is blank.
    static bool apply(GridState& state, const QString& text);
};

} // namespace corvel
