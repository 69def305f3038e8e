#pragma once

#include "platform/data/GridColumnKeys.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace corvel {

class MemTable;

// Keys of a table's fields kept across the engines that read the same table (a pivot grid
// rebuilt for every layout, its drill-down, its chart), so each field is coded once. The owner
// of the table calls forget() when its rows or values change; keys built for another number of
// rows or another kind of field are built again on their own.
class GridColumnKeysCache {
public:
    // Shared, so keys handed out stay valid after the cache builds them again.
    std::shared_ptr<const GridColumnKeys> keys(const MemTable& table, int field);
    // The same for several fields, the missing ones coded side by side.
    std::vector<std::shared_ptr<const GridColumnKeys>> keys(
        const MemTable& table, const std::vector<int>& fields);
    void forget(const MemTable* table);

private:
    struct Entry {
        int rows = 0;
        std::shared_ptr<const GridColumnKeys> keys;
    };
    std::map<std::pair<const MemTable*, int>, Entry> m_entries;
};

} // namespace corvel
