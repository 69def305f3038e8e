#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace corvel {

// How a loader asks for the values of one result column.
enum class SqliteFetch : quint8 {
    Integer, // as an integer, whatever is stored
    IntegerOrText, // numbers as integers, anything else as its text
    Real,
    Text,
    Blob,
};

// Rows copied out of a statement so that they outlive its next step: the numbers in the cells,
// texts and blobs in one byte buffer. A block is filled and read again and again, so its memory
// stays warm.
class SqliteRowBlock {
public:
    struct Cell {
        int type; // as stored (SQLITE_INTEGER ... SQLITE_NULL); SQLITE_TEXT when bytes were kept
        int size; // bytes of a text or blob
        union {
            qint64 integer;
            double real;
            std::size_t offset; // of a text or blob in the byte buffer
        };
    };

    // Cells a block holds at most (rows of more than 1024 columns come 16 to a block).
    static constexpr std::size_t MaxCells = 16384;

    explicit SqliteRowBlock(const std::vector<SqliteFetch>& fetches);

    void clear();
    void append(sqlite3_stmt* stmt); // the statement's current row
    // Full enough to be handed over.
    bool full() const;

    int rows() const { return m_rows; }
    const Cell* row(int r) const { return m_cells.data() + std::size_t(r) * m_fetches.size(); }
    const char* bytes(const Cell& cell) const { return m_bytes.get() + cell.offset; }

private:
    void keepBytes(Cell& cell, const unsigned char* data, int size);
    void growBytes(std::size_t size);

    const std::vector<SqliteFetch>& m_fetches; // one per column
    const int m_rowLimit;
    std::vector<Cell> m_cells;
    // Texts and blobs one after another; grown by hand, as a vector would zero what it adds.
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
    int m_rows = 0;
};

} // namespace corvel
