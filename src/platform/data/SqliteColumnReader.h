#pragma once

#include "platform/data/FieldKind.h"
#include "platform/data/SqliteDateReader.h"
#include "platform/data/SqliteRowBlock.h"

#include <QString>
#include <vector>

struct sqlite3_stmt;

namespace corvel {

class MemTable;
class MemTableColumn;

// Defines a MemTable's fields from a prepared SQLite statement and stores its rows, copied out
// of it in blocks, into the table.
// Kinds come from the declared column types; a column without one (an expression) takes the
// kind of its value in the first row.
class SqliteColumnReader {
public:
    SqliteColumnReader(sqlite3_stmt* stmt, MemTable& into, bool hasFirstRow);
    ~SqliteColumnReader();
    SqliteColumnReader(const SqliteColumnReader&) = delete;
    SqliteColumnReader& operator=(const SqliteColumnReader&) = delete;

    // What to copy out of the statement, column by column.
    const std::vector<SqliteFetch>& fetches() const { return m_fetches; }
    void store(const SqliteRowBlock& block);
    // Drops the rows appended ahead of the statement; also done when the reader goes.
    void finish();

    // The kind and size a declared column type maps to.
    static FieldKind kindOfDeclaredType(const QString& declType, int* size);

private:
    struct Target; // how the cells of one result column reach the table

    void appendRows();
    void growAhead();
    // The kinds the columns cannot take straight, through the table's conversions.
    void storeThroughTable(int row, int c, const SqliteRowBlock::Cell& cell, const SqliteRowBlock& block);

    MemTable& m_table;
    std::vector<FieldKind> m_kinds;
    std::vector<SqliteFetch> m_fetches;
    std::vector<Target> m_targets;
    SqliteDateReader m_dates;
    std::vector<MemTableColumn*> m_columns; // every column, when the rows go straight in
    int m_row = 0; // the next row to fill
    int m_blockEnd = 0; // rows appended so far
    std::size_t m_growing = 0; // the next column growAhead() looks at
};

} // namespace corvel
