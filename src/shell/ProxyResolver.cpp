/*
 * Sets the control's proxy fields from the login settings and the environment, and decides whether
 * a host is exempted by a no_proxy list. Each environment lookup prefers the lowercase variable
 * and falls back to the uppercase one only when the lowercase one is empty or unset.
 */
#include "shell/ProxyResolver.h"

#include "runtime/TPControl.h"
#include "shell/LoginSettings.h"

#include <QUrl>

namespace corvel {

namespace {

int port(const QString& text)
{
    bool ok = false;
    // Reads at most the first 100 characters; a non-number gives 0, so "proxy:abc" yields port 0.
    const int n = text.left(100).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void applySystemProxy(TPControl& pc, const QString& value)
{
    // Active is decided from the value alone, even when no server or port can be taken from it
    // below.
    pc.ProxyActivo = !value.trimmed().isEmpty();
    if (value.contains(QLatin1String("://"))) {
        const QUrl url(value.trimmed());
        if (url.isValid() && !url.host().isEmpty()) {
            pc.ProxyServidor = url.host();
            pc.ProxyPuerto = url.port(0);
        }
        return;
    }
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    // Splits at the first colon: "proxy:8080" gives server "proxy" and port 8080.
    pc.ProxyServidor = value.left(colon);
    pc.ProxyPuerto = port(value.mid(colon + 1));
}

} // namespace

void ProxyResolver::resolver(TPControl& pc, const LoginSettings& s, const QString& systemProxy)
{
    switch (s.proxyType) {
    case 1:
        pc.ProxyActivo = false;
        break;
    case 2:
        applySystemProxy(pc, systemProxy);
        break;
    case 3:
        pc.ProxyActivo = true;
        pc.ProxyServidor = s.proxyServer.trimmed();
        pc.ProxyPuerto = s.proxyPort;
        pc.ProxyUsuario = s.proxyUser;
        pc.ProxyClave = s.proxyPassword;
        break;
    default:
        break;
    }
}

QString ProxyResolver::systemProxy()
{
    const QString lower = qEnvironmentVariable("http_proxy");
    return lower.isEmpty() ? qEnvironmentVariable("HTTP_PROXY") : lower;
}

QString ProxyResolver::noProxy()
{
    const QString lower = qEnvironmentVariable("no_proxy");
    return lower.isEmpty() ? qEnvironmentVariable("NO_PROXY") : lower;
}

bool ProxyResolver::exempt(const QString& host, const QString& noProxy)
{
    const QString h = host.toLower();
    for (QString item : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item = item.trimmed().toLower();
        if (item == QLatin1String("*") || item == h)
            return true;
        if (item.startsWith(QLatin1Char('.')))
            item.remove(0, 1);
        // The suffix must follow a dot: host "api.example.org" matches "example.org" or
        // ".example.org", but not "ample.org".
        if (!item.isEmpty() && h.endsWith(QLatin1Char('.') + item))
            return true;
    }
    return false;
}

} // namespace corvel
