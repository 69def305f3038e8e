/*
 * Reads and writes the login's nine values in a QSettings store, with every number kept as a
 * decimal string. save flushes the store, limits the file to owner read and write, and raises
 * CorvelError when the store reports an error.
 */
#include "shell/LoginSettings.h"

#include "platform/core/CorvelError.h"

#include <QFile>
#include <QSettings>

namespace corvel {

namespace {

int number(QSettings& s, const QString& name, int fallback)
{
    bool ok = false;
    // The stored text is trimmed before conversion, so " 7 " reads as 7, while "abc" or a missing
    // key gives the fallback.
    const int n = s.value(name).toString().trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace

LoginSettings LoginSettings::read(QSettings& s)
{
    LoginSettings r;
    r.securityType = number(s, QStringLiteral("Tipo de Seguridad"), 1);
    r.workspace = s.value(QStringLiteral("Espacio de trabajo")).toString();
    r.usuario = s.value(QStringLiteral("Usuario")).toString();
    r.proxyType = number(s, QStringLiteral("Proxy Tipo"), 2);
    r.proxyServer = s.value(QStringLiteral("Proxy Servidor")).toString();
    r.proxyPort = number(s, QStringLiteral("Proxy Puerto"), 0);
    r.proxyUser = s.value(QStringLiteral("Proxy Usuario")).toString();
    r.proxyPassword = s.value(QStringLiteral("Proxy Clave")).toString();
    const QString language = s.value(QStringLiteral("Idioma")).toString();
    // An empty stored language keeps the default.
    if (!language.isEmpty())
        r.language = language;
    return r;
}

void LoginSettings::save(QSettings& s) const
{
    s.setValue(QStringLiteral("Tipo de Seguridad"), QString::number(securityType));
    s.setValue(QStringLiteral("Espacio de trabajo"), workspace);
    s.setValue(QStringLiteral("Usuario"), usuario);
    s.setValue(QStringLiteral("Proxy Tipo"), QString::number(proxyType));
    s.setValue(QStringLiteral("Proxy Servidor"), proxyServer);
    s.setValue(QStringLiteral("Proxy Puerto"), QString::number(proxyPort));
    s.setValue(QStringLiteral("Proxy Usuario"), proxyUser);
    s.setValue(QStringLiteral("Proxy Clave"), proxyPassword);
    s.setValue(QStringLiteral("Idioma"), language);
    // The flush comes before the permission change and the status check, so both see the file as
    // written.
    s.sync();
    // The proxy password lies in this file in clear.
    if (s.format() != QSettings::NativeFormat || QFile::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    // An error status after the flush raises CorvelError with the file name; the values were
    // already set in the object.
    if (s.status() != QSettings::NoError)
        throw CorvelError(QStringLiteral("No se pudo grabar la configuracion en %1").arg(s.fileName()));
}

} // namespace corvel
