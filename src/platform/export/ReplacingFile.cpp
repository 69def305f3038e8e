/*
 * Writes a file under a temporary name beside its target and moves it onto the target only when
 * commit succeeds. The constructor checks the path and opens the temporary file. append writes and
 * flushes each chunk, then on Linux starts the chunk's writeback and waits for everything more
 * than 8 MB behind the newest byte, dropping it from the cache. m_appended and m_written track how
 * far the file has reached and how much of it is on disk. commit closes the file, gives it the
 * right permissions and renames it; until then, destroying the object removes the temporary file.
 */
#include "platform/export/ReplacingFile.h"

#include "platform/core/CorvelError.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace corvel {

namespace {

// Builds the one message used by every failure here, from the target path and a reason.
QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(path, reason);
}

} // namespace

ReplacingFile::ReplacingFile(const QString& target)
    : m_target(target)
{
    const QFileInfo info(target);
    // QFileInfo gives an empty file name for a path that ends in a slash, so this catches folders
    // written as paths as well as empty input.
    if (target.isEmpty() || info.fileName().isEmpty())
        throw CorvelError(cannotWrite(target, QStringLiteral("falta el nombre del archivo")));
    if (info.isDir())
        throw CorvelError(cannotWrite(target, QStringLiteral("es una carpeta")));
    const QString dir = info.absolutePath();
    if (!QFileInfo(dir).isDir())
        throw CorvelError(cannotWrite(target, QStringLiteral("la carpeta \"%1\" no existe").arg(dir)));
    // The temporary file sits in the target's own folder so the final rename stays within one file
    // system. The leading dot hides it on Unix, and QTemporaryFile replaces the XXXXXX with unique
    // characters.
    m_file = std::make_unique<QTemporaryFile>(
        dir + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!m_file->open())
        throw CorvelError(cannotWrite(target, m_file->errorString()));
}

ReplacingFile::~ReplacingFile() = default;

QString ReplacingFile::temporaryPath() const
{
    return m_file->fileName();
}

void ReplacingFile::append(const char* data, qint64 bytes)
{
    // A short write is a failure. The flush moves Qt's buffer into the descriptor, so the range
    // sent to the disk below holds the real bytes.
    if (m_file->write(data, bytes) != bytes || !m_file->flush())
        throw CorvelError(cannotWrite(m_target, m_file->errorString()));
    // Called before m_appended grows, so from is the offset of this chunk's first byte.
    sendToDisk(m_appended, bytes);
    m_appended += bytes;
}

void ReplacingFile::sendToDisk(qint64 from, qint64 bytes)
{
#if defined(__linux__)
    // Enough on its way to keep the disk busy, few enough pages to stay in the processor's
    // and the host's warm memory.
    constexpr qint64 kInFlightBytes = qint64(8) << 20;
    const int fd = m_file->handle();
    // Only starts writing this chunk; it does not wait for it.
    if (::sync_file_range(fd, from, bytes, SYNC_FILE_RANGE_WRITE) != 0)
        raiseDiskError();
    // With an 8 MiB window, after a chunk that ends at 20 MiB, upTo is 12 MiB; if m_written is 11
    // MiB, the range from 11 to 12 MiB is waited for and dropped. During the first 8 MiB, upTo is
    // at most zero and nothing waits.
    const qint64 upTo = from + bytes - kInFlightBytes;
    if (upTo <= m_written)
        return;
    // Waiting before and after makes sure the whole range is written, so posix_fadvise can then
    // drop its now clean pages. A failed fadvise is ignored.
    if (::sync_file_range(fd, m_written, upTo - m_written,
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
        != 0)
        raiseDiskError();
    ::posix_fadvise(fd, m_written, upTo - m_written, POSIX_FADV_DONTNEED);
    m_written = upTo;
#else
    // Elsewhere the bytes stay in the cache and are written when the file is closed or renamed.
    Q_UNUSED(from);
    Q_UNUSED(bytes);
#endif
}

// A disk that failed to take the bytes fails the export; a file system that cannot send
// ranges early leaves the pages cached, to be written as usual.
void ReplacingFile::raiseDiskError()
{
    // errno is read right after the failed sync_file_range. Any other error code returns quietly,
    // and the append goes on.
    if (errno == EIO || errno == ENOSPC || errno == EDQUOT)
        throw CorvelError(cannotWrite(m_target, QString::fromLocal8Bit(std::strerror(errno))));
}

void ReplacingFile::commit()
{
    const QString temp = m_file->fileName();
    // The caller may already have closed the file, so it is flushed only while open. close does
    // not remove a QTemporaryFile, so the name stays valid for the rename.
    if (m_file->isOpen() && !m_file->flush())
        throw CorvelError(cannotWrite(m_target, m_file->errorString()));
    m_file->close();

    const QByteArray from = QFile::encodeName(temp);
    const QByteArray to = QFile::encodeName(m_target);
    struct stat old { };
    mode_t mode;
    // A replaced file keeps all its permission bits, including the setuid, setgid and sticky ones.
    // A new file gets 0666 less the umask, for example 0644 under a umask of 022, instead of the
    // owner-only mode the temporary file was created with.
    if (::stat(to.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set to 0 for a moment and put back at
        // once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(from.constData(), mode);
    // On the same file system, rename swaps the target in a single step, so readers see either the
    // old file or the complete new one. If it fails, the temporary file is still removed on
    // destruction.
    if (std::rename(from.constData(), to.constData()) != 0)
        throw CorvelError(cannotWrite(m_target, QString::fromLocal8Bit(std::strerror(errno))));
    // The temporary name no longer exists after the rename, so automatic removal is turned off for
    // it.
    m_file->setAutoRemove(false);
}

} // namespace corvel
