#include "documents/editors/FieldTableTransfer.h"

#include "documents/definitions/FieldDefinition.h"
#include "documents/definitions/FieldReferenceDetail.h"
#include "platform/core/CorvelError.h"
#include "runtime/TvxQuery.h"

#include <utility>

namespace corvel {

namespace {

void ejecutar(const QString& parametros, const QString& sql)
{
    TvxQuery q;
    q.setParametrosConexion(parametros);
    q.setSQL(sql);
    q.ExecSQL();
}

QString inicio(const QString& motor)
{
    if (motor == QLatin1String("MYSQL"))
        return QStringLiteral("start transaction");
    if (motor == QLatin1String("MSSQL"))
        return QStringLiteral("begin transaction");
    return QStringLiteral("begin");
}

} // namespace

FieldTableTransfer::FieldTableTransfer(QString parametros)
    : m_parametros(std::move(parametros))
{
}

qint64 FieldTableTransfer::existentes(int idTabla) const
{
    TvxQuery q;
    q.setParametrosConexion(m_parametros);
    q.setTableName(QStringLiteral("campo"));
    q.AddField(QStringLiteral("count(*) as Cantidad"));
    q.AddFilter(QStringLiteral("Id_tabla"), idTabla);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("Cantidad")).asInteger();
}

QStringList FieldTableTransfer::copiar(int idTabla, const QList<TableEditorField>& campos) const
{
    TvxQuery conexion;
    conexion.setParametrosConexion(m_parametros);
    const QString prefijo = conexion.PrefijoTablas();
    // Statements of one back end share its connection, so they share the transaction.
    const bool transaccion = conexion.TipoConexion() != QLatin1String("HTTP");
    if (transaccion)
        ejecutar(m_parametros, inicio(conexion.TipoBaseDatos()));
    QStringList copiados;
    try {
        ejecutar(m_parametros,
            QStringLiteral("delete from %1campo_detalle where Id_campo in (select Id from %1campo where "
                           "Id_tabla = %2)")
                .arg(prefijo)
                .arg(idTabla));
        ejecutar(m_parametros,
            QStringLiteral("delete from %1campo where Id_tabla = %2").arg(prefijo).arg(idTabla));
        for (const TableEditorField& campo : campos) {
            copiarCampo(idTabla, campo);
            copiados << campo.Nombre;
        }
    } catch (...) {
        if (transaccion)
            ejecutar(m_parametros, QStringLiteral("rollback"));
        throw;
    }
    if (transaccion)
        ejecutar(m_parametros, QStringLiteral("commit"));
    return copiados;
}

void FieldTableTransfer::copiarCampo(int idTabla, const TableEditorField& campo) const
{
    TvxQuery q;
    q.setParametrosConexion(m_parametros);
    q.setTableName(QStringLiteral("campo"));
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("Id_tabla"), idTabla);
    q.AddField(QStringLiteral("Clave"), campo.Clave ? 1 : 0);
    q.AddField(QStringLiteral("Nombre"), campo.Nombre);
    q.AddField(QStringLiteral("Tipo"), campo.Tipo);
    q.AddField(QStringLiteral("Largo"), QString::number(campo.Largo));
    q.AddField(QStringLiteral("Tipo_referencia"), campo.Tipo_referencia);
    q.AddField(QStringLiteral("Tipo_campo"), FieldDefinition::tipoCampoDe(campo.Tipo));
    if (campo.Tipo_referencia == QLatin1String("Tabla"))
        q.AddField(QStringLiteral("Detalle_referencia"),
            FieldReferenceDetail::toReference(campo.Detalle_referencia, 1).tabla().left(500));
    q.Insert();
    if (campo.Tipo_referencia != QLatin1String("Lista"))
        return;
    const qint64 idCampo = q.LlaveInsertada();
    for (const ReferenceOption& o : FieldReferenceDetail::toReference(campo.Detalle_referencia, 2).opciones) {
        TvxQuery d;
        d.setParametrosConexion(m_parametros);
        d.setTableName(QStringLiteral("campo_detalle"));
        d.AddField(QStringLiteral("vx_Estado"), 1);
        d.AddField(QStringLiteral("Id_campo"), idCampo);
        d.AddField(QStringLiteral("Valor_entero"), o.entero());
        d.AddField(QStringLiteral("Valor_cadena"), o.valorTexto);
        d.Insert();
    }
}

} // namespace corvel
