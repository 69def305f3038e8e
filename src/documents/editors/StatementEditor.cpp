#include "documents/editors/StatementEditor.h"

#include "documents/editors/ExternalEditor.h"

#include <utility>

namespace corvel {

StatementEditor::StatementEditor(DefinitionRow origen)
    : m_origen(std::move(origen))
{
}

QString StatementEditor::columna() const
{
    return FNombreTabla == QLatin1String("conjunto_dato") ? QStringLiteral("Sentencias")
                                                          : QStringLiteral("Datos");
}

void StatementEditor::setActualId(int id)
{
    FActualId = id;
    m_texto = m_origen.read(FNombreTabla, columna(), id);
}

void StatementEditor::Grabar()
{
    m_origen.write(FNombreTabla, columna(), FActualId, m_texto, DefinitionRow::Audit::Saved);
}

void StatementEditor::Editar()
{
    m_texto = ExternalEditor::edit(m_texto, QStringLiteral(".sql"));
}

} // namespace corvel
