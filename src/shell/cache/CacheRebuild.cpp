#include "shell/cache/CacheRebuild.h"

#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"
#include "platform/text/XmlHelpers.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/SystemEnvironment.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheCopyPipeline.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheSchema.h"
#include "shell/cache/CacheTableLoader.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvel {

namespace {

constexpr QFileDevice::Permissions SoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions CarpetaDueno = SoloDueno | QFileDevice::ExeOwner;
constexpr int PaginaCifrado = 65536;

// The permission rows, the largest table, are read first: their write then overlaps the reading
// of the definitions instead of being left alone at the end.
QStringList ordenLectura()
{
    QStringList orden = CacheSchema::tablasCopiadas();
    orden.move(orden.indexOf(QLatin1String("permiso")), 0);
    return orden;
}

int origenDe(const QString& tabla)
{
    return tabla == QLatin1String("permiso") ? 2 : 1;
}

// The rows of `configuracion_usuario` that belong to a workspace.
const QString SeleccionConfiguracion = QStringLiteral(
    "select * from configuracion_usuario where Espacio_trabajo is not null and Espacio_trabajo <> ''");

} // namespace

CacheRebuild::CacheRebuild()
    : m_carpeta(carpetaPredeterminada())
{
}

CacheRebuild::~CacheRebuild() = default;

