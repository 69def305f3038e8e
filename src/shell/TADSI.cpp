/*
 * Reads the effective user's name and the host name once, at construction; Authenticate answers
 * false whatever it is given.
 */
#include "shell/TADSI.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace corvel {

namespace {

QString systemUserName()
{
    // sysconf returns -1 when there is no limit, and a 16384-byte buffer is used then; a failed
    // lookup or a missing entry falls back to $USER, then $LOGNAME.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

} // namespace

TADSI::TADSI()
    : FCurrentUser(systemUserName())
    , FCurrentDomain(QSysInfo::machineHostName())
{
}

bool TADSI::Authenticate(const QString&, const QString&, const QString&) const
{
    return false;
}

} // namespace corvel
