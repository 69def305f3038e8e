#include "platform/data/SqliteRowBlock.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace corvel {

namespace {

// Enough rows that handing a block over costs nothing per row, few enough cells and bytes that
// the blocks in flight stay small, whatever the width of the rows.
constexpr std::size_t BlockRows = 2048;
constexpr std::size_t BlockBytes = std::size_t(1) << 20;

} // namespace

SqliteRowBlock::SqliteRowBlock(const std::vector<SqliteFetch>& fetches)
    : m_fetches(fetches)
    , m_rowLimit(
          int(std::clamp(MaxCells / std::max<std::size_t>(fetches.size(), 1), std::size_t(16), BlockRows)))
{
}

void SqliteRowBlock::clear()
{
    m_used = 0;
    m_rows = 0;
}

bool SqliteRowBlock::full() const
{
    return m_rows >= m_rowLimit || m_used >= BlockBytes;
}

void SqliteRowBlock::growBytes(std::size_t size)
{
    const std::size_t capacity = std::max({ m_capacity * 2, m_used + size, std::size_t(4096) });
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_used)
        std::memcpy(bytes.get(), m_bytes.get(), m_used);
    m_bytes = std::move(bytes);
    m_capacity = capacity;
}

Q_ALWAYS_INLINE void SqliteRowBlock::keepBytes(Cell& cell, const unsigned char* data, int size)
{
    cell.size = data ? size : 0;
    cell.offset = m_used;
    if (m_capacity - m_used < std::size_t(cell.size))
        growBytes(std::size_t(cell.size));
    // An empty text or blob may come as a null pointer, which memcpy must not be given.
    if (cell.size)
        std::memcpy(m_bytes.get() + m_used, data, std::size_t(cell.size));
    m_used += std::size_t(cell.size);
}

void SqliteRowBlock::append(sqlite3_stmt* stmt)
{
    const std::size_t n = m_fetches.size();
    const std::size_t at = std::size_t(m_rows) * n;
    // A block is filled again and again: its cells grow during the first fill only.
    if (at + n > m_cells.size())
        m_cells.resize(std::max(m_cells.size() * 2, at + n));
    Cell* cells = m_cells.data() + at;
    for (std::size_t c = 0; c < n; ++c) {
        // The handle belongs to one thread at a time, so the statement's own value is read in
        // place, with no lock to take.
        sqlite3_value* v = sqlite3_column_value(stmt, int(c));
        Cell& cell = cells[c];
        cell.type = sqlite3_value_type(v);
        if (cell.type == SQLITE_NULL)
            continue;
        switch (m_fetches[c]) {
        case SqliteFetch::IntegerOrText:
            if (cell.type != SQLITE_INTEGER && cell.type != SQLITE_FLOAT) {
                cell.type = SQLITE_TEXT;
                keepBytes(cell, sqlite3_value_text(v), sqlite3_value_bytes(v));
                break;
            }
            [[fallthrough]];
        case SqliteFetch::Integer:
            cell.integer = sqlite3_value_int64(v);
            break;
        case SqliteFetch::Real:
            cell.real = sqlite3_value_double(v);
            break;
        case SqliteFetch::Text:
            cell.type = SQLITE_TEXT;
            keepBytes(cell, sqlite3_value_text(v), sqlite3_value_bytes(v));
            break;
        case SqliteFetch::Blob:
            cell.type = SQLITE_BLOB;
            keepBytes(cell, static_cast<const unsigned char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            break;
        }
    }
    ++m_rows;
}

} // namespace corvel
