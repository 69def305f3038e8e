/*
 * Wraps a table provider as a script data set. table() calls the provider on every access, so a
 * table that is replaced is seen at the next access.
 */
#include "runtime/scripthost/DataSetObject.h"

#include "platform/core/CorvelError.h"

namespace corvel {

DataSetObject::DataSetObject(
    const script::ScriptClass* cls, const script::ScriptClass* fieldClass, Provider table, QString name)
    : ScriptObject(cls)
    , m_fieldClass(fieldClass)
    , m_table(std::move(table))
    , m_name(std::move(name))
{
}

MemTable& DataSetObject::table() const
{
    // An empty provider is treated the same as one that returns null.
    MemTable* t = m_table ? m_table() : nullptr;
    if (!t)
        throw CorvelError(QStringLiteral("%1: el conjunto de datos no está abierto").arg(m_name));
    return *t;
}

} // namespace corvel
