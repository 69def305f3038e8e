#pragma once

#include <QString>

namespace corvel {

// An `ASIGNACION`: a new record of this table opened from a form editing a record of
// `tablaOrigen` takes into `campoDestino` the text of that record's `campoOrigen`.
struct FieldAssignment {
    QString tablaOrigen;
    QString campoOrigen;
    QString campoDestino;

    bool operator==(const FieldAssignment&) const = default;
};

} // namespace corvel
