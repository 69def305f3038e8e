#include "shell/controller/PermissionTable.h"

#include <algorithm>

namespace corvel {

void PermissionTable::reset()
{
    m_rows.clear();
    m_open = true;
}

void PermissionTable::close()
{
    m_rows.clear();
    m_open = false;
}

void PermissionTable::append(const PermissionRow& row)
{
    m_rows.append(row);
}

bool PermissionTable::allowed(qint64 tipoObjeto, qint64 idObjeto, qint64 codigo) const
{
    const PermissionRow wanted { tipoObjeto, idObjeto, codigo, 1 };
    return std::find(m_rows.cbegin(), m_rows.cend(), wanted) != m_rows.cend();
}

} // namespace corvel
