#pragma once

#include <QString>

namespace corvel {

// One pivot field as the cube editor lists it.
struct CubeEditorRow {
    QString Campo;
    bool Visible = false;
    bool Totales = true;
    QString Ubicacion = QStringLiteral("Filtro");
    QString Formato;
    QString Tipo_total;

    bool operator==(const CubeEditorRow&) const = default;
};

} // namespace corvel
