#include "shell/LoginSettings.h"

#include "platform/core/CorvelError.h"

#include <QFile>
#include <QSettings>

namespace corvel {

namespace {

int numero(QSettings& s, const QString& name, int fallback)
{
    bool ok = false;
    const int n = s.value(name).toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

LoginSettings LoginSettings::leer(QSettings& s)
{
    LoginSettings r;
    r.tipoSeguridad = numero(s, QStringLiteral("Tipo de Seguridad"), 1);
    r.espacioTrabajo = s.value(QStringLiteral("Espacio de trabajo")).toString();
    r.usuario = s.value(QStringLiteral("Usuario")).toString();
    r.proxyTipo = numero(s, QStringLiteral("Proxy Tipo"), 2);
    r.proxyServidor = s.value(QStringLiteral("Proxy Servidor")).toString();
    r.proxyPuerto = numero(s, QStringLiteral("Proxy Puerto"), 0);
    r.proxyUsuario = s.value(QStringLiteral("Proxy Usuario")).toString();
    r.proxyClave = s.value(QStringLiteral("Proxy Clave")).toString();
    const QString idioma = s.value(QStringLiteral("Idioma")).toString();
    if (!idioma.isEmpty())
        r.idioma = idioma;
    return r;
}

void LoginSettings::grabar(QSettings& s) const
{
    s.setValue(QStringLiteral("Tipo de Seguridad"), QString::number(tipoSeguridad));
    s.setValue(QStringLiteral("Espacio de trabajo"), espacioTrabajo);
    s.setValue(QStringLiteral("Usuario"), usuario);
    s.setValue(QStringLiteral("Proxy Tipo"), QString::number(proxyTipo));
    s.setValue(QStringLiteral("Proxy Servidor"), proxyServidor);
    s.setValue(QStringLiteral("Proxy Puerto"), QString::number(proxyPuerto));
    s.setValue(QStringLiteral("Proxy Usuario"), proxyUsuario);
    s.setValue(QStringLiteral("Proxy Clave"), proxyClave);
    s.setValue(QStringLiteral("Idioma"), idioma);
    s.sync();
    // The proxy password lies in this file in clear.
    if (s.format() != QSettings::NativeFormat || QFile::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    if (s.status() != QSettings::NoError)
        throw CorvelError(QStringLiteral("No se pudo grabar la configuracion en %1").arg(s.fileName()));
}

} // namespace corvel
