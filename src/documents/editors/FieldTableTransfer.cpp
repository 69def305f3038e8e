/*
 * Rewrites the relational field rows of one definition table. First the `campo_detalle` rows of
 * its fields are deleted, then its `campo` rows. Then one `campo` row is inserted per field, with
 * `campo_detalle` rows for the options of list references. Every statement runs on its own
 * TvxQuery built from the same connection parameters. On connections that are not HTTP, explicit
 * begin, commit and rollback statements are sent the same way around the work.
 */
#include "documents/editors/FieldTableTransfer.h"

#include "documents/definitions/FieldDefinition.h"
#include "documents/definitions/FieldReferenceDetail.h"
#include "platform/core/CorvelError.h"
#include "runtime/TvxQuery.h"

#include <utility>

namespace corvel {

namespace {

// Executes one raw statement on a fresh query over `parameters`. It serves both the transaction
// control statements and the two deletes.
void run(const QString& parameters, const QString& sql)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setSQL(sql);
    q.ExecSQL();
}

// Gives the statement that opens a transaction in each engine's dialect: "start transaction" for
// MYSQL, "begin transaction" for MSSQL, and plain "begin" for every other type.
QString start(const QString& motor)
{
    if (motor == QLatin1String("MYSQL"))
        return QStringLiteral("start transaction");
    if (motor == QLatin1String("MSSQL"))
        return QStringLiteral("begin transaction");
    return QStringLiteral("begin");
}

} // namespace

FieldTableTransfer::FieldTableTransfer(QString parameters)
    : m_parameters(std::move(parameters))
{
}

// Counts through an aggregate field aliased Cantidad. An empty result set reads as 0.
qint64 FieldTableTransfer::existing(int tableId) const
{
    TvxQuery q;
    q.setParametrosConexion(m_parameters);
    q.setTableName(QStringLiteral("campo"));
    q.AddField(QStringLiteral("count(*) as Cantidad"));
    q.AddFilter(QStringLiteral("Id_tabla"), tableId);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("Cantidad")).asInteger();
}

QStringList FieldTableTransfer::copy(int tableId, const QList<TableEditorField>& fields) const
{
    TvxQuery connection;
    connection.setParametrosConexion(m_parameters);
    const QString prefix = connection.PrefijoTablas();
    // Statements of one back end share its connection, so they share the transaction.
    const bool transaction = connection.TipoConexion() != QLatin1String("HTTP");
    if (transaction)
        run(m_parameters, start(connection.TipoBaseDatos()));
    QStringList copied;
    // The details are deleted first because their subquery finds the fields through the `campo`
    // rows that the next delete removes.
    try {
        run(m_parameters,
            QStringLiteral("delete from %1campo_detalle where Id_campo in (select Id from %1campo where "
                           "Id_tabla = %2)")
                .arg(prefix)
                .arg(tableId));
        run(m_parameters, QStringLiteral("delete from %1campo where Id_tabla = %2").arg(prefix).arg(tableId));
        // A name is added only after its field's inserts succeed, so the returned list follows the
        // order of `fields`.
        for (const TableEditorField& campo : fields) {
            copyField(tableId, campo);
            copied << campo.Nombre;
        }
    } catch (...) {
        if (transaction)
            run(m_parameters, QStringLiteral("rollback"));
        throw;
    }
    if (transaction)
        run(m_parameters, QStringLiteral("commit"));
    return copied;
}

void FieldTableTransfer::copyField(int tableId, const TableEditorField& campo) const
{
    TvxQuery q;
    q.setParametrosConexion(m_parameters);
    q.setTableName(QStringLiteral("campo"));
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("Id_tabla"), tableId);
    q.AddField(QStringLiteral("Clave"), campo.Clave ? 1 : 0);
    q.AddField(QStringLiteral("Nombre"), campo.Nombre);
    q.AddField(QStringLiteral("Tipo"), campo.Tipo);
    q.AddField(QStringLiteral("Largo"), QString::number(campo.Largo));
    q.AddField(QStringLiteral("Tipo_referencia"), campo.Tipo_referencia);
    // Tipo_campo is derived from the type name through FieldDefinition rather than read from the
    // field.
    q.AddField(QStringLiteral("Tipo_campo"), FieldDefinition::fieldTypeOf(campo.Tipo));
    // Only table references store Detalle_referencia in `campo`, cut to 500 characters. Lists keep
    // their options in `campo_detalle` rows instead.
    if (campo.Tipo_referencia == QLatin1String("Tabla"))
        q.AddField(QStringLiteral("Detalle_referencia"),
            FieldReferenceDetail::toReference(campo.Detalle_referencia, 1).tabla().left(500));
    q.Insert();
    if (campo.Tipo_referencia != QLatin1String("Lista"))
        return;
    // The options hang from the key generated by the insert just made, so this read must follow
    // Insert.
    const qint64 fieldId = q.LlaveInsertada();
    for (const ReferenceOption& o : FieldReferenceDetail::toReference(campo.Detalle_referencia, 2).options) {
        TvxQuery d;
        d.setParametrosConexion(m_parameters);
        d.setTableName(QStringLiteral("campo_detalle"));
        d.AddField(QStringLiteral("vx_Estado"), 1);
        d.AddField(QStringLiteral("Id_campo"), fieldId);
        d.AddField(QStringLiteral("Valor_entero"), o.integer());
        d.AddField(QStringLiteral("Valor_cadena"), o.textValue);
        d.Insert();
    }
}

} // namespace corvel
