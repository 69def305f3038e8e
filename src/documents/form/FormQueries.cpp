#include "documents/form/FormQueries.h"

#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

FormQueries::FormQueries() = default;
FormQueries::~FormQueries() = default;

int FormQueries::add(qint64 id)
{
    Consulta consulta;
    consulta.Id = id;
    consulta.Query = std::make_unique<TvxQuery>();
    FListaConsultas.push_back(std::move(consulta));
    return int(FListaConsultas.size()) - 1;
}

TvxQuery* FormQueries::query(int slot) const
{
    return slot >= 0 && slot < int(FListaConsultas.size()) ? FListaConsultas[size_t(slot)].Query.get()
                                                           : nullptr;
}

void FormQueries::open(int slot)
{
    Consulta& consulta = at(slot);
    TvxQuery leer;
    leer.EstablecerConexion(1);
    leer.setTableName(QStringLiteral("conjunto_dato"));
    leer.AddFilter(QStringLiteral("Id"), consulta.Id);
    leer.Open();
    if (leer.Eof())
        throw CorvelError(QStringLiteral("No existe el conjunto de datos %1").arg(consulta.Id));
    consulta.Query->EstablecerConexion(int(leer.FieldByName(QStringLiteral("Id_origen_dato")).asInteger()));
    consulta.SentenciaOriginal = leer.FieldByName(QStringLiteral("Sentencias"))
                                     .asString()
                                     .replace(QStringLiteral("<Prefijo_tablas>"),
                                         consulta.Query->PrefijoTablas(), Qt::CaseInsensitive);
    run(consulta, consulta.SentenciaOriginal);
}

void FormQueries::run(Consulta& consulta, const QString& sentencia)
{
    consulta.Query->Close();
    // Record values go in as ruled for statements: inside a quoted literal, apostrophes doubled.
    consulta.Query->setSQL(ReemplazarVariables(sentencia, TargetText::SentenciaSQL));
    consulta.Query->Open();
}

QStringList FormQueries::refresh(bool incidentes, qint64 incidente)
{
    QStringList fallidos;
    for (Consulta& consulta : FListaConsultas) {
        const QString original = consulta.SentenciaOriginal.trimmed();
        if (consulta.Id == 0 || original.isEmpty())
            continue;
        QString sentencia = original;
        if (incidentes)
            sentencia.replace(QStringLiteral("WHERE t1.Support_Incident_Id=0"),
                QStringLiteral("WHERE t1.Support_Incident_Id=%1").arg(incidente), Qt::CaseInsensitive);
        try {
            run(consulta, sentencia);
        } catch (const std::exception& e) {
            // The grid shows no rows rather than stale ones; the others still run.
            consulta.Query->Close();
            fallidos << QStringLiteral("%1: %2").arg(consulta.Id).arg(errorText(e));
        }
    }
    return fallidos;
}

qint64 FormQueries::rowId(int slot, int fila) const
{
    TvxQuery* q = query(slot);
    MemTable* filas = q ? q->DataSet() : nullptr;
    if (!filas || !filas->isActive() || fila < 0 || fila >= filas->rowCount())
        return 0;
    const int campo = filas->fieldIndex(QStringLiteral("Id"));
    if (campo < 0)
        throw CorvelError(QStringLiteral("El conjunto de datos no tiene una columna Id"));
    return filas->isNull(fila, campo) ? 0 : filas->int64At(fila, campo);
}

} // namespace corvel
