#pragma once

#include "platform/data/FieldKind.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace corvel {

class MemTable;

// Copies the current result set of an executed ODBC statement into a MemTable, reading each
// value with SQLGetData in pieces, so long texts and blobs arrive whole.
class OdbcResultReader {
public:
    OdbcResultReader(void* stmt, MemTable& into);
    void readAll(short columnCount);

    // The kind and size an ODBC SQL type maps to.
    static FieldKind kindOf(short sqlType, unsigned long columnSize, int* size);

private:
    // Reads column `c` of the current row into the table; `text` and `bytes` are reused buffers.
    void storeCell(int row, unsigned short c, QString& text, QByteArray& bytes);
    bool readText(unsigned short col, QString& out);
    bool readBytes(unsigned short col, QByteArray& out);

    void* m_stmt; // SQLHSTMT, not owned
    MemTable& m_table;
    std::vector<FieldKind> m_kinds;
};

} // namespace corvel
