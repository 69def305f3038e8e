/*
 * Builds a LoginEntorno from PControl's executable version, the machine's host name and the
 * effective user's account name.
 */
#include "shell/LoginEntorno.h"

#include "runtime/PControl.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace corvel {

namespace {

QString cuenta()
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // The name comes from the password database; if that lookup fails or finds no entry, the USER
    // variable is used, which may be empty.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

LoginEntorno LoginEntorno::delSistema()
{
    LoginEntorno e;
    // A program without a version reports four parts of -1.
    e.versionCliente = PControl.VersionEjecutable.isEmpty() ? QStringLiteral("-1.-1.-1.-1") : PControl.VersionEjecutable;
    e.nombreComputador = QSysInfo::machineHostName();
    e.usuarioComputador = cuenta();
    return e;
}

} // namespace corvel
