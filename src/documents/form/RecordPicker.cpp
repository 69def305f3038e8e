/*
 * Runs a search over a chosen data source and gives back the Id of a result row.
 * `setIdOrigenDatos` must come before `find`, because `find` reads the connection's engine and
 * connection type. `find` closes the query, builds the statement from Sentencia and the trimmed
 * text, and opens it again. IdSeleccionado reads the Id column of the requested row.
 */
#include "documents/form/RecordPicker.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/SearchStatement.h"
#include "runtime/TvxQuery.h"

namespace corvel {

RecordPicker::RecordPicker()
    : FQuery(std::make_unique<TvxQuery>())
{
}

RecordPicker::~RecordPicker() = default;

QString RecordPicker::messageWithoutId()
{
    return QStringLiteral("El conjunto de datos no tiene una columna Id");
}

void RecordPicker::setIdOrigenDatos(int id)
{
    FIdOrigenDatos = id;
    FQuery->Close();
    FQuery->EstablecerConexion(id);
}

void RecordPicker::find(const QString& text)
{
    FQuery->Close();
    const QString engine = FQuery->TipoBaseDatos();
    const QString sought = text.trimmed();
    // HTTP connections get the sought text written into the SQL as a literal; every other
    // connection gets bound parameters.
    if (FQuery->TipoConexion() == QLatin1String("HTTP")) {
        FQuery->setSQL(SearchStatement::literal(Sentencia, sought, engine));
    } else {
        const BoundStatement s = SearchStatement::bound(Sentencia, sought, engine);
        FQuery->setSQL(s.sql, s.params);
    }
    FQuery->Open();
}

bool RecordPicker::hasId() const
{
    const MemTable* rows = FQuery->DataSet();
    return rows && rows->isActive() && rows->hasField(QStringLiteral("Id"));
}

qint64 RecordPicker::IdSeleccionado(int row) const
{
    MemTable* rows = FQuery->DataSet();
    // These cases return 0 before the Id column is looked up, so an empty result never throws even
    // without an Id column.
    if (!rows || !rows->isActive() || rows->rowCount() == 0)
        return 0;
    const int campo = rows->fieldIndex(QStringLiteral("Id"));
    if (campo < 0)
        throw CorvelError(messageWithoutId());
    // An out-of-range row or a null Id returns 0, the same answer as no selection.
    if (row < 0 || row >= rows->rowCount() || rows->isNull(row, campo))
        return 0;
    return rows->int64At(row, campo);
}

} // namespace corvel
