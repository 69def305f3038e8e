#include "runtime/scripthost/Pop3Object.h"

#include "platform/core/CorvelError.h"

namespace corvel {

void Pop3Object::requireConnection() const
{
    if (!connected)
        throw CorvelError(QStringLiteral("Not Connected"));
}

} // namespace corvel
