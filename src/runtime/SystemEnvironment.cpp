/*
 * Answers questions about the running system: the host and account names, a temporary folder,
 * standard desktop folders, path joining, creating temporary files and the build's version.
 * CarpetaTemporal feeds NombreArchivoTemporal, which joins names with UnirRuta. The shell folder
 * ids map onto QStandardPaths locations or fixed paths.
 */
#include "runtime/SystemEnvironment.h"

#include "CorvelVersion.h"
#include "platform/core/CorvelError.h"
#include "runtime/ShellService.h"
#include "runtime/TextRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace corvel {

namespace {
constexpr int kNameLimit = 29;

// An existing folder passes; otherwise the folder is created with all its parents, and only a
// successful creation counts.
bool usableFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    return QDir().mkpath(path);
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}
} // namespace

QString NombreComputador()
{
    return QSysInfo::machineHostName().left(kNameLimit);
}

QString UsuarioWindows()
{
    // The account database is asked first for the effective user; the USER variable is read only
    // when it gives no name.
    const passwd* entry = getpwuid(geteuid());
    if (entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name).left(kNameLimit);
    return qEnvironmentVariable("USER").left(kNameLimit);
}

QString CarpetaWindows()
{
    return QDir::rootPath();
}

QString CarpetaTemporal()
{
    const QString candidates[] = { QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp") };
    for (const QString& folder : candidates) {
        if (usableFolder(folder))
            return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }
    // errno is whatever the last failed call left; when it is zero, ENOENT is reported instead.
    throw CorvelError(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
}

QString RutaCarpetaEspecial(int csidl)
{
    auto standard = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    switch (csidl) {
    // Both ids give the desktop folder.
    case DesktopFolder:
    case DesktopFilesFolder:
        return standard(QStandardPaths::DesktopLocation);
    case DocumentsFolder:
        return standard(QStandardPaths::DocumentsLocation);
    case MusicFolder:
        return standard(QStandardPaths::MusicLocation);
    case VideosFolder:
        return standard(QStandardPaths::MoviesLocation);
    case PicturesFolder:
        return standard(QStandardPaths::PicturesLocation);
    case ApplicationDataFolder:
        return standard(QStandardPaths::GenericConfigLocation);
    case LocalDataFolder:
        return standard(QStandardPaths::GenericDataLocation);
    case InternetCacheFolder:
        return standard(QStandardPaths::GenericCacheLocation);
    case CommonDataFolder:
        return QStringLiteral("/usr/local/share");
    case CommonDocumentsFolder:
        return QStringLiteral("/srv");
    case SystemFolder:
        return CarpetaWindows();
    case ProfileFolder:
        return QDir::homePath();
    // An unknown id gives an empty path rather than an error.
    default:
        return QString();
    }
}

QString CarpetaEspecial(QObject* owner, int csidl)
{
    // owner plays no part; the path depends only on the id.
    Q_UNUSED(owner);
    return RutaCarpetaEspecial(csidl);
}

QString UnirRuta(const QString& folder, const QString& name)
{
    qsizetype end = folder.size();
    // end > 1 keeps the first character, so "/" stays "/" and "//" becomes "/". For example,
    // "/tmp//" and "/x" give "/tmp/x". An empty folder gives "/" followed by the name.
    while (end > 1 && isSeparator(folder.at(end - 1)))
        --end;
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name.at(start)))
        ++start;
    QString path = folder.left(end);
    if (path.isEmpty() || !isSeparator(path.back()))
        path += QLatin1Char('/');
    return path + name.mid(start);
}

QString NombreArchivoTemporal(const QString& suffix)
{
    const QString folder = CarpetaTemporal();
    // NewOnly makes open fail when the name exists, so a name is returned only once this call has
    // created the file; up to 100 random names are tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = UnirRuta(folder, TextoAleatorio(8) + suffix);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return name;
        if (file.exists())
            continue; // taken: draw another name
        // A failure on a name that does not exist is no collision, so trying more names would not
        // help.
        throw CorvelError(file.errorString());
    }
    throw CorvelError(QStringLiteral("No se pudo crear un archivo temporal en %1").arg(folder));
}

QString VersionArchivo(const QString& fileName, int* major, int* minor, int* release, int* build)
{
    const QString program
        = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    // Canonical paths let links and relative names of the program file still match. A file that
    // does not exist has an empty canonical path, so it is never the program's own.
    const bool own = !canonical.isEmpty() && canonical == QFileInfo(program).canonicalFilePath();
    const int parts[4] = { CORVEL_VERSION_MAJOR + 0, CORVEL_VERSION_MINOR + 0, CORVEL_VERSION_PATCH + 0,
        CORVEL_VERSION_TWEAK + 0 };
    int* out[4] = { major, minor, release, build };
    for (int i = 0; i < 4; ++i) {
        if (out[i])
            *out[i] = own ? parts[i] : -1;
    }
    if (!own)
        return QStringLiteral("?.?.?.?");
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

QString VersionEjecutable()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(CORVEL_VERSION_MAJOR + 0)
        .arg(CORVEL_VERSION_MINOR + 0)
        .arg(CORVEL_VERSION_PATCH + 0)
        .arg(CORVEL_VERSION_TWEAK + 0);
}

bool EjecutarArchivo(const QString& target, const QString& parameters, const QString& folder)
{
    return ShellService::current().open(target, parameters, folder);
}

} // namespace corvel
