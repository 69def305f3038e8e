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

QString RecordPicker::mensajeSinId()
{
    return QStringLiteral("El conjunto de datos no tiene una columna Id");
}

void RecordPicker::setIdOrigenDatos(int id)
{
    FIdOrigenDatos = id;
    FQuery->Close();
    FQuery->EstablecerConexion(id);
}

void RecordPicker::buscar(const QString& texto)
{
    FQuery->Close();
    const QString engine = FQuery->TipoBaseDatos();
    const QString buscado = texto.trimmed();
    if (FQuery->TipoConexion() == QLatin1String("HTTP")) {
        FQuery->setSQL(SearchStatement::literal(Sentencia, buscado, engine));
    } else {
        const BoundStatement s = SearchStatement::bound(Sentencia, buscado, engine);
        FQuery->setSQL(s.sql, s.params);
    }
    FQuery->Open();
}

bool RecordPicker::tieneId() const
{
    const MemTable* filas = FQuery->DataSet();
    return filas && filas->isActive() && filas->hasField(QStringLiteral("Id"));
}

qint64 RecordPicker::IdSeleccionado(int fila) const
{
    MemTable* filas = FQuery->DataSet();
    if (!filas || !filas->isActive() || filas->rowCount() == 0)
        return 0;
    const int campo = filas->fieldIndex(QStringLiteral("Id"));
    if (campo < 0)
        throw CorvelError(mensajeSinId());
    if (fila < 0 || fila >= filas->rowCount() || filas->isNull(fila, campo))
        return 0;
    return filas->int64At(fila, campo);
}

} // namespace corvel
