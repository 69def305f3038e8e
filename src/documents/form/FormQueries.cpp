/*
 * Keeps a form's queries in numbered slots and runs them. add gives a slot an empty query. open
 * then reads the data set row for the slot's Id, connects the query to the data source that row
 * names, and keeps its statement with the table prefix filled in. run and refresh put the context
 * variables in at every run. rowId reads Ids from a slot's loaded rows, and
 * ActualizarTodosLosConjuntosDeDatos publishes the record's variables, runs the grids again and
 * hands them back to the view.
 */
#include "documents/form/FormQueries.h"

#include "documents/form/FormContext.h"
#include "documents/form/FormControls.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

FormQueries::FormQueries(FormContext& context)
    : m_context(context)
{
}

FormQueries::~FormQueries() = default;

int FormQueries::add(qint64 id)
{
    QuerySlot query;
    query.Id = id;
    query.Query = std::make_unique<TvxQuery>();
    FListaConsultas.push_back(std::move(query));
    // A slot number is an index into FListaConsultas; slots are only appended, so a number stays
    // valid for the object's life.
    return int(FListaConsultas.size()) - 1;
}

TvxQuery* FormQueries::query(int slot) const
{
    // A slot out of range gives null here, while at does no check at all.
    return slot >= 0 && slot < int(FListaConsultas.size()) ? FListaConsultas[size_t(slot)].Query.get()
                                                           : nullptr;
}

void FormQueries::open(int slot)
{
    QuerySlot& query = at(slot);
    TvxQuery read;
    // The data set row is read through connection 1; the slot's own query then connects to the
    // data source that the row names.
    read.EstablecerConexion(1);
    read.setTableName(QStringLiteral("conjunto_dato"));
    read.AddFilter(QStringLiteral("Id"), query.Id);
    read.Open();
    if (read.Eof())
        throw CorvelError(QStringLiteral("No existe el conjunto de datos %1").arg(query.Id));
    query.Query->EstablecerConexion(int(read.FieldByName(QStringLiteral("Id_origen_dato")).asInteger()));
    // The table prefix is replaced once, without regard to case, when the slot is opened;
    // variables stay as placeholders so each run takes the record's current values.
    query.SentenciaOriginal
        = read.FieldByName(QStringLiteral("Sentencias"))
              .asString()
              .replace(QStringLiteral("<Prefijo_tablas>"), query.Query->PrefijoTablas(), Qt::CaseInsensitive);
    run(query, query.SentenciaOriginal);
}

void FormQueries::run(QuerySlot& query, const QString& statement)
{
    // Closing first makes a query that is already open run the new text.
    query.Query->Close();
    // Record values go in as ruled for statements: inside a quoted literal, apostrophes doubled.
    query.Query->setSQL(ReemplazarVariables(statement, TargetText::SqlStatement));
    query.Query->Open();
}

QStringList FormQueries::refresh(bool incidents, qint64 incident)
{
    QStringList failed;
    for (QuerySlot& query : FListaConsultas) {
        const QString original = query.SentenciaOriginal.trimmed();
        // Slots with Id 0, which are reference fields, and grids with a blank statement are
        // skipped.
        if (query.Id == 0 || original.isEmpty())
            continue;
        QString statement = original;
        // Only this exact text is matched: incident 42 turns it into "WHERE
        // t1.Support_Incident_Id=42", and a statement written any other way runs unchanged.
        if (incidents)
            statement.replace(QStringLiteral("WHERE t1.Support_Incident_Id=0"),
                QStringLiteral("WHERE t1.Support_Incident_Id=%1").arg(incident), Qt::CaseInsensitive);
        try {
            run(query, statement);
        } catch (const std::exception& e) {
            // The grid shows no rows rather than stale ones; the others still run.
            query.Query->Close();
            // Each failure gives one line of the form "<data set Id>: <error text>".
            failed << QStringLiteral("%1: %2").arg(query.Id).arg(errorText(e));
        }
    }
    return failed;
}

qint64 FormQueries::rowId(int slot, int row) const
{
    TvxQuery* q = query(slot);
    MemTable* rows = q ? q->DataSet() : nullptr;
    // A missing slot, a query with no rows or closed rows, or a row out of range gives 0; only a
    // missing Id column raises.
    if (!rows || !rows->isActive() || row < 0 || row >= rows->rowCount())
        return 0;
    const int campo = rows->fieldIndex(QStringLiteral("Id"));
    if (campo < 0)
        throw CorvelError(QStringLiteral("El conjunto de datos no tiene una columna Id"));
    // A NULL Id also reads as 0.
    return rows->isNull(row, campo) ? 0 : rows->int64At(row, campo);
}

void FormQueries::ActualizarTodosLosConjuntosDeDatos()
{
    // The variables are published first, so the grid statements see the record's current values.
    m_context.publishVariables();
    // The incident filter applies only in one named workspace, and only when the form's FActualId
    // is 19.
    const bool incidents = PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE")
        && m_context.FActualId == 19;
    const QStringList failed = refresh(incidents, m_context.record.recordId());
    // Without a view the grids still run again, but nothing is handed back for display.
    if (m_context.view) {
        for (const FormControl& c : *m_context.controls) {
            if (c.kind == FormControlKind::Grid)
                m_context.view->controlAdded(c);
        }
    }
    // This is raised only after every grid has run and the view has its grids back, so one failure
    // does not hold up the rest.
    if (!failed.isEmpty())
        throw CorvelError(QStringLiteral("No se pudieron actualizar los conjuntos de datos:\n%1")
                              .arg(failed.join(QLatin1Char('\n'))));
}

} // namespace corvel
