/*
 * Keeps the permission rows as read, plus a set of the enabled (type, Id, code) triples for
 * lookups. reset opens the table empty for a session, append is called once per row, close empties
 * it and marks it closed, and writeTo copies the rows into a MemTable.
 */
#include "shell/controller/PermissionTable.h"

#include "platform/data/MemTable.h"

namespace corvel {

void PermissionTable::reset()
{
    m_rows.clear();
    m_granted.clear();
    m_open = true;
}

void PermissionTable::close()
{
    m_rows.clear();
    m_granted.clear();
    m_open = false;
}

void PermissionTable::append(const PermissionRow& row)
{
    m_rows.append(row);
    // Only Habilitado 1 enters the set; other rows stay in m_rows and are written out but never
    // allowed. The same grant appended twice gives two rows but one set entry.
    if (row.enabled == 1)
        m_granted.insert({ row.objectType, row.objectId, row.functionalityCode });
}

bool PermissionTable::allowed(qint64 objectType, qint64 objectId, qint64 code) const
{
    // The open flag is not checked; a closed table has an empty set, so every lookup is false.
    return m_granted.contains({ objectType, objectId, code });
}

void PermissionTable::writeTo(MemTable& table) const
{
    // The fields are rebuilt before the open check, so even a closed table ends with the four
    // columns, only unopened and empty.
    table.close();
    table.removeFields();
    const int type = table.addField(QStringLiteral("Tipo_objeto"), FieldKind::Int64);
    const int id = table.addField(QStringLiteral("Id_objeto"), FieldKind::Int64);
    const int code = table.addField(QStringLiteral("Codigo_funcionalidad"), FieldKind::Int64);
    const int enabled = table.addField(QStringLiteral("Habilitado"), FieldKind::Int64);
    if (!m_open)
        return;
    table.open();
    table.reserveRows(int(m_rows.size()));
    for (const PermissionRow& row : m_rows) {
        const int r = table.appendRow();
        table.setInt64(r, type, row.objectType);
        table.setInt64(r, id, row.objectId);
        table.setInt64(r, code, row.functionalityCode);
        table.setInt64(r, enabled, row.enabled);
    }
    // The cursor is put on the first row, as when a query has just been read.
    table.first();
}

} // namespace corvel
