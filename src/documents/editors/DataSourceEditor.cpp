/*
 * Loads and saves the `Parametros` text of one `origen_dato` row through a DefinitionRow, parsing
 * it into DataSourceParameters on load and writing it back on save.
 */
#include "documents/editors/DataSourceEditor.h"

#include <utility>

namespace corvel {

namespace {
const QString kTable = QStringLiteral("origen_dato");
const QString kColumn = QStringLiteral("Parametros");
} // namespace

DataSourceEditor::DataSourceEditor(DefinitionRow source)
    : m_source(std::move(source))
{
}

void DataSourceEditor::setActualId(int id)
{
    // The Id is stored before the read, so a parse error still leaves the new Id with the previous
    // parameters.
    FActualId = id;
    m_parameters = DataSourceParameters::CargarParametros(m_source.read(kTable, kColumn, id));
}

void DataSourceEditor::Grabar()
{
    m_source.write(kTable, kColumn, FActualId, m_parameters.ObtenerParametros(), DefinitionRow::Audit::Saved);
}

} // namespace corvel
