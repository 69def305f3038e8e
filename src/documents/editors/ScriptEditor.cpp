/*
 * Keeps one script text in memory with its parsed outline; loading by Id and external editing both
 * rebuild the outline, setText does not, and Grabar writes the text back to the row without audit
 * columns.
 */
#include "documents/editors/ScriptEditor.h"

#include "documents/editors/ExternalEditor.h"
#include "platform/script/editor/ScriptOutline.h"

#include <utility>

namespace corvel {

namespace {
const QString kColumn = QStringLiteral("Codigo_script");
}

ScriptEditor::ScriptEditor(DefinitionRow source)
    : m_source(std::move(source))
{
}

void ScriptEditor::setActualId(int id)
{
    FActualId = id;
    // The read uses the current FTabla, so setTabla must be called before this.
    m_text = m_source.read(FTabla, kColumn, id);
    rebuildOutline();
}

void ScriptEditor::Grabar()
{
    m_source.write(FTabla, kColumn, FActualId, m_text, DefinitionRow::Audit::None);
}

void ScriptEditor::Editar()
{
    // The assignment happens only if edit returns, so a throw leaves both m_text and the outline
    // untouched.
    m_text = ExternalEditor::edit(m_text, QStringLiteral(".pas"));
    rebuildOutline();
}

void ScriptEditor::rebuildOutline()
{
    // The error is cleared first so a message from an earlier parse does not linger.
    m_outlineError.clear();
    m_outline = script::ScriptOutline::declarations(m_text, &m_outlineError);
}

} // namespace corvel
