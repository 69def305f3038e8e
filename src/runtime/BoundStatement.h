#pragma once

#include "platform/data/SqlValue.h"

#include <QString>

namespace corvel {

// A statement and the values of its "?" placeholders, in order. Literal statements (the HTTP
// back end) carry no values.
struct BoundStatement {
    QString sql;
    SqlParams params;

    bool isEmpty() const { return sql.isEmpty(); }
};

} // namespace corvel
