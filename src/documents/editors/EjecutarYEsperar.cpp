/*
 * Runs an external program and holds the caller in a local event loop until the program ends, so
 * the application keeps handling its events meanwhile. The loop ends when the process finishes,
 * fails to start, or the application begins to quit. After the loop, the state of the QProcess
 * decides whether to throw or to return the exit code.
 */
#include "documents/editors/EjecutarYEsperar.h"

#include "platform/core/CorvelError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace corvel {

int EjecutarYEsperar(const QString& program, const QStringList& parameters)
{
    QProcess process;
    QEventLoop loop;
    bool abandoned = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only FailedToStart ends the wait. Other process errors leave the loop running until finished
    // arrives.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, [&] {
            abandoned = true;
            loop.quit();
        });
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, parameters);
    // When start has already failed, the process is NotRunning and the signal that would end the
    // loop has already fired, so the loop is skipped.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.error() == QProcess::FailedToStart)
        throw CorvelError(
            QStringLiteral("No se pudo iniciar el editor \"%1\": %2").arg(program, process.errorString()));
    // An abandoned wait kills the editor that is still running and gives it up to a second to end
    // before the error is raised.
    if (abandoned) {
        process.kill();
        process.waitForFinished(1000);
        throw CorvelError(
            QStringLiteral("La aplicacion se cerro mientras el editor \"%1\" seguia abierto").arg(program));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw CorvelError(QStringLiteral("El editor \"%1\" termino con un error").arg(program));
    return process.exitCode();
}

} // namespace corvel
