#pragma once

#include <QString>

namespace corvel {

// An HTTP proxy the client goes through, with basic authentication when a user is given.
// The runtime fills it from the session's proxy settings; `active` false means a direct
// connection (environment proxies are ignored as well).
struct HttpProxy {
    bool active = false;
    QString server;
    int port = 0;
    QString user;
    QString password;
};

} // namespace corvel
