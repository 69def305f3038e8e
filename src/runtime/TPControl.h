#pragma once

#include "runtime/TOParser.h"

#include <QChar>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace corvel {

class Connection;
class MemTable;
class PermissionCheck;

// The state of one run of the program: user, workspace, session texts, main connection,
// preferences, proxy, log, variables, permissions and traffic counters. The one instance is
// the global PControl (PControl.h); every part reads and writes its fields directly, on the
// user-interface thread only.
struct TPControl {
    QString CadenaSesion;
    bool SeparacionCampos = false;
    QString CadenaConexionBaseLocal;
    QString Idioma;
    std::shared_ptr<Connection> ConexionUniDAC;
    // Connections shared for the session, by exact connection string (no limit).
    QHash<QString, std::shared_ptr<Connection>> ConexionesUniDAC;
    int TamanoLetra = 0;
    QString NombreLetra;
    int IdCampanaMarketing = 0;
    // Named in-memory tables served instead of a query (nothing registers any today).
    QList<QPair<QString, std::shared_ptr<MemTable>>> TablasEnMemoria;
    QString VersionEjecutable;
    bool ModeloNegocioLocal = false;
    QChar DecimalSeparatorInicial; // null until the main window exists
    bool GrabarLog = false;
    QString ArchivoLog;
    qint64 TotalBytesEnviados = 0;
    qint64 TotalBytesRecibidos = 0;
    qint64 TotalBytesDescomprimidos = 0;
    // Column layouts of physical tables kept for the session (tables without rows), by a key
    // the data layer chooses (connection and table).
    QHash<QString, std::shared_ptr<MemTable>> EstructuraTablasFisicas;
    QString ParametrosConexionOD;
    QString NombreDeTablaAnterior;
    // The record of the form that was active when another form opened; empty once that form
    // has closed.
    std::weak_ptr<MemTable> ConjuntoDeDatosAnterior;
    // Rows Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado.
    std::shared_ptr<MemTable> Permisos;
    // What the viewers ask before they offer a command: the main window's table of the same
    // rows. None before a main window exists, and then nothing is allowed.
    const PermissionCheck* permissions = nullptr;
    int PivotalIdEmpleado = 0;
    int PivotalIdUsuario = 0;
    // The command-line arguments, each followed by ";".
    std::unique_ptr<TOParser> Parametros;
    QString DominioUsuario;
    QString DominioNombre;
    QString Variables;
    bool ProxyActivo = false;
    QString ProxyServidor;
    int ProxyPuerto = 0;
    QString ProxyUsuario;
    QString ProxyClave;
    QString NombreEspacioTrabajo;
    int IdUsuario = 0;
    QString NombrePersona;
    QString JerarquiaPersona;
    QString PHPSesionCadena;

    // "<folder>/<program name> yyyymmdd hh.nn.ss.zzzz.log": one log file per start.
    static QString logFileName(const QString& folder, const QString& programPath, const QDateTime& started);

    // Whether the signed-in user holds the functionality `code` of one definition.
    bool allowed(qint64 objectType, qint64 objectId, qint64 code) const;

    // Frees the parameters, permissions, table layouts and in-memory tables, then every text.
    void release();
};

} // namespace corvel
