#include "documents/dataset/CacheUserLayoutStore.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/MemTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvel {

namespace {

const QString Filtro
    = QStringLiteral(" where Id_empleado = ? and Tipo_objeto = ? and Id_objeto = ? and Componente = ?");

SqlParams parametros(const UserLayoutStore::Clave& clave)
{
    return { SqlValue::int64(clave.idEmpleado), SqlValue::int64(clave.tipoObjeto),
        SqlValue::int64(clave.idObjeto), SqlValue::text(clave.componente) };
}

// The start-up cache file of a user whose cache is never rebuilt may not exist, nor its folder:
// both are made owner-only before the driver opens the file.
void prepararArchivo(const QString& cadena)
{
    const ConnectionRecipe receta = ConnectionFactory::read(ConnectStringKind::UniDac, cadena);
    if (receta.driver != DriverKind::Sqlite || !receta.sqlite.create || receta.sqlite.path.isEmpty())
        return;
    const QFileInfo archivo(receta.sqlite.path);
    if (archivo.exists())
        return;
    const QString carpeta = archivo.absolutePath();
    if (!QDir(carpeta).exists() && QDir().mkpath(carpeta))
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile nuevo(archivo.absoluteFilePath());
    if (nuevo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        nuevo.close();
}

} // namespace

CacheUserLayoutStore::CacheUserLayoutStore(const QString& cadenaConexion)
    : m_cadena(cadenaConexion)
{
}

CacheUserLayoutStore::CacheUserLayoutStore(std::shared_ptr<Connection> conexion)
    : m_conexion(std::move(conexion))
{
}

CacheUserLayoutStore::~CacheUserLayoutStore() = default;

QString CacheUserLayoutStore::sentenciaCreacion()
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
    if (!m_conexion) {
        prepararArchivo(m_cadena);
        m_conexion = ConnectionFactory::create(ConnectStringKind::UniDac, m_cadena);
    }
    if (!m_tablaVerificada) {
        m_conexion->exec(sentenciaCreacion());
        m_tablaVerificada = true;
    }
    return *m_conexion;
}

void CacheUserLayoutStore::log(const QString& linea) const
{
    if (m_log)
        m_log(linea);
}

std::optional<QString> CacheUserLayoutStore::leer(const Clave& clave)
{
    const QString sql = QStringLiteral("select Datos from configuracion_usuario") + Filtro;
    const std::unique_ptr<MemTable> filas = conexion().query(sql, parametros(clave));
    log(QStringLiteral("Sentencia:"));
    log(sql);
    log(QStringLiteral("Registros:%1").arg(filas->rowCount()));
    if (filas->rowCount() == 0)
        return std::nullopt;
    const QVariant datos = filas->value(0, 1);
    if (datos.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(datos.toByteArray());
    return datos.toString();
}

void CacheUserLayoutStore::grabar(const Clave& clave, const QString& datos)
{
    Connection& c = conexion();
    const QString consulta = QStringLiteral("select count(*) from configuracion_usuario") + Filtro;
    const std::unique_ptr<MemTable> cuenta = c.query(consulta, parametros(clave));
    const qint64 registros = cuenta->rowCount() ? cuenta->int64At(0, 1) : 0;
    log(QStringLiteral("Sentencia:"));
    log(consulta);
    log(QStringLiteral("Registros:%1").arg(registros));
    QString sql;
    SqlParams valores;
    if (registros == 0) {
        log(QStringLiteral("Insertando Registro"));
        sql = QStringLiteral(
            "insert into configuracion_usuario (Id_empleado, Tipo_objeto, Id_objeto, Componente, "
            "Datos) values (?, ?, ?, ?, ?)");
        valores = parametros(clave);
        valores.append(SqlValue::text(datos));
    } else {
        log(QStringLiteral("Modificando Registro"));
        sql = QStringLiteral("update configuracion_usuario set Datos = ?") + Filtro;
        valores = { SqlValue::text(datos) };
        valores.append(parametros(clave));
    }
    log(QStringLiteral("Sentencia:"));
    log(sql);
    c.exec(sql, valores);
}

} // namespace corvel
