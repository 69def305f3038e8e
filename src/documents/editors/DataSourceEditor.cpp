#include "documents/editors/DataSourceEditor.h"

#include <utility>

namespace corvel {

namespace {
const QString kTabla = QStringLiteral("origen_dato");
const QString kColumna = QStringLiteral("Parametros");
} // namespace

DataSourceEditor::DataSourceEditor(DefinitionRow origen)
    : m_origen(std::move(origen))
{
}

void DataSourceEditor::setActualId(int id)
{
    FActualId = id;
    m_parametros = DataSourceParameters::CargarParametros(m_origen.read(kTabla, kColumna, id));
}

void DataSourceEditor::Grabar()
{
    m_origen.write(
        kTabla, kColumna, FActualId, m_parametros.ObtenerParametros(), DefinitionRow::Audit::Saved);
}

} // namespace corvel
