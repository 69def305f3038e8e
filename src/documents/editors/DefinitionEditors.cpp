#include "documents/editors/DefinitionEditors.h"

#include "documents/editors/ExternalEditor.h"
#include "documents/editors/TFrmManConjuntoDato02.h"
#include "documents/editors/TFrmManCubo03.h"
#include "documents/editors/TFrmManOrigenDato02.h"
#include "documents/editors/TFrmManScript.h"
#include "platform/core/CorvelError.h"

namespace corvel {

namespace {

// Straight to the external editor when one is configured; without one the editor's own
// window shows, since the command would otherwise only ever fail.
template <typename Editor> void editOrShow(Editor& editor, bool external)
{
    if (external && !ExternalEditor::command().isEmpty()) {
        editor.Editar();
        editor.Grabar();
        return;
    }
    editor.exec();
}

} // namespace

std::function<void(const QString&, int, QWidget*)>& DefinitionEditors::tableEditor()
{
    static std::function<void(const QString&, int, QWidget*)> editor;
    return editor;
}

void DefinitionEditors::open(const DefinitionCommand& command, QWidget* parent)
{
    using Editor = DefinitionCommand::Editor;
    switch (command.editor) {
    case Editor::None:
        return;
    case Editor::DataSource: {
        TFrmManOrigenDato02 editor(DefinitionRow::session(), parent);
        editor.setActualId(command.id);
        editor.exec();
        return;
    }
    case Editor::Table:
        if (!tableEditor())
            throw CorvelError(QStringLiteral("El editor de tablas no esta disponible en esta version"));
        tableEditor()(command.tabla, command.id, parent);
        return;
    case Editor::Statement: {
        TFrmManConjuntoDato02 editor(DefinitionRow::session(), parent);
        editor.setNombreTabla(command.tabla);
        editor.setActualId(command.id);
        editOrShow(editor, command.external);
        return;
    }
    case Editor::Cube: {
        TFrmManCubo03 editor(DefinitionRow::session(), parent);
        editor.setActualId(command.id);
        editor.exec();
        return;
    }
    case Editor::Script: {
        TFrmManScript editor(DefinitionRow::session(), parent);
        editor.setTabla(command.tabla);
        editor.setActualId(command.id);
        editOrShow(editor, command.external);
        return;
    }
    }
}

} // namespace corvel
