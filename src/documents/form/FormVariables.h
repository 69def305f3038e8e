#pragma once

#include <QString>

namespace corvel {

class MemTable;

// The context variables a form publishes for its record (`ActualizarVariables`).
class FormVariables {
public:
    // "IdRegistro=<id>;" then "<field>=<value>;" for every field of the current row but one
    // named "Id" in any letter case, written through the parameter-line writer (a ";" in a
    // value is escaped). Values by type: integers and texts as they are, dates and times as
    // the SQL literals of `motor`, booleans 1 or 0, anything else empty.
    static QString text(MemTable& record, qint64 recordId, const QString& motor);
    // Sets the context's variables to those of `record`, just "IdRegistro=<id>;" when it has
    // no current row. A record being edited is posted first and left in edit state again.
    static void publish(MemTable& record, qint64 recordId, const QString& motor);
};

} // namespace corvel
