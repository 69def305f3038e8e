#include "platform/data/GridColumnKeysCache.h"

#include "platform/data/MemTable.h"

namespace corvel {

std::shared_ptr<const GridColumnKeys> GridColumnKeysCache::keys(const MemTable& table, int field)
{
    Entry& e = m_entries[{ &table, field }];
    if (!e.keys || e.rows != table.rowCount() || e.keys->kind() != table.fieldDef(field).kind) {
        e.keys = std::make_shared<const GridColumnKeys>(GridColumnKeys::build(table, field));
        e.rows = table.rowCount();
    }
    return e.keys;
}

void GridColumnKeysCache::forget(const MemTable* table)
{
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->first.first == table ? m_entries.erase(it) : std::next(it);
}

} // namespace corvel
