#include "documents/editors/EjecutarYEsperar.h"

#include "platform/core/CorvelError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace corvel {

int EjecutarYEsperar(const QString& programa, const QStringList& parameters)
{
    QProcess proceso;
    QEventLoop loop;
    bool abandonado = false;
    QObject::connect(&proceso, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&proceso, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, [&] {
            abandonado = true;
            loop.quit();
        });
    proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    proceso.start(programa, parameters);
    if (proceso.state() != QProcess::NotRunning)
        loop.exec();
    if (proceso.error() == QProcess::FailedToStart)
        throw CorvelError(
            QStringLiteral("No se pudo iniciar el editor \"%1\": %2").arg(programa, proceso.errorString()));
    if (abandonado) {
        proceso.kill();
        proceso.waitForFinished(1000);
        throw CorvelError(
            QStringLiteral("La aplicacion se cerro mientras el editor \"%1\" seguia abierto").arg(programa));
    }
    if (proceso.exitStatus() == QProcess::CrashExit)
        throw CorvelError(QStringLiteral("El editor \"%1\" termino con un error").arg(programa));
    return proceso.exitCode();
}

} // namespace corvel
