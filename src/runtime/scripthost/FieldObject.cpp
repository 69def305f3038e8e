#include "runtime/scripthost/FieldObject.h"

#include "platform/core/CorvelError.h"

namespace corvel {

MemField FieldObject::field() const
{
    if (m_owner && m_owner->isFreed())
        throw CorvelError(QStringLiteral("the data set of this field has been freed"));
    return m_resolve();
}

} // namespace corvel
