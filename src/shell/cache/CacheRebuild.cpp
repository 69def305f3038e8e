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

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerFolder = OwnerOnly | QFileDevice::ExeOwner;
constexpr int CipherPageSize = 65536;

// The permission rows, the largest table, are read first: their write then overlaps the reading
// of the definitions instead of being left alone at the end.
QStringList readOrder()
{
    QStringList order = CacheSchema::copiedTables();
    order.move(order.indexOf(QLatin1String("permiso")), 0);
    return order;
}

int sourceOf(const QString& tabla)
{
    return tabla == QLatin1String("permiso") ? 2 : 1;
}

// The rows of `configuracion_usuario` that belong to a workspace.
const QString ConfigurationSelect = QStringLiteral(
    "select * from configuracion_usuario where Espacio_trabajo is not null and Espacio_trabajo <> ''");

} // namespace

CacheRebuild::CacheRebuild()
    : m_folder(defaultFolder())
{
}

CacheRebuild::~CacheRebuild() = default;

void CacheRebuild::setFolder(const QString& folder)
{
    m_folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString CacheRebuild::defaultFolder()
{
    return UnirRuta(RutaCarpetaEspecial(LocalDataFolder), QStringLiteral("Dravik/Corvel/"));
}

QString CacheRebuild::connectionString(const QString& folder)
{
    QString base = folder + QStringLiteral("baselocal.db");
    // A ";" or a quote would end the value early: the connection-string reader takes it quoted.
    if (base.contains(QLatin1Char(';')) || base.contains(QLatin1Char('"'))
        || base.contains(QLatin1Char('\'')))
        base = QLatin1Char('"') + QString(base).replace(QLatin1Char('"'), QLatin1String("\"\""))
            + QLatin1Char('"');
    return QStringLiteral("Provider Name=sqlite;Direct=True;Encryption Key=Kormin_zVelta_ushp;"
                          "Encryption Algorithm=AES128;Database=%1;Force Create Database=True")
        .arg(base);
}

QString CacheRebuild::connectionParameters(const QString& connectString)
{
    return QStringLiteral(
        "<Parametros_conexion>   <Tipo_conexion>UNIDAC</Tipo_conexion>   "
        "<Tipo_base_datos>SQLITE</Tipo_base_datos>   <Cadena_conexion>%1</Cadena_conexion>   "
        "<Prefijo_tablas></Prefijo_tablas></Parametros_conexion>")
        .arg(XmlHelpers::escape(connectString));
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
    const QString connectString = connectionString(m_folder);
    EscribirLog(QStringLiteral("Establecer cadena de conexion"));
    PControl.CadenaConexionBaseLocal = connectString;

    // The lock lives in the folder, so the folder exists before the old file goes.
    prepareFolder();
    CacheLock::acquire(file());

    EscribirLog(QStringLiteral("Eliminar base local de version anterior"));
    const std::unique_ptr<MemTable> configuration = readPreviousConfiguration(connectString);
    releasePrevious(connectString);
    EscribirLog(QStringLiteral("Crear base local nueva version"));
    createFile();
    // The new file is built beside the old one and takes its place only when complete: a failed
    // rebuild leaves the previous cache as it was.
    try {
        build(connectString, configuration.get());
        replacePrevious(connectString);
    } catch (...) {
        m_connection.reset();
        QFile::remove(newFile());
        throw;
    }

    // Later statements on data source 1 share this connection.
    PControl.ConexionesUniDAC.insert(connectString, m_connection);
    PControl.ParametrosConexionOD = connectionParameters(m_connection->connectString());
    EscribirLog(QStringLiteral("Fin: Descargar modelo de negocios a base local"));
    EscribirLog(QString(46, QLatin1Char('=')));
}

void CacheRebuild::build(const QString& connectString, const MemTable* configuration)
{
    EscribirLog(QStringLiteral("Conectar"));
    SqliteOptions options = ConnectionFactory::read(ConnectStringKind::UniDac, connectString).sqlite;
    options.path = newFile();
    // Written in bulk once and read whole: large cipher pages cut the per-page cipher work.
    options.cipherPageSize = CipherPageSize;
    openConnection([&] { return std::make_shared<SqliteConnection>(options.path, options); });
    EscribirLog(QStringLiteral("Conectado"));

    // Waiting for the disk buys nothing for a file that only counts once renamed into place, and
    // the rollback journal stays in memory. Rows are appended, so a full page is never touched
    // again and may go out (encrypted once) before the commit: a modest page cache is reused
    // from table to table instead of fresh memory for every page of the file.
    m_connection->exec(QStringLiteral("pragma synchronous = off"));
    m_connection->exec(QStringLiteral("pragma journal_mode = memory"));
    m_connection->exec(QStringLiteral("pragma cache_size = -16384"));
    // One commit for the whole schema: each commit writes the first page out again.
    m_connection->exec(QStringLiteral("begin"));
    createTables();
    m_connection->exec(QStringLiteral("commit"));
    if (configuration && configuration->rowCount() > 0)
        CacheTableLoader(*m_connection).replace(QStringLiteral("configuracion_usuario"), *configuration);

    EscribirLog(QStringLiteral("Transferir contenido de tablas"));
    CacheCopyPipeline pipeline([](const QString& tabla) { return readCentral(tabla); },
        [this](const QString& tabla, const MemTable& rows) { writeCache(tabla, rows); });
    pipeline.copy(CacheSchema::copiedTables(), readOrder());
    EscribirLog(QStringLiteral("Fin de transferencia"));
}

void CacheRebuild::releasePrevious(const QString& connectString)
{
    m_connection.reset();
    PControl.ConexionesUniDAC.remove(connectString);
    // What a rebuild that died half-way left behind.
    QFile::remove(newFile());
    QFile::remove(newFile() + QStringLiteral("-journal"));
}

void CacheRebuild::replacePrevious(const QString& connectString)
{
    m_connection.reset();
    // A journal of the old file would be played back into the new one.
    QFile::remove(file() + QStringLiteral("-journal"));
    // rename() swaps the file in one step: there is always a whole cache under the name.
    if (std::rename(QFile::encodeName(newFile()).constData(), QFile::encodeName(file()).constData()) != 0) {
        const CorvelError error(QStringLiteral("No se pudo reemplazar %1: %2")
                                    .arg(file(), QString::fromLocal8Bit(std::strerror(errno))));
        EscribirLog(exceptionText(error));
        throw error;
    }
    // Settings and layouts written from now on are meant to last: the file is opened again under
    // its own name, with the library's safe defaults and its journal beside it.
    openConnection([&] { return ConnectionFactory::create(ConnectStringKind::UniDac, connectString); });
}

void CacheRebuild::createFile()
{
    prepareFolder();
    // Owner-only from the first byte; SQLite gives its journal the same permissions.
    QFile created(newFile());
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        created.close();
    QFile::setPermissions(newFile(), OwnerOnly);
}

void CacheRebuild::prepareFolder()
{
    QDir folder(m_folder);
    if (!folder.exists() && !QDir().mkpath(m_folder))
        throw CorvelError(QStringLiteral("No se pudo crear la carpeta %1").arg(m_folder));
    QFile::setPermissions(m_folder, OwnerFolder);
}

std::unique_ptr<MemTable> CacheRebuild::readPreviousConfiguration(const QString& connectString)
{
    if (!QFile::exists(file()))
        return nullptr;
    try {
        // The file of this process's previous login may still be open: reuse that handle.
        std::shared_ptr<Connection> previous = m_connection;
        if (!previous)
            previous = PControl.ConexionesUniDAC.value(connectString);
        if (!previous)
            previous = ConnectionFactory::create(ConnectStringKind::UniDac, connectString);
        return previous->query(ConfigurationSelect);
    } catch (const std::exception& e) {
        // A damaged or foreign file: its settings are lost, the rebuild goes on.
        EscribirLog(exceptionText(e), true);
        return nullptr;
    }
}

void CacheRebuild::openConnection(const std::function<std::shared_ptr<Connection>()>& create)
{
    try {
        m_connection = create();
        m_connection->open();
    } catch (const std::exception& e) {
        EscribirLog(exceptionText(e));
        m_connection.reset();
        throw;
    }
}

void CacheRebuild::createTables()
{
    for (const CacheTable& t : CacheSchema::tables()) {
        if (t.name == QLatin1String("bitacora_general") || t.name == QLatin1String("origen_dato")) {
            EscribirLog(QStringLiteral("Revision %1").arg(t.name));
            EscribirLog(QStringLiteral("Crear tabla %1").arg(t.name));
        }
        const auto info = m_connection->query(QStringLiteral("pragma table_info(%1)").arg(t.name));
        if (info->recordCount() > 0)
            continue;
        m_connection->exec(t.create);
        if (t.name == QLatin1String("espacio_trabajo"))
            m_connection->exec(QStringLiteral("insert into espacio_trabajo (Nombre) values (?)"),
                { SqlValue::text(PControl.NombreEspacioTrabajo) });
    }
}

void CacheRebuild::CopiarTablaLocal(const QString& tabla, int sourceId)
{
    const std::unique_ptr<TvxQuery> central = readTable(tabla, sourceId);
    writeCache(tabla, *central->DataSet());
}

std::unique_ptr<TvxQuery> CacheRebuild::readTable(const QString& tabla, int sourceId)
{
    auto central = std::make_unique<TvxQuery>();
    central->setParametrosConexion(TvxQuery::ObtenerParametrosConexion(sourceId));
    central->Close();
    central->setSQL(QStringLiteral("select * from %1%2").arg(central->PrefijoTablas(), tabla));
    central->Open();
    if (!central->DataSet())
        throw CorvelError(
            QString::fromUtf8("El origen de datos %1 no tiene parámetros de conexión").arg(sourceId));
    return central;
}

std::unique_ptr<TvxQuery> CacheRebuild::readCentral(const QString& tabla)
{
    try {
        return readTable(tabla, sourceOf(tabla));
    } catch (const CorvelError& e) {
        // A workspace without charts still signs in; its cache has none.
        if (tabla != QLatin1String("grafico"))
            throw;
        EscribirLog(QStringLiteral("Sin graficos en la base central: %1").arg(e.message()));
        return nullptr;
    }
}

void CacheRebuild::writeCache(const QString& tabla, const MemTable& rows)
{
    CacheTableLoader(*m_connection).replace(tabla, rows);
}

} // namespace corvel
