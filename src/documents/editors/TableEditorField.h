#pragma once

#include "platform/data/FieldKind.h"

#include <QString>

namespace corvel {

// One row of the table-definition editor's field grid.
struct TableEditorField {
    QString Nombre;
    QString Tipo = QStringLiteral("texto");
    int Largo = 0;
    QString Descripcion;
    FieldKind Id_tipo = FieldKind::Text; // the column's kind as the database gave it; not saved
    bool Clave = false;
    QString Tipo_referencia; // "", "Tabla" or "Lista"
    int Id_tipo_referencia = 0;
    QString Detalle_referencia; // XML REFERENCIA or the older encoded line
    bool Obligatorio = false;
    QString Formato;

    // The word of a reference kind: "" for 0 and unknown kinds, "Tabla", "Lista".
    static QString referenceWord(int type)
    {
        return type == 1 ? QStringLiteral("Tabla") : type == 2 ? QStringLiteral("Lista") : QString();
    }
};

} // namespace corvel
