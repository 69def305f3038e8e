/*
 * Copies the session's five proxy settings from PControl into an HttpProxy value.
 */
#include "runtime/ProxySesion.h"

#include "runtime/PControl.h"

namespace corvel {

HttpProxy ProxySesion()
{
    return { PControl.ProxyActivo, PControl.ProxyServidor, PControl.ProxyPuerto, PControl.ProxyUsuario,
        PControl.ProxyClave };
}

} // namespace corvel
