/*
 * Keeps one QLockFile per cache file for this process, in a table keyed by absolute path, so
 * different spellings of one path share an entry. Removing an entry destroys its QLockFile, which
 * frees the lock.
 */
#include "shell/cache/CacheLock.h"

#include "platform/core/CorvelError.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <memory>

namespace corvel {

namespace {

// By absolute file name; used from the user-interface thread only.
QHash<QString, std::shared_ptr<QLockFile>>& locks()
{
    // Function-local static, built on first use.
    static QHash<QString, std::shared_ptr<QLockFile>> tabla;
    return tabla;
}

QString key(const QString& file)
{
    return QFileInfo(file).absoluteFilePath();
}

} // namespace

QString CacheLock::lockFile(const QString& file)
{
    return file + QStringLiteral(".lock");
}

void CacheLock::acquire(const QString& file)
{
    const QString k = key(file);
    // Already held by this process: acquire can be repeated without touching the lock file again.
    if (locks().contains(k))
        return;
    auto lock = std::make_shared<QLockFile>(lockFile(file));
    // Only a lock whose process is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    // A timeout of 0 means no waiting: the lock is taken or refused at once.
    if (!lock->tryLock(0)) {
        // Another live process holds it, and its pid from the lock file goes into the message. Any
        // other error, such as a folder that cannot be written, gets the generic message.
        if (lock->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, program;
            lock->getLockInfo(&pid, &host, &program);
            throw CorvelError(QString::fromUtf8("La base local %1 está en uso por otra copia del programa "
                                                "(proceso %2). Ciérrela y vuelva a iniciar sesión.")
                                  .arg(file)
                                  .arg(pid));
        }
        throw CorvelError(
            QString::fromUtf8("No se pudo bloquear la base local %1 (%2).").arg(file, lockFile(file)));
    }
    // Stored only once the lock is held, so taken() is true only for held locks.
    locks().insert(k, std::move(lock));
}

bool CacheLock::taken(const QString& file)
{
    return locks().contains(key(file));
}

void CacheLock::release(const QString& file)
{
    locks().remove(key(file));
}

void CacheLock::releaseAll()
{
    // Dropping every QLockFile unlocks each file.
    locks().clear();
}

} // namespace corvel
