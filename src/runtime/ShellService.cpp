/*
 * Opens a target either through a process-wide service installed at run time or through a desktop
 * default. The default starts an executable file directly, with its parameters split like a
 * command line and the given folder as working directory. It hands anything else to xdg-open.
 */
#include "runtime/ShellService.h"

#include <QFileInfo>
#include <QProcess>

namespace corvel {

namespace {

class DesktopShell : public ShellService {
public:
    bool open(const QString& target, const QString& parameters, const QString& folder) override
    {
        if (target.isEmpty())
            return false;
        const QFileInfo info(target);
        if (info.isFile() && info.isExecutable())
            return QProcess::startDetached(target, QProcess::splitCommand(parameters), folder);
        return QProcess::startDetached(QStringLiteral("xdg-open"), { target }, folder);
    }
};

std::shared_ptr<ShellService>& installed()
{
    static std::shared_ptr<ShellService> service;
    return service;
}

} // namespace

ShellService& ShellService::current()
{
    static DesktopShell desktop;
    // The installed pointer is checked on every call, so installing or clearing takes effect for
    // the next open.
    return installed() ? *installed() : desktop;
}

void ShellService::install(std::shared_ptr<ShellService> service)
{
    installed() = std::move(service);
}

} // namespace corvel
