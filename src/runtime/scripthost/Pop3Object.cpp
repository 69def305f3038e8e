/*
 * Checks the connected flag that Connect sets and raises when it is false, before any mailbox call
 * is made.
 */
#include "runtime/scripthost/Pop3Object.h"

#include "platform/core/CorvelError.h"

namespace corvel {

void Pop3Object::requireConnection() const
{
    if (!connected)
        throw CorvelError(QStringLiteral("No hay conexión con el servidor de correo"));
}

} // namespace corvel
