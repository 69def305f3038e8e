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

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(path, reason);
}

} // namespace

ReplacingFile::ReplacingFile(const QString& target)
    : m_target(target)
{
    const QFileInfo info(target);
    if (target.isEmpty() || info.fileName().isEmpty())
        throw CorvelError(cannotWrite(target, QStringLiteral("falta el nombre del archivo")));
    if (info.isDir())
        throw CorvelError(cannotWrite(target, QStringLiteral("es una carpeta")));
    const QString dir = info.absolutePath();
    if (!QFileInfo(dir).isDir())
        throw CorvelError(cannotWrite(target, QStringLiteral("la carpeta \"%1\" no existe").arg(dir)));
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
#if defined(__linux__)
    // Best effort: where the file system cannot, the write allocates as usual.
    if (m_file->handle() >= 0)
        ::fallocate(m_file->handle(), 0, off_t(m_file->pos()), off_t(bytes));
#endif
    if (m_file->write(data, bytes) != bytes)
        throw CorvelError(cannotWrite(m_target, m_file->errorString()));
}

void ReplacingFile::commit()
{
    const QString temp = m_file->fileName();
    if (m_file->isOpen() && !m_file->flush())
        throw CorvelError(cannotWrite(m_target, m_file->errorString()));
    m_file->close();

    const QByteArray from = QFile::encodeName(temp);
    const QByteArray to = QFile::encodeName(m_target);
    struct stat old { };
    mode_t mode;
    if (::stat(to.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(from.constData(), mode);
    if (std::rename(from.constData(), to.constData()) != 0)
        throw CorvelError(cannotWrite(m_target, QString::fromLocal8Bit(std::strerror(errno))));
    m_file->setAutoRemove(false);
}

} // namespace corvel
