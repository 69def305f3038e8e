/*
 * Builds an HttpProxy from the five proxy settings of the shared PControl state, in the order of
 * its fields.
 */
#include "runtime/SessionProxy.h"

#include "runtime/PControl.h"

namespace corvel {

HttpProxy SessionProxy()
{
    return { PControl.ProxyActivo, PControl.ProxyServidor, PControl.ProxyPuerto, PControl.ProxyUsuario,
        PControl.ProxyClave };
}

} // namespace corvel