void CacheRebuild::setCarpeta(const QString& carpeta)
{
    m_carpeta = carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QString CacheRebuild::carpetaPredeterminada()
{
    return UnirRuta(RutaCarpetaEspecial(CarpetaDatosLocales), QStringLiteral("Dravik/Corvel/"));
}

QString CacheRebuild::cadenaConexion(const QString& carpeta)
{
    QString base = carpeta + QStringLiteral("baselocal.db");
    // A ";" or a quote would end the value early: the connection-string reader takes it quoted.
    if (base.contains(QLatin1Char(';')) || base.contains(QLatin1Char('"'))
        || base.contains(QLatin1Char('\'')))
        base = QLatin1Char('"') + QString(base).replace(QLatin1Char('"'), QLatin1String("\"\""))
            + QLatin1Char('"');
    return QStringLiteral("Provider Name=sqlite;Direct=True;Encryption Key=Kormin_zVelta_ushp;"
                          "Encryption Algorithm=AES128;Database=%1;Force Create Database=True")
        .arg(base);
}

QString CacheRebuild::parametrosConexion(const QString& cadena)
{
    return QStringLiteral(
        "<Parametros_conexion>   <Tipo_conexion>UNIDAC</Tipo_conexion>   "
        "<Tipo_base_datos>SQLITE</Tipo_base_datos>   <Cadena_conexion>%1</Cadena_conexion>   "
        "<Prefijo_tablas></Prefijo_tablas></Parametros_conexion>")
        .arg(XmlHelpers::escape(cadena));
}

void CacheRebuild::DescargarModeloLocal()
{
    EscribirLog(QStringLiteral("Inicio: Descargar modelo de negocios a base local"));
    EscribirLog(QString(49, QLatin1Char('=')));
    if (PControl.IdUsuario == 1)
        PControl.ModeloNegocioLocal = false;
    if (!PControl.ModeloNegocioLocal)
        return;

    EscribirLog(QStringLiteral("Construir cadena de conexion"));
    const QString cadena = cadenaConexion(m_carpeta);
    EscribirLog(QStringLiteral("Establecer cadena de conexion"));
    PControl.CadenaConexionBaseLocal = cadena;

    // The lock lives in the folder, so the folder exists before the old file goes.
    prepararCarpeta();
    CacheLock::tomar(archivo());

    EscribirLog(QStringLiteral("Eliminar base local de version anterior"));
    const std::unique_ptr<MemTable> configuracion = leerConfiguracionAnterior(cadena);
    soltarAnterior(cadena);
    EscribirLog(QStringLiteral("Crear base local nueva version"));
    crearArchivo();
    // The new file is built beside the old one and takes its place only when complete: a failed
    // rebuild leaves the previous cache as it was.
    try {
        construir(cadena, configuracion.get());
        reemplazarAnterior(cadena);
    } catch (...) {
        m_conexion.reset();
        QFile::remove(archivoNuevo());
        throw;
    }

    // Later statements on data source 1 share this connection.
    PControl.ConexionesUniDAC.insert(cadena, m_conexion);
    PControl.ParametrosConexionOD = parametrosConexion(m_conexion->connectString());
    EscribirLog(QStringLiteral("Fin: Descargar modelo de negocios a base local"));
    EscribirLog(QString(46, QLatin1Char('=')));
}

void CacheRebuild::construir(const QString& cadena, const MemTable* configuracion)
{
    EscribirLog(QStringLiteral("Conectar"));
    SqliteOptions opciones = ConnectionFactory::read(ConnectStringKind::UniDac, cadena).sqlite;
    opciones.path = archivoNuevo();
    // Written in bulk once and read whole: large cipher pages cut the per-page cipher work.
    opciones.cipherPageSize = PaginaCifrado;
    conectar([&] { return std::make_shared<SqliteConnection>(opciones.path, opciones); });
    EscribirLog(QStringLiteral("Conectado"));

    // Waiting for the disk buys nothing for a file that only counts once renamed into place, and
    // the rollback journal stays in memory. Rows are appended, so a full page is never touched
    // again and may go out (encrypted once) before the commit: a modest page cache is reused
    // from table to table instead of fresh memory for every page of the file.
    m_conexion->exec(QStringLiteral("pragma synchronous = off"));
    m_conexion->exec(QStringLiteral("pragma journal_mode = memory"));
    m_conexion->exec(QStringLiteral("pragma cache_size = -16384"));
    // One commit for the whole schema: each commit writes the first page out again.
    m_conexion->exec(QStringLiteral("begin"));
    crearTablas();
    m_conexion->exec(QStringLiteral("commit"));
    if (configuracion && configuracion->rowCount() > 0)
        CacheTableLoader(*m_conexion).reemplazar(QStringLiteral("configuracion_usuario"), *configuracion);

    EscribirLog(QStringLiteral("Transferir contenido de tablas"));
    CacheCopyPipeline pipeline([](const QString& tabla) { return leerCentral(tabla); },
        [this](const QString& tabla, const MemTable& filas) { escribirCache(tabla, filas); });
    pipeline.copy(CacheSchema::tablasCopiadas(), ordenLectura());
    EscribirLog(QStringLiteral("Fin de transferencia"));
}

void CacheRebuild::soltarAnterior(const QString& cadena)
{
    m_conexion.reset();
    PControl.ConexionesUniDAC.remove(cadena);
    // What a rebuild that died half-way left behind.
    QFile::remove(archivoNuevo());
    QFile::remove(archivoNuevo() + QStringLiteral("-journal"));
}

void CacheRebuild::reemplazarAnterior(const QString& cadena)
{
    m_conexion.reset();
    // A journal of the old file would be played back into the new one.
    QFile::remove(archivo() + QStringLiteral("-journal"));
    // rename() swaps the file in one step: there is always a whole cache under the name.
    if (std::rename(QFile::encodeName(archivoNuevo()).constData(), QFile::encodeName(archivo()).constData())
        != 0) {
        const CorvelError error(QStringLiteral("No se pudo reemplazar %1: %2")
                                    .arg(archivo(), QString::fromLocal8Bit(std::strerror(errno))));
        EscribirLog(exceptionText(error));
        throw error;
    }
    // Settings and layouts written from now on are meant to last: the file is opened again under
    // its own name, with the library's safe defaults and its journal beside it.
    conectar([&] { return ConnectionFactory::create(ConnectStringKind::UniDac, cadena); });
}

void CacheRebuild::crearArchivo()
{
    prepararCarpeta();
    // Owner-only from the first byte; SQLite gives its journal the same permissions.
    QFile nuevo(archivoNuevo());
    if (nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoloDueno))
        nuevo.close();
    QFile::setPermissions(archivoNuevo(), SoloDueno);
}

