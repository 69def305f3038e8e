/*
 * Copies activity-log rows from the source connection's de_actividad_bitacora into the target's
 * actividad_bitacora_copy, resuming after the largest Idb already in the copy. copy opens both
 * connections and hands them to copyBatches. copyBatches pages through the source in Idb order
 * with batchStatement and inserts each row with the fields CopiarCamposRegistro adds. Any
 * exception stops the work and becomes the Result's error; its copied and idbFailed values let
 * message tell the user how far the copy got.
 */
#include "shell/permission/ActivityLogCopy.h"

#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "runtime/TableText.h"
#include "runtime/TvxQuery.h"

#include <QBuffer>

namespace corvel {

namespace {

const QString kSource = QStringLiteral("de_actividad_bitacora");
const QString kCopy = QStringLiteral("actividad_bitacora_copy");

// Returns 0 when the query yields no row, so the copy then starts from keys above 0.
qint64 lastCopied(TvxQuery& target)
{
    // The high-water mark comes from the very table the inserts write (same prefix).
    target.Close();
    target.setSQL(QStringLiteral("select max(Idb) as Maximo from %1").arg(target.PrefijoTablas() + kCopy));
    target.Open();
    return target.Eof() ? 0 : target.FieldByName(QStringLiteral("Maximo")).asInteger();
}

} // namespace

QString ActivityLogCopy::batchStatement(const QString& engine, const QString& tabla, qint64 last, int batch)
{
    // Paging differs by engine. The arguments fill %1 with the table, %2 with last and %3 with
    // batch, wherever they appear in the text: MSSQL, table t, last 250 and batch 100 give select
    // top 100 * from t where Idb>250 order by Idb. Engines not named here get limit 0,batch.
    if (engine.isEmpty() || engine == QLatin1String("MSSQL") || engine == QLatin1String("ACCESS"))
        return QStringLiteral("select top %3 * from %1 where Idb>%2 order by Idb")
            .arg(tabla)
            .arg(last)
            .arg(batch);
    if (engine == QLatin1String("ORACLE"))
        return QStringLiteral("select * from %1 where Idb>%2 order by Idb fetch first %3 rows only")
            .arg(tabla)
            .arg(last)
            .arg(batch);
    return QStringLiteral("select * from %1 where Idb>%2 order by Idb limit 0,%3")
        .arg(tabla)
        .arg(last)
        .arg(batch);
}

QString ActivityLogCopy::message(const Result& r)
{
    if (r.ok())
        return QStringLiteral("Sincronización terminada: %1 registros copiados.").arg(r.copied);
    // idbFailed 0 means the failure came outside a row's insert, for example while reading the
    // high-water mark or opening a batch.
    if (r.idbFailed == 0)
        return QStringLiteral("Error al sincronizar: %1 (%2 registros copiados antes del error).")
            .arg(r.error)
            .arg(r.copied);
    return QStringLiteral("Error al copiar el registro Idb %1: %2 (%3 registros copiados antes del error).")
        .arg(r.idbFailed)
        .arg(r.error)
        .arg(r.copied);
}

void ActivityLogCopy::CopiarCamposRegistro(TvxQuery& sourceQuery, TvxQuery& target)
{
    MemTable* rows = sourceQuery.Fields();
    if (!rows)
        return;
    for (int i = 0; i < rows->fieldCount(); ++i) {
        MemField campo = rows->field(i);
        const QString name = campo.name();
        // A field named RecId is never copied.
        if (name == QLatin1String("RecId"))
            continue;
        const QString type = NombreTipoCampo(campo.kind());
        if (type == QLatin1String("entero"))
            target.AddField(name, campo.asInteger());
        else if (type == QLatin1String("real"))
            target.AddField(name, campo.asFloat());
        else if (type == QLatin1String("fecha") || type == QLatin1String("hora")
            || type == QLatin1String("fecha-hora"))
            target.AddField(name, campo.asDateTime());
        else if (type == QLatin1String("logico"))
            target.AddField(name, campo.asBoolean() ? 1 : 0);
        else if (type == QLatin1String("texto"))
            target.AddField(name, campo.asString());
        else if (type == QLatin1String("memo") || type == QLatin1String("blob")) {
            // Memo and blob values are handed to the target as a buffer over the field's bytes.
            QByteArray bytes = campo.asBytes();
            QBuffer buffer(&bytes);
            target.AddField(name, &buffer);
        }
    }
}

ActivityLogCopy::Result ActivityLogCopy::copy(const Progress& progress) const
{
    Result result;
    try {
        TvxQuery sourceQuery;
        sourceQuery.EstablecerConexion(m_source);
        TvxQuery target;
        target.EstablecerConexion(m_target);
        copyBatches(sourceQuery, target, result, progress);
    } catch (const std::exception& e) {
        result.error = errorText(e);
    }
    return result;
}

void ActivityLogCopy::copyBatches(
    TvxQuery& sourceQuery, TvxQuery& target, Result& result, const Progress& progress) const
{
    qint64 last = lastCopied(target);
    for (;;) {
        result.idbFailed = 0; // a failure now belongs to no row
        sourceQuery.Close();
        // Each batch starts after the last key read, so no batch repeats a row already handled.
        sourceQuery.setSQL(batchStatement(sourceQuery.TipoBaseDatos(), kSource, last, m_batch));
        sourceQuery.Open();
        // An empty batch means everything has been copied, and it ends the loop.
        if (sourceQuery.Eof())
            return;
        for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
            last = sourceQuery.FieldByName(QStringLiteral("Idb")).asInteger();
            // Set before the insert, so an exception raised for this row names its key.
            result.idbFailed = last;
            target.Close();
            // Cleared so that a previous row's error text is not taken as this row's.
            target.setMensajeError(QString());
            target.setTableName(kCopy);
            CopiarCamposRegistro(sourceQuery, target);
            // A driver raises; the query service reports an error text or no inserted row.
            const qint64 rows = target.Insert();
            if (!target.MensajeError().isEmpty())
                throw CorvelError(target.MensajeError());
            // A count below one without an error text also counts as a failure.
            if (rows < 1)
                throw CorvelError(QStringLiteral("la base de destino no insertó el registro"));
            ++result.copied;
            // Progress is reported only after a successful insert.
            if (progress)
                progress(result.copied);
        }
    }
}

} // namespace corvel
