#include "platform/data/SqliteRowBlock.h"

#include <sqlite3.h>

namespace corvel {

namespace {

// Enough rows that handing a block over costs nothing per row, few enough bytes that the blocks
// in flight stay small.
constexpr int BlockRows = 2048;
constexpr std::size_t BlockBytes = std::size_t(1) << 20;

} // namespace

SqliteRowBlock::SqliteRowBlock(const std::vector<SqliteFetch>& fetches)
    : m_fetches(fetches)
{
    m_cells.reserve(std::size_t(BlockRows) * fetches.size());
}

void SqliteRowBlock::clear()
{
    m_cells.clear();
    m_bytes.clear();
    m_rows = 0;
}

bool SqliteRowBlock::full() const
{
    return m_rows >= BlockRows || m_bytes.size() >= BlockBytes;
}

void SqliteRowBlock::keepBytes(Cell& cell, const void* data, int size)
{
    cell.type = cell.type == SQLITE_BLOB ? SQLITE_BLOB : SQLITE_TEXT;
    cell.size = data ? size : 0;
    cell.offset = m_bytes.size();
    const char* p = static_cast<const char*>(data);
    m_bytes.insert(m_bytes.end(), p, p + cell.size);
}

void SqliteRowBlock::append(sqlite3_stmt* stmt)
{
    const int n = int(m_fetches.size());
    for (int c = 0; c < n; ++c) {
        // The handle belongs to one thread at a time, so the statement's own value is read in
        // place, with no lock to take.
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        Cell& cell = m_cells.emplace_back();
        cell.type = sqlite3_value_type(v);
        cell.size = 0;
        cell.integer = 0;
        if (cell.type == SQLITE_NULL)
            continue;
        switch (m_fetches[std::size_t(c)]) {
        case SqliteFetch::IntegerOrText:
            if (cell.type != SQLITE_INTEGER && cell.type != SQLITE_FLOAT) {
                const unsigned char* text = sqlite3_value_text(v);
                keepBytes(cell, text, sqlite3_value_bytes(v));
                break;
            }
            [[fallthrough]];
        case SqliteFetch::Integer:
            cell.integer = sqlite3_value_int64(v);
            break;
        case SqliteFetch::Real:
            cell.real = sqlite3_value_double(v);
            break;
        case SqliteFetch::Text: {
            const unsigned char* text = sqlite3_value_text(v);
            keepBytes(cell, text, sqlite3_value_bytes(v));
            break;
        }
        case SqliteFetch::Blob: {
            const void* blob = sqlite3_value_blob(v);
            cell.type = SQLITE_BLOB;
            keepBytes(cell, blob, sqlite3_value_bytes(v));
            break;
        }
        }
    }
    ++m_rows;
}

} // namespace corvel
