#include "shell/permission/tools/ModelCopy.h"

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

#include <QBuffer>

namespace corvel {

namespace {

constexpr int kDefiniciones = 1;
constexpr int kAplicacion = 2;
constexpr int kDefinicionesDestino = 5;
constexpr int kAplicacionDestino = 6;

void addValue(TvxQuery& destino, MemField campo, bool stream)
{
    const QString name = campo.name();
    if (stream) {
        QByteArray bytes = campo.asBytes();
        QBuffer buffer(&bytes);
        destino.AddField(name, &buffer);
        return;
    }
    switch (campo.kind()) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        destino.AddField(name, campo.asInteger());
        break;
    case FieldKind::Double:
        destino.AddField(name, campo.asFloat());
        break;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        destino.AddField(name, campo.asDateTime());
        break;
    default:
        destino.AddField(name, campo.asString());
    }
}

} // namespace

QString ModelCopy::summary(const QString& que, int total, const QList<qint64>& faltantes)
{
    QString texto = QStringLiteral("%1: %2 copiados.").arg(que).arg(total - faltantes.size());
    if (!faltantes.isEmpty()) {
        QStringList ids;
        for (qint64 id : faltantes)
            ids << QString::number(id);
        texto += QStringLiteral(" Sin fila en el destino: %1.").arg(ids.join(QStringLiteral(", ")));
    }
    return texto;
}

QList<qint64> ModelCopy::copy(
    const QString& sql, const QString& tabla, const QString& progreso, const QList<Column>& columnas)
{
    TvxQuery sourceQuery;
    sourceQuery.EstablecerConexion(kDefiniciones);
    sourceQuery.Close();
    sourceQuery.setSQL(sql);
    sourceQuery.Open();
    QList<qint64> faltantes;
    m_total = sourceQuery.RecordCount();
    int number = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        if (m_progress)
            m_progress(progreso.arg(++number).arg(m_total));
        const qint64 id = sourceQuery.FieldByName(QStringLiteral("Id")).asInteger();
        TvxQuery destino;
        destino.EstablecerConexion(kDefinicionesDestino);
        destino.Close();
        destino.setTableName(tabla);
        for (const Column& c : columnas)
            addValue(destino, sourceQuery.FieldByName(QLatin1String(c.name)), c.stream);
        destino.AddFilter(QStringLiteral("Id"), id);
        if (destino.Update() == 0)
            faltantes << id;
    }
    return faltantes;
}

QList<qint64> ModelCopy::CopyDataSets()
{
    return copy(QStringLiteral("select * from mn_conjunto_dato where Id<10 or Id=14"),
        QStringLiteral("conjunto_dato"), QStringLiteral("Actualizando Conjunto de Datos %1 de %2"),
        { { "vx_Estado", false }, { "Id_origen_dato", false }, { "Id_tabla", false }, { "Nombre", false },
            { "Descripcion", false }, { "Sentencias", true }, { "Parametros", true }, { "Formulario", true },
            { "Cargar_inmediatamente", false }, { "Lista_formularios", false } });
}

QList<qint64> ModelCopy::CopyForms()
{
    TvxQuery name;
    name.EstablecerConexion(kDefiniciones);
    return copy(QStringLiteral("select * from %1formulario where Id<=10").arg(name.PrefijoTablas()),
        QStringLiteral("formulario"), QStringLiteral("Actualizando Formulario %1 de %2"),
        { { "vx_Estado", false }, { "Id_tabla", false }, { "Nombre", false }, { "Descripcion", false },
            { "Codigo_script", true }, { "Datos_layout", true } });
}

QList<qint64> ModelCopy::CopyTables()
{
    TvxQuery name;
    name.EstablecerConexion(kDefiniciones);
    return copy(QStringLiteral("select * from %1tabla where Id<=10").arg(name.PrefijoTablas()),
        QStringLiteral("tabla"), QStringLiteral("Actualizando Tabla %1 de %2"),
        { { "vx_Estado", false }, { "Id_origen_dato", false }, { "Nombre", false }, { "Descripcion", false },
            { "Datos", true } });
}

int ModelCopy::CopyPermissions()
{
    TvxQuery sourceQuery;
    sourceQuery.EstablecerConexion(kAplicacion);
    sourceQuery.Close();
    sourceQuery.setSQL(QStringLiteral("select * from de_permiso where Id_grupo=1 and (Tipo_objeto=6 or "
                                      "Tipo_objeto=11) and Id_objeto<=10"));
    sourceQuery.Open();
    m_total = sourceQuery.RecordCount();
    int number = 0;
    int insertados = 0;
    for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
        if (m_progress)
            m_progress(QStringLiteral("Actualizando Permiso %1 de %2").arg(++number).arg(m_total));
        auto entero = [&sourceQuery](const char* campo) {
            return sourceQuery.FieldByName(QLatin1String(campo)).asInteger();
        };
        auto key = [&](TvxQuery& q) {
            q.AddFilter(QStringLiteral("Id_grupo"), entero("Id_grupo"));
            q.AddFilter(QStringLiteral("Tipo_objeto"), entero("Tipo_objeto"));
            q.AddFilter(QStringLiteral("Id_objeto"), entero("Id_objeto"));
            q.AddFilter(QStringLiteral("Codigo_funcionalidad"), entero("Codigo_funcionalidad"));
        };
        TvxQuery destino;
        destino.EstablecerConexion(kAplicacionDestino);
        destino.Close();
        destino.setTableName(QStringLiteral("permiso"));
        destino.AddField(QStringLiteral("Habilitado"), entero("Habilitado"));
        key(destino);
        if (destino.Update() > 0)
            continue;
        destino.Close();
        destino.setTableName(QStringLiteral("permiso"));
        for (const char* campo :
            { "Id_grupo", "Tipo_objeto", "Id_objeto", "Codigo_funcionalidad", "Habilitado" })
            destino.AddField(QLatin1String(campo), entero(campo));
        destino.Insert();
        ++insertados;
    }
    return insertados;
}

} // namespace corvel
