#pragma once

#include "platform/data/FieldKind.h"

#include <QByteArray>
#include <vector>

typedef struct st_mysql_stmt MYSQL_STMT;
typedef struct st_mysql_field MYSQL_FIELD;

namespace corvel {

class MemTable;

// Copies the rows of an executed MariaDB statement into a MemTable through the binary protocol:
// integers, reals and dates arrive typed, texts and blobs in buffers sized to the longest value.
class MariaDbResultReader {
public:
    MariaDbResultReader(MYSQL_STMT* stmt, MemTable& into);
    void readAll();

    static FieldKind kindOf(const MYSQL_FIELD& field, int* size);

private:
    MYSQL_STMT* m_stmt; // not owned
    MemTable& m_table;
};

} // namespace corvel
