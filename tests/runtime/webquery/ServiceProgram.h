#pragma once

// The stand-in service as its own program, started as run.sh starts it.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace corvel::test {

// Starts the program; its base address once it announced it, empty when it did not.
inline QString startServiceProgram(QProcess& tool, const QStringList& arguments)
{
    tool.start(CORVEL_WORKSPACE_SERVICE, arguments);
    // The first line may arrive in pieces on a loaded machine: wait for all of it.
    while (!tool.canReadLine() && tool.waitForReadyRead(30000)) { }
    const QString line = QString::fromUtf8(tool.readLine()).trimmed();
    if (!line.startsWith("workspace-service listening on http://127.0.0.1:"))
        return {};
    return line.section(' ', -1);
}

} // namespace corvel::test
