#pragma once

#include <QString>

namespace corvel {

class Connection;
class MemTable;

// The bulk loader of the local cache: moves the rows of a result into a cache table of the
// same name. Each cache column takes the result field of the same name (letter case ignored);
// fields the table lacks are dropped and columns the result lacks stay empty. Date-times bound
// for REAL columns are stored as day numbers, which the data layer reads back as date-times.
// A class used from one thread.
class CacheTableLoader {
public:
    explicit CacheTableLoader(Connection& cache)
        : m_cache(cache)
    {
    }

    // Empties the table and loads every row of `rows` in one transaction: on failure the table
    // keeps what it held. Returns the rows loaded.
    qint64 replace(const QString& tabla, const MemTable& rows);
    // Appends the rows (inside the caller's transaction, if any).
    qint64 add(const QString& tabla, const MemTable& rows);

private:
    Connection& m_cache; // not owned
};

} // namespace corvel
