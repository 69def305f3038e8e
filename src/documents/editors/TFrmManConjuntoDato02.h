#pragma once

#include "documents/editors/StatementEditor.h"

#include "documents/editors/EditorDialog.h"

class QPushButton;

namespace corvel {

class CodeEditor;

// "Configuracion": the statement (or `Datos` text) of a definition row in a plain code editor.
class TFrmManConjuntoDato02 : public EditorDialog {
    Q_OBJECT
public:
    explicit TFrmManConjuntoDato02(
        DefinitionRow source = DefinitionRow::session(), QWidget* parent = nullptr);

    void setNombreTabla(const QString& tabla) { m_editor.setNombreTabla(tabla); }
    void setActualId(int id);
    // Saves the editor's text; raises CorvelError when the row is missing.
    void Grabar();
    // Edits the text in the external editor; raises CorvelError on failure (the text stays).
    void Editar();

    CodeEditor* ScrMemo1() const { return m_memo; }
    QPushButton* editButton() const { return m_editar; }

private:
    StatementEditor m_editor;
    CodeEditor* m_memo;
    QPushButton* m_editar;
};

} // namespace corvel
