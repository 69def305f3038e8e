/*
 * Stores per-user grid layouts in the configuracion_usuario table of a local cache database, keyed
 * by user, object type, object id, component and the current workspace. The connection is opened
 * lazily on first use: for a SQLite file that does not exist yet, the folder and file are first
 * created with owner-only permissions, and the table is created once per store. read() returns the
 * first matching row's data, and save() counts the matches to decide between insert and update.
 * Each statement and row count is written to the store's log function or to the program log.
 */
#include "documents/dataset/CacheUserLayoutStore.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/MemTable.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvel {

namespace {

// Rows carry their workspace: the cache rebuild keeps only rows that name one, and a user of
// two workspaces keeps a layout in each.
const QString Filter = QStringLiteral(" where Id_empleado = ? and Tipo_objeto = ? and Id_objeto = ? and "
                                      "Componente = ? and Espacio_trabajo = ?");

// The order of the values must follow Filter's placeholders; the workspace is read from PControl
// at each call, so the same key reaches a different row after a workspace change.
SqlParams parameters(const UserLayoutStore::Clave& key)
{
    return { SqlValue::int64(key.employeeId), SqlValue::int64(key.objectType), SqlValue::int64(key.objectId),
        SqlValue::text(key.component), SqlValue::text(PControl.NombreEspacioTrabajo) };
}

// The start-up cache file of a user whose cache is never rebuilt may not exist, nor its folder:
// both are made owner-only before the driver opens the file.
void prepareFile(const QString& connectString)
{
    const ConnectionRecipe recipe = ConnectionFactory::read(ConnectStringKind::UniDac, connectString);
    // Only a SQLite recipe that asks for creation and names a path is prepared; every other
    // connection string goes straight to the driver.
    if (recipe.driver != DriverKind::Sqlite || !recipe.sqlite.create || recipe.sqlite.path.isEmpty())
        return;
    const QFileInfo file(recipe.sqlite.path);
    if (file.exists())
        return;
    const QString folder = file.absolutePath();
    // Permissions are set only on a folder this call created; an existing folder is left as it is.
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile created(file.absoluteFilePath());
    // NewOnly never truncates a file that appeared after the exists() check; if it already exists,
    // opening fails and the driver opens that file.
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        created.close();
}

} // namespace

CacheUserLayoutStore::CacheUserLayoutStore(const QString& connectionString)
    : m_string(connectionString)
{
}

CacheUserLayoutStore::CacheUserLayoutStore(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

CacheUserLayoutStore::~CacheUserLayoutStore() = default;

QString CacheUserLayoutStore::createStatement()
{
    // The columns of the cache rebuild's own table.
    return QStringLiteral(
        "create table if not exists configuracion_usuario (Id integer, vx_Estado integer, "
        "vx_Usuario_creacion integer, vx_Fecha_creacion real, vx_Usuario_modificacion integer, "
        "vx_Fecha_modificacion real, vx_Descripcion text(250), Espacio_trabajo text(255), "
        "Id_empleado integer, Tipo_objeto integer, Id_objeto integer, Componente text(255), Datos blob)");
}

Connection& CacheUserLayoutStore::connection()
{
    if (!m_connection) {
        // Only the string constructor reaches this point; a store given a shared connection never
        // prepares a file.
        prepareFile(m_string);
        m_connection = ConnectionFactory::create(ConnectStringKind::UniDac, m_string);
    }
    // create table if not exists runs once per store, on the first read or save, whatever the
    // connection's origin.
    if (!m_tableChecked) {
        m_connection->exec(createStatement());
        m_tableChecked = true;
    }
    return *m_connection;
}

void CacheUserLayoutStore::log(const QString& line) const
{
    if (m_log)
        m_log(line);
    else
        EscribirLog(line);
}

std::optional<QString> CacheUserLayoutStore::read(const Clave& key)
{
    const QString sql = QStringLiteral("select Datos from configuracion_usuario") + Filter;
    const std::unique_ptr<MemTable> rows = connection().query(sql, parameters(key));
    log(QStringLiteral("Sentencia:"));
    log(sql);
    log(QStringLiteral("Registros:%1").arg(rows->rowCount()));
    // No matching row is reported as nullopt, which is different from a stored empty text.
    if (rows->rowCount() == 0)
        return std::nullopt;
    // Reads column 1 of the first row; if several rows match the key, the others are ignored.
    const QVariant data = rows->value(0, 1);
    // A blob value is decoded as UTF-8; any other stored type goes through QVariant::toString.
    if (data.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(data.toByteArray());
    return data.toString();
}

void CacheUserLayoutStore::save(const Clave& key, const QString& data)
{
    Connection& c = connection();
    const QString query = QStringLiteral("select count(*) from configuracion_usuario") + Filter;
    const std::unique_ptr<MemTable> count = c.query(query, parameters(key));
    // An empty count result is treated as zero rows, which leads to an insert.
    const qint64 records = count->rowCount() ? count->int64At(0, 1) : 0;
    log(QStringLiteral("Sentencia:"));
    log(query);
    log(QStringLiteral("Registros:%1").arg(records));
    QString sql;
    SqlParams values;
    // The count decides the statement: zero rows inserts one row with all five key values, and any
    // other count updates Datos in every matching row.
    if (records == 0) {
        log(QStringLiteral("Insertando Registro"));
        sql = QStringLiteral(
            "insert into configuracion_usuario (Id_empleado, Tipo_objeto, Id_objeto, Componente, "
            "Espacio_trabajo, Datos) values (?, ?, ?, ?, ?, ?)");
        values = parameters(key);
        values.append(SqlValue::text(data));
    } else {
        log(QStringLiteral("Modificando Registro"));
        sql = QStringLiteral("update configuracion_usuario set Datos = ?") + Filter;
        // Datos comes first because its placeholder precedes the filter's five placeholders in the
        // update.
        values = { SqlValue::text(data) };
        values.append(parameters(key));
    }
    log(QStringLiteral("Sentencia:"));
    log(sql);
    c.exec(sql, values);
}

} // namespace corvel
