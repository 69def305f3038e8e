// Kept apart from PControl.cpp: only the start values create the permission table.
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvel {

namespace {

// Creates the folder and its missing parents readable by their owner only; folders that exist
// already (the per-user data folder other programs share) keep their mode.
void createPrivateFolder(const QString& folder)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    for (const QString& path : missing)
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
}

} // namespace

void initPControl(const QString& programPath, const QString& logFolder, const QDateTime& started)
{
    PControl.TamanoLetra = 10;
    PControl.Parametros = std::make_unique<TOParser>();
    PControl.Permisos = std::make_shared<MemTable>();
    PControl.EstructuraTablasFisicas.clear();
    PControl.TablasEnMemoria.clear();
    PControl.GrabarLog = false;
    if (!logFolder.isEmpty())
        createPrivateFolder(logFolder);
    PControl.ArchivoLog = TPControl::logFileName(logFolder, programPath, started);
    PControl.TotalBytesEnviados = 0;
    PControl.TotalBytesRecibidos = 0;
    PControl.TotalBytesDescomprimidos = 0;
}

void initPControl()
{
    const QString program
        = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    initPControl(program, userDataFolder(), QDateTime::currentDateTime());
}

void resetPControl()
{
    PControl.release();
    PControl = TPControl();
    initPControl();
}

} // namespace corvel
