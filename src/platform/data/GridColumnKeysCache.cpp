/*
 * Hands out shared keys built once per table and field. keys() checks each requested field against
 * its cached entry, codes every stale or absent one in a single buildAll pass, and returns the
 * keys in the order asked. forget() drops all entries of one table.
 */
#include "platform/data/GridColumnKeysCache.h"

#include "platform/data/MemTable.h"

#include <algorithm>

namespace corvel {

std::shared_ptr<const GridColumnKeys> GridColumnKeysCache::keys(const MemTable& table, int field)
{
    return keys(table, std::vector<int> { field }).front();
}

std::vector<std::shared_ptr<const GridColumnKeys>> GridColumnKeysCache::keys(
    const MemTable& table, const std::vector<int>& fields)
{
    std::vector<int> missing;
    for (int field : fields) {
        const Entry& e = m_entries[{ &table, field }];
        // operator[] adds an empty entry for a field not seen yet, so it counts as missing, as do
        // keys built for another row count or field kind.
        if (!e.keys || e.rows != table.rowCount() || e.keys->kind() != table.fieldDef(field).kind)
            missing.push_back(field);
    }
    // A field asked twice, as in {3, 3}, is built only once.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    std::vector<GridColumnKeys> built = GridColumnKeys::buildAll(table, missing);
    for (GridColumnKeys& k : built) {
        Entry& e = m_entries[{ &table, k.field() }];
        e.keys = std::make_shared<const GridColumnKeys>(std::move(k));
        e.rows = table.rowCount();
    }
    std::vector<std::shared_ptr<const GridColumnKeys>> out;
    for (int field : fields)
        out.push_back(m_entries[{ &table, field }].keys);
    return out;
}

void GridColumnKeysCache::forget(const MemTable* table)
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->first.first == table ? m_entries.erase(it) : std::next(it);
}

} // namespace corvel
