#include "documents/editors/ScriptEditor.h"

#include "documents/editors/ExternalEditor.h"
#include "platform/script/editor/ScriptOutline.h"

#include <utility>

namespace corvel {

namespace {
const QString kColumna = QStringLiteral("Codigo_script");
}

ScriptEditor::ScriptEditor(DefinitionRow origen)
    : m_origen(std::move(origen))
{
}

void ScriptEditor::setActualId(int id)
{
    FActualId = id;
    m_texto = m_origen.read(FTabla, kColumna, id);
    rebuildOutline();
}

void ScriptEditor::Grabar()
{
    m_origen.write(FTabla, kColumna, FActualId, m_texto, DefinitionRow::Audit::None);
}

void ScriptEditor::Editar()
{
    m_texto = ExternalEditor::edit(m_texto, QStringLiteral(".pas"));
    rebuildOutline();
}

void ScriptEditor::rebuildOutline()
{
    m_outlineError.clear();
    m_outline = script::ScriptOutline::declarations(m_texto, &m_outlineError);
}

} // namespace corvel
