#include "shell/permission/ActivityLogCopy.h"

#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "runtime/TableText.h"
#include "runtime/TvxQuery.h"

#include <QBuffer>

namespace corvel {

namespace {

const QString kFuente = QStringLiteral("de_actividad_bitacora");
const QString kCopia = QStringLiteral("actividad_bitacora_copy");

qint64 ultimoCopiado(TvxQuery& destino)
{
    // The high-water mark comes from the very table the inserts write (same prefix).
    destino.Close();
    destino.setSQL(QStringLiteral("select max(Idb) as Maximo from %1").arg(destino.PrefijoTablas() + kCopia));
    destino.Open();
    return destino.Eof() ? 0 : destino.FieldByName(QStringLiteral("Maximo")).asInteger();
}

} // namespace

QString ActivityLogCopy::sentenciaLote(const QString& engine, const QString& tabla, qint64 ultimo, int lote)
{
    if (engine.isEmpty() || engine == QLatin1String("MSSQL") || engine == QLatin1String("ACCESS"))
        return QStringLiteral("select top %3 * from %1 where Idb>%2 order by Idb")
            .arg(tabla)
            .arg(ultimo)
            .arg(lote);
    if (engine == QLatin1String("ORACLE"))
        return QStringLiteral("select * from %1 where Idb>%2 order by Idb fetch first %3 rows only")
            .arg(tabla)
            .arg(ultimo)
            .arg(lote);
    return QStringLiteral("select * from %1 where Idb>%2 order by Idb limit 0,%3")
        .arg(tabla)
        .arg(ultimo)
        .arg(lote);
}

QString ActivityLogCopy::mensaje(const Result& r)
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

void ActivityLogCopy::CopiarCamposRegistro(TvxQuery& fuente, TvxQuery& destino)
{
    MemTable* filas = fuente.Fields();
    if (!filas)
        return;
    for (int i = 0; i < filas->fieldCount(); ++i) {
        MemField campo = filas->field(i);
        const QString nombre = campo.name();
        if (nombre == QLatin1String("RecId"))
            continue;
        const QString tipo = NombreTipoCampo(campo.kind());
        if (tipo == QLatin1String("entero"))
            destino.AddField(nombre, campo.asInteger());
        else if (tipo == QLatin1String("real"))
            destino.AddField(nombre, campo.asFloat());
        else if (tipo == QLatin1String("fecha") || tipo == QLatin1String("hora")
            || tipo == QLatin1String("fecha-hora"))
            destino.AddField(nombre, campo.asDateTime());
        else if (tipo == QLatin1String("logico"))
            destino.AddField(nombre, campo.asBoolean() ? 1 : 0);
        else if (tipo == QLatin1String("texto"))
            destino.AddField(nombre, campo.asString());
        else if (tipo == QLatin1String("memo") || tipo == QLatin1String("blob")) {
            QByteArray bytes = campo.asBytes();
            QBuffer buffer(&bytes);
            destino.AddField(nombre, &buffer);
        }
    }
}

ActivityLogCopy::Result ActivityLogCopy::copiar(const Progress& progress) const
{
    Result result;
    try {
        TvxQuery fuente;
        fuente.EstablecerConexion(m_origen);
        TvxQuery destino;
        destino.EstablecerConexion(m_destino);
        copiarLotes(fuente, destino, result, progress);
    } catch (const std::exception& e) {
        result.error = errorText(e);
    }
    return result;
}

void ActivityLogCopy::copiarLotes(
    TvxQuery& fuente, TvxQuery& destino, Result& result, const Progress& progress) const
{
    qint64 ultimo = ultimoCopiado(destino);
    for (;;) {
        result.idbFallido = 0; // a failure now belongs to no row
        fuente.Close();
        fuente.setSQL(sentenciaLote(fuente.TipoBaseDatos(), kFuente, ultimo, m_lote));
        fuente.Open();
        if (fuente.Eof())
            return;
        for (fuente.First(); !fuente.Eof(); fuente.Next()) {
            ultimo = fuente.FieldByName(QStringLiteral("Idb")).asInteger();
            result.idbFallido = ultimo;
            destino.Close();
            destino.setMensajeError(QString());
            destino.setTableName(kCopia);
            CopiarCamposRegistro(fuente, destino);
            // A driver raises; the query service reports an error text or no inserted row.
            const qint64 filas = destino.Insert();
            if (!destino.MensajeError().isEmpty())
                throw CorvelError(destino.MensajeError());
            if (filas < 1)
                throw CorvelError(QStringLiteral("la base de destino no insertó el registro"));
            ++result.copiados;
            if (progress)
                progress(result.copiados);
        }
    }
}

} // namespace corvel
