#pragma once

#include "platform/data/FieldKind.h"

#include <QString>

namespace corvel {

class MemTable;

// Adds a result column to a table the way a data set names it: a name already taken gets
// "_1", "_2"... (a join's two "Id" columns), an unnamed expression "Campo<n>".
class ResultField {
public:
    static int add(MemTable& table, const QString& name, FieldKind kind, int size);
};

} // namespace corvel
