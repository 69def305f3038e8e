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

void DefinitionEditors::open(const QString& editor, const QString& tabla, int id, bool shown, QWidget* parent)
{
    if (editor == QLatin1String("TFrmManOrigenDato02")) {
        TFrmManOrigenDato02 dialog(DefinitionRow::session(), parent);
        dialog.setActualId(id);
        dialog.exec();
    } else if (editor == QLatin1String("TFrmManTabla02")) {
        if (!tableEditor())
            throw CorvelError(QStringLiteral("El editor de tablas no esta disponible en esta version"));
        tableEditor()(tabla, id, parent);
    } else if (editor == QLatin1String("TFrmManConjuntoDato02")) {
        TFrmManConjuntoDato02 dialog(DefinitionRow::session(), parent);
        if (!tabla.isEmpty())
            dialog.setNombreTabla(tabla);
        dialog.setActualId(id);
        editOrShow(dialog, !shown);
    } else if (editor == QLatin1String("TFrmManCubo03")) {
        TFrmManCubo03 dialog(DefinitionRow::session(), parent);
        dialog.setActualId(id);
        dialog.exec();
    } else if (editor == QLatin1String("TFrmManScript")) {
        TFrmManScript dialog(DefinitionRow::session(), parent);
        dialog.setTabla(tabla);
        dialog.setActualId(id);
        editOrShow(dialog, !shown);
    }
}

} // namespace corvel
