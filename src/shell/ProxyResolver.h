#pragma once

#include <QString>

namespace corvel {

struct LoginSettings;
struct TPControl;

// The proxy the login and the HTTP clients use, from the login's settings.
class ProxyResolver {
public:
    // Type 1: no proxy. Type 2: the system's proxy, here the http_proxy (else HTTP_PROXY)
    // environment value: set means active; "host:port" is split at the first ":" (the port
    // 0 when it is not a number), an address with a scheme by its parts, and a value without
    // ":" keeps the previous server and port; user and password are not touched. Type 3: the
    // settings' own server, port, user and password. Any other type changes nothing.
    static void resolver(TPControl& pc, const LoginSettings& settings, const QString& systemProxy);
    // The system's proxy value from the environment.
    static QString systemProxy();
    // Whether the no_proxy (else NO_PROXY) list exempts `host`: "*", the host itself, or a
    // domain suffix (".example.org" or "example.org").
    static bool exempt(const QString& host, const QString& noProxy);
    static QString noProxy();
};

} // namespace corvel
