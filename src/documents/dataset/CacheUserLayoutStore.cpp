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
const QString Filtro = QStringLiteral(" where Id_empleado = ? and Tipo_objeto = ? and Id_objeto = ? and "
                                      "Componente = ? and Espacio_trabajo = ?");

SqlParams parameters(const UserLayoutStore::Clave& clave)
{
    return { SqlValue::int64(clave.idEmpleado), SqlValue::int64(clave.objectType),
        SqlValue::int64(clave.objectId), SqlValue::text(clave.component),
        SqlValue::text(PControl.NombreEspacioTrabajo) };
}

// The start-up cache file of a user whose cache is never rebuilt may not exist, nor its folder:
// both are made owner-only before the driver opens the file.
void prepareFile(const QString& cadena)
{
    const ConnectionRecipe receta = ConnectionFactory::read(ConnectStringKind::UniDac, cadena);
    if (receta.driver != DriverKind::Sqlite || !receta.sqlite.create || receta.sqlite.path.isEmpty())
        return;
    const QFileInfo archivo(receta.sqlite.path);
    if (archivo.exists())
        return;
    const QString folder = archivo.absolutePath();
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile created(archivo.absoluteFilePath());
    if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        created.close();
}

} // namespace

CacheUserLayoutStore::CacheUserLayoutStore(const QString& connectionString)
    : m_string(connectionString)
{
}

CacheUserLayoutStore::CacheUserLayoutStore(std::shared_ptr<Connection> conexion)
    : m_connection(std::move(conexion))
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

Connection& CacheUserLayoutStore::conexion()
{
    if (!m_connection) {
        prepareFile(m_string);
        m_connection = ConnectionFactory::create(ConnectStringKind::UniDac, m_string);
    }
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

std::optional<QString> CacheUserLayoutStore::read(const Clave& clave)
{
    const QString sql = QStringLiteral("select Datos from configuracion_usuario") + Filtro;
    const std::unique_ptr<MemTable> rows = conexion().query(sql, parameters(clave));
    log(QStringLiteral("Sentencia:"));
    log(sql);
    log(QStringLiteral("Registros:%1").arg(rows->rowCount()));
    if (rows->rowCount() == 0)
        return std::nullopt;
    const QVariant datos = rows->value(0, 1);
    if (datos.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(datos.toByteArray());
    return datos.toString();
}

void CacheUserLayoutStore::grabar(const Clave& clave, const QString& datos)
{
    Connection& c = conexion();
    const QString query = QStringLiteral("select count(*) from configuracion_usuario") + Filtro;
    const std::unique_ptr<MemTable> count = c.query(query, parameters(clave));
    const qint64 registros = count->rowCount() ? count->int64At(0, 1) : 0;
    log(QStringLiteral("Sentencia:"));
    log(query);
    log(QStringLiteral("Registros:%1").arg(registros));
    QString sql;
    SqlParams values;
    if (registros == 0) {
        log(QStringLiteral("Insertando Registro"));
        sql = QStringLiteral(
            "insert into configuracion_usuario (Id_empleado, Tipo_objeto, Id_objeto, Componente, "
            "Espacio_trabajo, Datos) values (?, ?, ?, ?, ?, ?)");
        values = parameters(clave);
        values.append(SqlValue::text(datos));
    } else {
        log(QStringLiteral("Modificando Registro"));
        sql = QStringLiteral("update configuracion_usuario set Datos = ?") + Filtro;
        values = { SqlValue::text(datos) };
        values.append(parameters(clave));
    }
    log(QStringLiteral("Sentencia:"));
    log(sql);
    c.exec(sql, values);
}

} // namespace corvel
