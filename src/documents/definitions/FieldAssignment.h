#pragma once

#include <QString>

namespace corvel {

// An `ASIGNACION`: a new record of this table opened from a form editing a record of
// `sourceTable` takes into `targetField` the text of that record's `sourceField`.
struct FieldAssignment {
    QString sourceTable;
    QString sourceField;
    QString targetField;

    bool operator==(const FieldAssignment&) const = default;
};

} // namespace corvel
