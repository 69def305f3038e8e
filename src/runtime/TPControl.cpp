/*
 * Builds the log file name for one start, answers permission questions through the PermissionCheck
 * that PControl points to, and release() frees what PControl holds and clears its texts.
 */
#include "runtime/TPControl.h"

#include "runtime/PermissionCheck.h"

#include <QFileInfo>

namespace corvel {

QString TPControl::logFileName(const QString& folder, const QString& programPath, const QDateTime& started)
{
    const QDate d = started.date();
    const QTime t = started.time();
    // The program file name without its folder and last extension, so "C:/x/corvel.exe" gives
    // "corvel".
    QString name = QFileInfo(programPath).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("corvel");
    // Every part is zero-padded and the milliseconds take four digits, so a start at 09:07:03.045
    // gives the time part "09.07.03.0045".
    const QString stamp = QStringLiteral(" %1%2%3 %4.%5.%6.%7.log")
                              .arg(d.year(), 4, 10, QLatin1Char('0'))
                              .arg(d.month(), 2, 10, QLatin1Char('0'))
                              .arg(d.day(), 2, 10, QLatin1Char('0'))
                              .arg(t.hour(), 2, 10, QLatin1Char('0'))
                              .arg(t.minute(), 2, 10, QLatin1Char('0'))
                              .arg(t.second(), 2, 10, QLatin1Char('0'))
                              .arg(t.msec(), 4, 10, QLatin1Char('0'));
    // An empty folder gives a bare name, relative to the current directory.
    return folder.isEmpty() ? name + stamp : folder + QLatin1Char('/') + name + stamp;
}

bool TPControl::allowed(qint64 objectType, qint64 objectId, qint64 code) const
{
    // With no PermissionCheck set, every question answers false.
    return permissions && permissions->allowed(objectType, objectId, code);
}

void TPControl::release()
{
    Parametros.reset();
    Permisos.reset();
    // The PermissionCheck is only forgotten here, not freed.
    permissions = nullptr;
    EstructuraTablasFisicas.clear();
    TablasEnMemoria.clear();
    ConjuntoDeDatosAnterior.reset();
    ConexionUniDAC.reset();
    ConexionesUniDAC.clear();
    // Only these texts are cleared; counters, flags and numbers such as TotalBytesEnviados,
    // ProxyActivo or IdUsuario keep their values.
    for (QString* text : { &CadenaSesion, &CadenaConexionBaseLocal, &Idioma, &NombreLetra, &VersionEjecutable,
             &ArchivoLog, &ParametrosConexionOD, &NombreDeTablaAnterior, &DominioUsuario, &DominioNombre,
             &Variables, &ProxyServidor, &ProxyUsuario, &ProxyClave, &NombreEspacioTrabajo, &NombrePersona,
             &JerarquiaPersona, &PHPSesionCadena })
        text->clear();
}

} // namespace corvel
