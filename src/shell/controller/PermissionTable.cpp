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
    if (row.habilitado == 1)
        m_granted.insert({ row.tipoObjeto, row.idObjeto, row.codigoFuncionalidad });
}

bool PermissionTable::allowed(qint64 tipoObjeto, qint64 idObjeto, qint64 codigo) const
{
    return m_granted.contains({ tipoObjeto, idObjeto, codigo });
}

void PermissionTable::writeTo(MemTable& table) const
{
    table.close();
    table.removeFields();
    const int tipo = table.addField(QStringLiteral("Tipo_objeto"), FieldKind::Int64);
    const int id = table.addField(QStringLiteral("Id_objeto"), FieldKind::Int64);
    const int codigo = table.addField(QStringLiteral("Codigo_funcionalidad"), FieldKind::Int64);
    const int habilitado = table.addField(QStringLiteral("Habilitado"), FieldKind::Int64);
    if (!m_open)
        return;
    table.open();
    table.reserveRows(int(m_rows.size()));
    for (const PermissionRow& row : m_rows) {
        const int r = table.appendRow();
        table.setInt64(r, tipo, row.tipoObjeto);
        table.setInt64(r, id, row.idObjeto);
        table.setInt64(r, codigo, row.codigoFuncionalidad);
        table.setInt64(r, habilitado, row.habilitado);
    }
    table.first();
}

} // namespace corvel
