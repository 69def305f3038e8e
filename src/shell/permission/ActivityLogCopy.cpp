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

qint64 lastCopied(TvxQuery& destino)
{
    // The high-water mark comes from the very table the inserts write (same prefix).
    destino.Close();
    destino.setSQL(QStringLiteral("select max(Idb) as Maximo from %1").arg(destino.PrefijoTablas() + kCopy));
    destino.Open();
    return destino.Eof() ? 0 : destino.FieldByName(QStringLiteral("Maximo")).asInteger();
}

} // namespace

QString ActivityLogCopy::batchStatement(const QString& engine, const QString& tabla, qint64 last, int lote)
{
    if (engine.isEmpty() || engine == QLatin1String("MSSQL") || engine == QLatin1String("ACCESS"))
        return QStringLiteral("select top %3 * from %1 where Idb>%2 order by Idb")
            .arg(tabla)
            .arg(last)
            .arg(lote);
    if (engine == QLatin1String("ORACLE"))
        return QStringLiteral("select * from %1 where Idb>%2 order by Idb fetch first %3 rows only")
            .arg(tabla)
            .arg(last)
            .arg(lote);
    return QStringLiteral("select * from %1 where Idb>%2 order by Idb limit 0,%3")
        .arg(tabla)
        .arg(last)
        .arg(lote);
}

QString ActivityLogCopy::message(const Result& r)
{
    if (r.ok())
        return QStringLiteral("Sincronización terminada: %1 registros copiados.").arg(r.copiados);
    if (r.idbFallido == 0)
        return QStringLiteral("Error al sincronizar: %1 (%2 registros copiados antes del error).")
            .arg(r.error)
            .arg(r.copiados);
    return QStringLiteral("Error al copiar el registro Idb %1: %2 (%3 registros copiados antes del error).")
        .arg(r.idbFallido)
        .arg(r.error)
        .arg(r.copiados);
}

void ActivityLogCopy::CopiarCamposRegistro(TvxQuery& sourceQuery, TvxQuery& destino)
{
    MemTable* rows = sourceQuery.Fields();
    if (!rows)
        return;
    for (int i = 0; i < rows->fieldCount(); ++i) {
        MemField campo = rows->field(i);
        const QString name = campo.name();
        if (name == QLatin1String("RecId"))
            continue;
        const QString tipo = NombreTipoCampo(campo.kind());
        if (tipo == QLatin1String("entero"))
            destino.AddField(name, campo.asInteger());
        else if (tipo == QLatin1String("real"))
            destino.AddField(name, campo.asFloat());
        else if (tipo == QLatin1String("fecha") || tipo == QLatin1String("hora")
            || tipo == QLatin1String("fecha-hora"))
            destino.AddField(name, campo.asDateTime());
        else if (tipo == QLatin1String("logico"))
            destino.AddField(name, campo.asBoolean() ? 1 : 0);
        else if (tipo == QLatin1String("texto"))
            destino.AddField(name, campo.asString());
        else if (tipo == QLatin1String("memo") || tipo == QLatin1String("blob")) {
            QByteArray bytes = campo.asBytes();
            QBuffer buffer(&bytes);
            destino.AddField(name, &buffer);
        }
    }
}

ActivityLogCopy::Result ActivityLogCopy::copy(const Progress& progress) const
{
    Result result;
    try {
        TvxQuery sourceQuery;
        sourceQuery.EstablecerConexion(m_source);
        TvxQuery destino;
        destino.EstablecerConexion(m_destino);
        copyBatches(sourceQuery, destino, result, progress);
    } catch (const std::exception& e) {
        result.error = errorText(e);
    }
    return result;
}

void ActivityLogCopy::copyBatches(
    TvxQuery& sourceQuery, TvxQuery& destino, Result& result, const Progress& progress) const
{
    qint64 last = lastCopied(destino);
    for (;;) {
        result.idbFallido = 0; // a failure now belongs to no row
        sourceQuery.Close();
        sourceQuery.setSQL(batchStatement(sourceQuery.TipoBaseDatos(), kSource, last, m_lote));
        sourceQuery.Open();
        if (sourceQuery.Eof())
            return;
        for (sourceQuery.First(); !sourceQuery.Eof(); sourceQuery.Next()) {
            last = sourceQuery.FieldByName(QStringLiteral("Idb")).asInteger();
            result.idbFallido = last;
            destino.Close();
            destino.setMensajeError(QString());
            destino.setTableName(kCopy);
            CopiarCamposRegistro(sourceQuery, destino);
            // A driver raises; the query service reports an error text or no inserted row.
            const qint64 rows = destino.Insert();
            if (!destino.MensajeError().isEmpty())
                throw CorvelError(destino.MensajeError());
            if (rows < 1)
                throw CorvelError(QStringLiteral("la base de destino no insertó el registro"));
            ++result.copiados;
            if (progress)
                progress(result.copiados);
        }
    }
}

} // namespace corvel
