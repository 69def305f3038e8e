/*
 * Resolves a script field's MemField on demand, after first checking that its owning data set
 * object has not been freed.
 */
#include "runtime/scripthost/FieldObject.h"

#include "platform/core/CorvelError.h"

namespace corvel {

MemField FieldObject::field() const
{
    if (m_owner && m_owner->isFreed())
        throw CorvelError(QStringLiteral("El conjunto de datos de este campo ya fue liberado"));
    return m_resolve();
}

} // namespace corvel
