/*
 * Copies selected definition rows and group permissions from one installation into another. copy
 * reads rows from source 1 with the given SQL. For each row it updates the target row with the
 * same Id on source 5, setting the listed columns, and collects the Ids that matched no row; it
 * never inserts. CopyPermissions reads from source 2 and updates Habilitado on source 6 by a
 * four-part key, inserting the whole row when the update matched nothing. Each copy stores the
 * source row count in m_total for total() and summary.
 */
#include "shell/permission/tools/ModelCopy.h"

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

#include <QBuffer>

namespace corvel {

namespace {

constexpr int kDefinitions = 1;
constexpr int kApplication = 2;
constexpr int kTargetDefinitions = 5;
constexpr int kTargetApplication = 6;

// Stream columns are sent as a buffer over a local copy of the field's bytes. The other columns go
// by field kind: integers and booleans as integers, doubles as floats, the three date and time
// kinds as date-times, and every other kind as a string.
void addValue(TvxQuery& target, MemField campo, bool stream)
{
    const QString name = campo.name();
    if (stream) {
        QByteArray bytes = campo.asBytes();
        QBuffer buffer(&bytes);
        target.AddField(name, &buffer);
        return;
    }
    switch (campo.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        target.AddField(name, campo.asInteger());
        break;
    case FieldKind::Double:
        target.AddField(name, campo.asFloat());
        break;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        target.AddField(name, campo.asDateTime());
        break;
    default:
        target.AddField(name, campo.asString());
    }
}

} // namespace

// Example: que "Tabla", total 10 and missing {3, 7} give "Tabla: 8 copiados. Sin fila en el
// destino: 3, 7." The total is meant to be the row count read, which total() returns.
QString ModelCopy::summary(const QString& que, int total, const QList<qint64>& missing)
{
    QString text = QStringLiteral("%1: %2 copiados.").arg(que).arg(total - missing.size());
    if (!missing.isEmpty()) {
        QStringList ids;
        for (qint64 id : missing)
            ids << QString::number(id);
        text += QStringLiteral(" Sin fila en el destino: %1.").arg(ids.join(QStringLiteral(", ")));
    }
    return text;
}

QList<qint64> ModelCopy::copy(
    const QString& sql, const QString& tabla, const QString& progressText, const QList<Column>& columns)
{
    TvxQuery sourceQuery;
    sourceQuery.EstablecerConexion(kDefinitions);
    sourceQuery.Close();
    sourceQuery.setSQL(sql);
    sourceQuery.Open();
    QList<qint64> missing;
    // m_total is set before the loop, so total() already holds the right count when the progress
    // text is built and after the copy returns.
    m_total = sourceQuery.RecordCount();
    int number = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        if (m_progress)
            m_progress(progressText.arg(++number).arg(m_total));
        const qint64 id = sourceQuery.FieldByName(QStringLiteral("Id")).asInteger();
        TvxQuery target;
        target.EstablecerConexion(kTargetDefinitions);
        target.Close();
        target.setTableName(tabla);
        for (const Column& c : columns)
            addValue(target, sourceQuery.FieldByName(QLatin1String(c.name)), c.stream);
        // The update is filtered by Id. Zero affected rows means the target has no such row, so
        // the Id is recorded and nothing is inserted.
        target.AddFilter(QStringLiteral("Id"), id);
        if (target.Update() == 0)
            missing << id;
    }
    return missing;
}

QList<qint64> ModelCopy::CopyDataSets()
{
    // Data sets are selected as Id below 10 or Id 14. Unlike forms and tables, this source query
    // uses no table prefix.
    return copy(QStringLiteral("select * from mn_conjunto_dato where Id<10 or Id=14"),
        QStringLiteral("conjunto_dato"), QStringLiteral("Actualizando Conjunto de Datos %1 de %2"),
        { { "vx_Estado", false }, { "Id_origen_dato", false }, { "Id_tabla", false }, { "Nombre", false },
            { "Descripcion", false }, { "Sentencias", true }, { "Parametros", true }, { "Formulario", true },
            { "Cargar_inmediatamente", false }, { "Lista_formularios", false } });
}

QList<qint64> ModelCopy::CopyForms()
{
    // This query is connected only to read source 1's table prefix for the select.
    TvxQuery name;
    name.EstablecerConexion(kDefinitions);
    return copy(QStringLiteral("select * from %1formulario where Id<=10").arg(name.PrefijoTablas()),
        QStringLiteral("formulario"), QStringLiteral("Actualizando Formulario %1 de %2"),
        { { "vx_Estado", false }, { "Id_tabla", false }, { "Nombre", false }, { "Descripcion", false },
            { "Codigo_script", true }, { "Datos_layout", true } });
}

QList<qint64> ModelCopy::CopyTables()
{
    TvxQuery name;
    name.EstablecerConexion(kDefinitions);
    return copy(QStringLiteral("select * from %1tabla where Id<=10").arg(name.PrefijoTablas()),
        QStringLiteral("tabla"), QStringLiteral("Actualizando Tabla %1 de %2"),
        { { "vx_Estado", false }, { "Id_origen_dato", false }, { "Nombre", false }, { "Descripcion", false },
            { "Datos", true } });
}

// Only group 1's permissions on object types 6 and 11 with object Ids up to 10 are copied.
int ModelCopy::CopyPermissions()
{
    TvxQuery sourceQuery;
    sourceQuery.EstablecerConexion(kApplication);
    sourceQuery.Close();
    sourceQuery.setSQL(QStringLiteral("select * from de_permiso where Id_grupo=1 and (Tipo_objeto=6 or "
                                      "Tipo_objeto=11) and Id_objeto<=10"));
    sourceQuery.Open();
    m_total = sourceQuery.RecordCount();
    int number = 0;
    int inserted = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        if (m_progress)
            m_progress(QStringLiteral("Actualizando Permiso %1 de %2").arg(++number).arg(m_total));
        // integer reads a column of the current source row, and key adds the four filters that
        // identify a permission in the target.
        auto integer = [&sourceQuery](const char* campo) {
            return sourceQuery.FieldByName(QLatin1String(campo)).asInteger();
        };
        auto key = [&](TvxQuery& q) {
            q.AddFilter(QStringLiteral("Id_grupo"), integer("Id_grupo"));
            q.AddFilter(QStringLiteral("Tipo_objeto"), integer("Tipo_objeto"));
            q.AddFilter(QStringLiteral("Id_objeto"), integer("Id_objeto"));
            q.AddFilter(QStringLiteral("Codigo_funcionalidad"), integer("Codigo_funcionalidad"));
        };
        TvxQuery target;
        target.EstablecerConexion(kTargetApplication);
        target.Close();
        target.setTableName(QStringLiteral("permiso"));
        target.AddField(QStringLiteral("Habilitado"), integer("Habilitado"));
        key(target);
        // When the update matches any row the permission counts as updated. Otherwise the query is
        // reset and all five columns are inserted, and only these inserts are counted.
        if (target.Update() > 0)
            continue;
        target.Close();
        target.setTableName(QStringLiteral("permiso"));
        for (const char* campo :
            { "Id_grupo", "Tipo_objeto", "Id_objeto", "Codigo_funcionalidad", "Habilitado" })
            target.AddField(QLatin1String(campo), integer(campo));
        target.Insert();
        ++inserted;
    }
    return inserted;
}

} // namespace corvel
