/*
 * Loads, edits and saves one text column of a definition row through DefinitionRow, with the
 * column picked from the table name, and saving records the modification columns (Audit::Saved).
 */
#include "documents/editors/StatementEditor.h"

#include "documents/editors/ExternalEditor.h"

#include <utility>

namespace corvel {

StatementEditor::StatementEditor(DefinitionRow source)
    : m_source(std::move(source))
{
}

QString StatementEditor::column() const
{
    return FNombreTabla == QLatin1String("conjunto_dato") ? QStringLiteral("Sentencias")
                                                          : QStringLiteral("Datos");
}

void StatementEditor::setActualId(int id)
{
    FActualId = id;
    // column() depends on FNombreTabla, so setNombreTabla must come before this call.
    m_text = m_source.read(FNombreTabla, column(), id);
}

void StatementEditor::Grabar()
{
    m_source.write(FNombreTabla, column(), FActualId, m_text, DefinitionRow::Audit::Saved);
}

void StatementEditor::Editar()
{
    // If the editor fails, the exception leaves m_text as it was.
    m_text = ExternalEditor::edit(m_text, QStringLiteral(".sql"));
}

} // namespace corvel
