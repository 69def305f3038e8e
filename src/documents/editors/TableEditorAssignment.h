#pragma once

#include <QString>

namespace corvel {

// One row of the editor's assignment grid: a field of a registered table and the field of
// this table it fills in a new record. A row read from the definition whose source is no
// longer registered is kept, marked, so that a save does not drop it.
struct TableEditorAssignment {
    QString Tabla_origen;
    QString Campo_origen;
    QString Campo_destino;
    bool registered = true;
};

} // namespace corvel
