// Kept apart from PControl.cpp: only the start values create the permission table.
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace corvel {

void initPControl(const QString& programPath, const QString& logFolder, const QDateTime& started)
{
    PControl.TamanoLetra = 10;
    PControl.Parametros = std::make_unique<TOParser>();
    PControl.Permisos = std::make_shared<MemTable>();
    PControl.EstructuraTablasFisicas.clear();
    PControl.TablasEnMemoria.clear();
    PControl.GrabarLog = false;
    if (!logFolder.isEmpty() && QDir().mkpath(logFolder))
        QFile::setPermissions(logFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PControl.ArchivoLog = TPControl::logFileName(logFolder, programPath, started);
    PControl.TotalBytesEnviados = 0;
    PControl.TotalBytesRecibidos = 0;
    PControl.TotalBytesDescomprimidos = 0;
}

void initPControl()
{
    const QString program
        = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    initPControl(program, carpetaDatosUsuario(), QDateTime::currentDateTime());
}

void resetPControl()
{
    PControl.release();
    PControl = TPControl();
    initPControl();
}

} // namespace corvel
