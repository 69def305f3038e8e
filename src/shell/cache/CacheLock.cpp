#include "shell/cache/CacheLock.h"

#include "platform/core/CorvelError.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <memory>

namespace corvel {

namespace {

// By absolute file name; used from the user-interface thread only.
QHash<QString, std::shared_ptr<QLockFile>>& bloqueos()
{
    static QHash<QString, std::shared_ptr<QLockFile>> tabla;
    return tabla;
}

QString clave(const QString& archivo)
{
    return QFileInfo(archivo).absoluteFilePath();
}

} // namespace

QString CacheLock::lockFile(const QString& archivo)
{
    return archivo + QStringLiteral(".lock");
}

void CacheLock::tomar(const QString& archivo)
{
    const QString k = clave(archivo);
    if (bloqueos().contains(k))
        return;
    auto bloqueo = std::make_shared<QLockFile>(lockFile(archivo));
    // Only a lock whose process is gone is stale, however old it is.
    bloqueo->setStaleLockTime(0);
    if (!bloqueo->tryLock(0)) {
        if (bloqueo->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, programa;
            bloqueo->getLockInfo(&pid, &host, &programa);
            throw CorvelError(QString::fromUtf8("La base local %1 está en uso por otra copia del programa "
                                                "(proceso %2). Ciérrela y vuelva a iniciar sesión.")
                                  .arg(archivo)
                                  .arg(pid));
        }
        throw CorvelError(
            QString::fromUtf8("No se pudo bloquear la base local %1 (%2).").arg(archivo, lockFile(archivo)));
    }
    bloqueos().insert(k, std::move(bloqueo));
}

bool CacheLock::tomado(const QString& archivo)
{
    return bloqueos().contains(clave(archivo));
}

void CacheLock::liberar(const QString& archivo)
{
    bloqueos().remove(clave(archivo));
}

void CacheLock::liberarTodos()
{
    bloqueos().clear();
}

} // namespace corvel
