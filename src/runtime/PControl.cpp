/*
 * Defines the program's single state record and derives the workspace service addresses from
 * configuration. Each address is the configured host with trailing slashes removed and the fixed
 * path appended.
 */
#include "runtime/PControl.h"

#include "runtime/CorvelConfig.h"

#include <QStandardPaths>

namespace corvel {

TPControl PControl;

namespace {
const char* const kWorkspacePath = "/servicios/Corvel_espacio_trabajo.php";
const char* const kDefaultWorkspaceHost = "http://127.0.0.1:8765";

QString withPath(QString host)
{
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1String(kWorkspacePath);
}
} // namespace

void releasePControl()
{
    PControl.release();
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString URLEspacioTrabajo()
{
    return withPath(
        CorvelConfig::value(QStringLiteral("services/workspace"), QLatin1String(kDefaultWorkspaceHost)));
}

QString SecondaryWorkspaceUrl()
{
    const QString primary
        = CorvelConfig::value(QStringLiteral("services/workspace"), QLatin1String(kDefaultWorkspaceHost));
    // Without its own setting, the secondary host takes the primary's value, so both addresses are
    // equal.
    return withPath(CorvelConfig::value(QStringLiteral("services/workspace_secondary"), primary));
}

} // namespace corvel
