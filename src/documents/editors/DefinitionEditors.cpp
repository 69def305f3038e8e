/*
 * Opens the definition editor named by its window class over row `id`, each built on the session's
 * DefinitionRow, with the table and Id set before the window runs. The statement and script
 * editors may skip their window, going straight to the external editor and saving. An unknown
 * class name opens nothing.
 */
#include "documents/editors/DefinitionEditors.h"

#include "documents/editors/ExternalEditor.h"
#include "documents/editors/TFrmManConjuntoDato02.h"
#include "documents/editors/TFrmManCubo03.h"
#include "documents/editors/TFrmManOrigenDato02.h"
#include "documents/editors/TFrmManScript.h"
#include "documents/editors/TFrmManTabla02.h"

namespace corvel {

namespace {

void run(QDialog& dialog, const DefinitionEditors::Runner& runner)
{
    // A given runner takes the place of the modal exec and drives the window itself; without one
    // exec blocks until the window closes.
    if (runner)
        runner(dialog);
    else
        dialog.exec();
}

// Straight to the external editor when one is configured; without one the editor's own
// window shows, since the command would otherwise only ever fail.
template <typename Editor>
void editOrShow(Editor& editor, bool external, const DefinitionEditors::Runner& runner)
{
    // Editar then Grabar run in that order with no window; if Editar raises, nothing is saved and
    // the error reaches the caller.
    if (external && !ExternalEditor::command().isEmpty()) {
        editor.Editar();
        editor.Grabar();
        return;
    }
    // Also reached when external editing was asked for but no command is configured.
    run(editor, runner);
}

} // namespace

void DefinitionEditors::open(
    const QString& editor, const QString& tabla, int id, bool shown, QWidget* parent, const Runner& runner)
{
    if (editor == QLatin1String("TFrmManOrigenDato02")) {
        TFrmManOrigenDato02 dialog(DefinitionRow::session(), parent);
        dialog.setActualId(id);
        run(dialog, runner);
    } else if (editor == QLatin1String("TFrmManTabla02")) {
        TFrmManTabla02 dialog(DefinitionRow::session(), parent);
        dialog.setTabla(tabla);
        dialog.setActualId(id);
        run(dialog, runner);
    } else if (editor == QLatin1String("TFrmManConjuntoDato02")) {
        TFrmManConjuntoDato02 dialog(DefinitionRow::session(), parent);
        // An empty tabla leaves the editor's own table name in place.
        if (!tabla.isEmpty())
            dialog.setNombreTabla(tabla);
        dialog.setActualId(id);
        // `shown` false asks for the external route; true always shows the window.
        editOrShow(dialog, !shown, runner);
    } else if (editor == QLatin1String("TFrmManCubo03")) {
        TFrmManCubo03 dialog(DefinitionRow::session(), parent);
        dialog.setActualId(id);
        run(dialog, runner);
    } else if (editor == QLatin1String("TFrmManScript")) {
        TFrmManScript dialog(DefinitionRow::session(), parent);
        dialog.setTabla(tabla);
        dialog.setActualId(id);
        editOrShow(dialog, !shown, runner);
    }
}

} // namespace corvel
