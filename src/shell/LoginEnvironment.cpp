/*
 * Builds the LoginEnvironment sent at sign-in from ProgramVersion::text(), the host name and the
 * effective user's account name.
 */
#include "shell/LoginEnvironment.h"

#include "shell/ProgramVersion.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace corvel {

namespace {

QString account()
{
    passwd entry {};
    passwd* found = nullptr;
    char buffer[4096];
    // Falls back to the USER variable when the password database gives no name for the effective
    // user id.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

LoginEnvironment LoginEnvironment::systemOwned()
{
    LoginEnvironment e;
    e.clientVersion = ProgramVersion::text();
    e.computerName = QSysInfo::machineHostName();
    e.computerUser = account();
    return e;
}

} // namespace corvel