void CacheRebuild::prepararCarpeta()
{
    QDir carpeta(m_carpeta);
    if (!carpeta.exists() && !QDir().mkpath(m_carpeta))
        throw CorvelError(QStringLiteral("No se pudo crear la carpeta %1").arg(m_carpeta));
    QFile::setPermissions(m_carpeta, CarpetaDueno);
}

std::unique_ptr<MemTable> CacheRebuild::leerConfiguracionAnterior(const QString& cadena)
{
    if (!QFile::exists(archivo()))
        return nullptr;
    try {
        // The file of this process's previous login may still be open: reuse that handle.
        std::shared_ptr<Connection> anterior = m_conexion;
        if (!anterior)
            anterior = PControl.ConexionesUniDAC.value(cadena);
        if (!anterior)
            anterior = ConnectionFactory::create(ConnectStringKind::UniDac, cadena);
        return anterior->query(SeleccionConfiguracion);
    } catch (const std::exception& e) {
        // A damaged or foreign file: its settings are lost, the rebuild goes on.
        EscribirLog(exceptionText(e), true);
        return nullptr;
    }
}

void CacheRebuild::conectar(const std::function<std::shared_ptr<Connection>()>& crear)
{
    try {
        m_conexion = crear();
        m_conexion->open();
    } catch (const std::exception& e) {
        EscribirLog(exceptionText(e));
        m_conexion.reset();
        throw;
    }
}

void CacheRebuild::crearTablas()
{
    for (const CacheTable& t : CacheSchema::tablas()) {
        if (t.nombre == QLatin1String("bitacora_general") || t.nombre == QLatin1String("origen_dato")) {
            EscribirLog(QStringLiteral("Revision %1").arg(t.nombre));
            EscribirLog(QStringLiteral("Crear tabla %1").arg(t.nombre));
        }
        const auto info = m_conexion->query(QStringLiteral("pragma table_info(%1)").arg(t.nombre));
        if (info->recordCount() > 0)
            continue;
        m_conexion->exec(t.crear);
        if (t.nombre == QLatin1String("espacio_trabajo"))
            m_conexion->exec(QStringLiteral("insert into espacio_trabajo (Nombre) values (?)"),
                { SqlValue::text(PControl.NombreEspacioTrabajo) });
    }
}

void CacheRebuild::CopiarTablaLocal(const QString& tabla, int idOrigen)
{
    const std::unique_ptr<TvxQuery> central = leerTabla(tabla, idOrigen);
    escribirCache(tabla, *central->DataSet());
}

std::unique_ptr<TvxQuery> CacheRebuild::leerTabla(const QString& tabla, int idOrigen)
{
    auto central = std::make_unique<TvxQuery>();
    central->setParametrosConexion(TvxQuery::ObtenerParametrosConexion(idOrigen));
    central->Close();
    central->setSQL(QStringLiteral("select * from %1%2").arg(central->PrefijoTablas(), tabla));
    central->Open();
    if (!central->DataSet())
        throw CorvelError(
            QString::fromUtf8("El origen de datos %1 no tiene parámetros de conexión").arg(idOrigen));
    return central;
}

std::unique_ptr<TvxQuery> CacheRebuild::leerCentral(const QString& tabla)
{
    try {
        return leerTabla(tabla, origenDe(tabla));
    } catch (const CorvelError& e) {
        // A workspace without charts still signs in; its cache has none.
        if (tabla != QLatin1String("grafico"))
            throw;
        EscribirLog(QStringLiteral("Sin graficos en la base central: %1").arg(e.message()));
        return nullptr;
    }
}

void CacheRebuild::escribirCache(const QString& tabla, const MemTable& filas)
{
    CacheTableLoader(*m_conexion).reemplazar(tabla, filas);
}

} // namespace corvel
