#pragma once

#include "platform/data/HttpProxy.h"

namespace corvel {

// The session's proxy (PControl.ProxyActivo, ProxyServidor, ProxyPuerto, ProxyUsuario,
// ProxyClave) for an HttpClient.
HttpProxy SessionProxy();

} // namespace corvel
