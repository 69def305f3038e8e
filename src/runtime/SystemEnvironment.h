#pragma once

#include <QObject>
#include <QString>

namespace corvel {

// The computer's host name (at most 29 characters); empty when it cannot be read.
QString NombreComputador();
// The name of the account running the program (at most 29 characters); empty when unknown.
QString UsuarioWindows();
// The system folder ("/"); kept for the temporary-folder fallback.
QString CarpetaWindows();
// A usable temporary folder, ending with "/": the user's (TMPDIR), else /tmp, else /var/tmp;
// raises CorvelError when none exists or can be created.
QString CarpetaTemporal();

// Shell folder ids the program uses (the numbers the definitions and callers pass), mapped to
// the desktop's standard folders.
enum ShellFolder {
    DesktopFolder = 0,
    DocumentsFolder = 5,
    MusicFolder = 13,
    VideosFolder = 14,
    DesktopFilesFolder = 16,
    ApplicationDataFolder = 26,
    LocalDataFolder = 28,
    InternetCacheFolder = 32,
    CommonDataFolder = 35,
    SystemFolder = 36,
    PicturesFolder = 39,
    ProfileFolder = 40,
    CommonDocumentsFolder = 46,
};
// The folder for a shell folder id; empty for an unknown id. Nothing is created.
QString RutaCarpetaEspecial(int csidl);
QString CarpetaEspecial(QObject* owner, int csidl);

// The folder without trailing separators ("/" or "\"; the root stays) + "/" + the name without
// leading separators.
QString UnirRuta(const QString& folder, const QString& name);

// A new, empty, owner-only file in the temporary folder named by eight random characters and
// the suffix (".xls"), created exclusively so no other program can slip in under the name.
// Raises CorvelError when no such file can be created.
QString NombreArchivoTemporal(const QString& suffix);

// The version of a file as "%d.%d.%d.%d": the program's own file carries the build's version;
// other files have none ("?.?.?.?" and -1 four times).
QString VersionArchivo(const QString& fileName, int* major = nullptr, int* minor = nullptr,
    int* release = nullptr, int* build = nullptr);
// The build's version "1.0.0.0".
QString VersionEjecutable();

// Asks the desktop to open a file or address (ShellService); true when it was started.
bool EjecutarArchivo(
    const QString& target, const QString& parameters = QString(), const QString& folder = QString());

} // namespace corvel
