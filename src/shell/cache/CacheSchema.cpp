/*
 * Defines the cache's tables once, each entry pairing a table name with the CREATE statement run
 * on a new cache file and the data source its rows come from, 0 meaning none. Two helpers build
 * most statements by putting the shared audit columns ahead of the table's own. They differ only
 * in quoting and letter case. copiedTables is a separate list that names the tables copied at each
 * rebuild, in copy order, apart from the creation order of tables().
 */
#include "shell/cache/CacheSchema.h"

#include <QStringList>

namespace corvel {

namespace {

// The audit columns, each quoted, with Id first, that open every table built by uppercase().
const char* const Auditoria
    = "\"Id\" INTEGER, \"vx_Estado\" INTEGER, \"vx_Usuario_creacion\" INTEGER, \"vx_Fecha_creacion\" REAL, "
      "\"vx_Usuario_modificacion\" INTEGER, \"vx_Fecha_modificacion\" REAL, \"vx_Descripcion\" TEXT(250)";

// The same audit columns unquoted and in lowercase, for lowercase(); SQLite matches column names
// without regard to case, so both forms give tables with the same column names.
const char* const LowercaseAudit
    = "Id integer, vx_Estado integer, vx_Usuario_creacion integer, vx_Fecha_creacion real, "
      "vx_Usuario_modificacion integer, vx_Fecha_modificacion real, vx_Descripcion text(250)";

// Example: uppercase("espacio_trabajo", "Nombre text(255)", 0) gives CREATE TABLE
// "espacio_trabajo" ("Id" INTEGER, ... "vx_Descripcion" TEXT(250), Nombre text(255)) with source
// 0, so the audit columns always come first.
CacheTable uppercase(const char* name, const char* columns, int source)
{
    return { QString::fromLatin1(name),
        QStringLiteral("CREATE TABLE \"%1\" (%2, %3)")
            .arg(QString::fromLatin1(name), QString::fromLatin1(Auditoria), QString::fromLatin1(columns)),
        source };
}

// The same build with the table name left unquoted and the audit columns in lowercase; "reporte",
// for instance, becomes create table reporte (Id integer, ..., Id_conjunto_dato integer, ...).
CacheTable lowercase(const char* name, const char* columns, int source)
{
    return { QString::fromLatin1(name),
        QStringLiteral("create table %1 (%2, %3)")
            .arg(
                QString::fromLatin1(name), QString::fromLatin1(LowercaseAudit), QString::fromLatin1(columns)),
        source };
}

} // namespace

// A function-local static, so the list is built on the first call only and the same reference is
// returned afterwards.
const QList<CacheTable>& CacheSchema::tables()
{
    // bitacora_general is written out by hand because it carries only Id and no other audit
    // column; three tables (reporte, configuracion_usuario, espacio_trabajo) have source 0 and are
    // created empty.
    static const QList<CacheTable> all = {
        { QStringLiteral("bitacora_general"),
            QStringLiteral(
                "CREATE TABLE bitacora_general (\"Id\" INTEGER, \"Tabla\" TEXT(50), \"Accion\" TEXT(50), "
                "\"Id_registro\" INTEGER)"),
            1 },
        uppercase("origen_dato", "Nombre TEXT(100), Descripcion TEXT(250), Parametros BLOB", 1),
        uppercase("tabla",
            "Nombre TEXT(255), Descripcion TEXT(255), Datos BLOB, Clave TEXT(50), Datos_adicionales BLOB, "
            "Campo_descriptivo TEXT(50), Id_origen_dato INTEGER",
            1),
        uppercase("formulario",
            "Id_tabla INTEGER, Id_imagen INTEGER, Nombre TEXT(255), Descripcion TEXT(255), Datos BLOB, "
            "Codigo_script BLOB, Datos_layout BLOB",
            1),
        uppercase("conjunto_dato",
            "Id_origen_dato integer, Id_tabla integer, Id_imagen integer, Nombre TEXT(255), Descripcion "
            "TEXT(255), "
            "Sentencia_sql BLOB, Formulario BLOB, Parametros BLOB, Datos_adicionales BLOB, Tipo TEXT(10), "
            "Lista_formularios TEXT(200), Codigo_script BLOB, Cargar_inmediatamente INTEGER, Sentencias "
            "BLOB, "
            "Grupo_acceso_rapido TEXT(50)",
            1),
        lowercase("reporte",
            "Id_conjunto_dato integer, Nombre text(255), Descripcion text(255), Datos blob, "
            "Cargar_inmediatamente integer, Parametros blob, Formulario blob, Codigo_script2 blob, "
            "Codigo_script blob",
            0),
        lowercase("cubo",
            "Id_conjunto_dato integer, Nombre text(255), Descripcion text(255), Datos blob, "
            "Cargar_inmediatamente integer, Parametros blob, Formulario blob, Codigo_script blob, "
            "Grupo_acceso_rapido TEXT(50)",
            1),
        lowercase("grafico",
            "Id_conjunto_dato integer, Nombre text(255), Descripcion text(255), Datos blob, Parametros blob, "
            "Formulario blob, Codigo_script blob, Grupo_acceso_rapido TEXT(50)",
            1),
        lowercase("pagina_web",
            "Nombre text(255), Descripcion text(255), URL text(255), Grupo_acceso_rapido TEXT(50)", 1),
        uppercase("configuracion_usuario",
            "Espacio_trabajo text(255), Id_empleado integer, Tipo_objeto integer, Id_objeto integer, "
            "Componente text(255), Datos blob",
            0),
        uppercase("espacio_trabajo", "Nombre text(255)", 0),
        uppercase("permiso",
            "Id_grupo INTEGER, Tipo_objeto INTEGER, Id_objeto INTEGER, Codigo_funcionalidad INTEGER, "
            "Habilitado INTEGER, Habilitado_web INTEGER",
            2),
    };
    return all;
}

// The nine names match the nine entries of tables() whose source is not 0, but this list is not
// derived from that field, so adding or dropping a copied table means changing both places.
QStringList CacheSchema::copiedTables()
{
    return { QStringLiteral("origen_dato"), QStringLiteral("tabla"), QStringLiteral("formulario"),
        QStringLiteral("conjunto_dato"), QStringLiteral("cubo"), QStringLiteral("grafico"),
        QStringLiteral("pagina_web"), QStringLiteral("bitacora_general"), QStringLiteral("permiso") };
}

} // namespace corvel
