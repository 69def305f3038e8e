#pragma once

#include "documents/editors/ScriptEditor.h"

#include "documents/editors/EditorDialog.h"

class QPushButton;
class QSplitter;
class QTreeWidget;

namespace corvel {

class CodeEditor;

// "Codigo Script": a definition row's script with colouring, beside the outline of its
// declarations.
class TFrmManScript : public EditorDialog {
    Q_OBJECT
public:
    explicit TFrmManScript(DefinitionRow source = DefinitionRow::session(), QWidget* parent = nullptr);

    void setTabla(const QString& tabla) { m_editor.setTabla(tabla); }
    void setActualId(int id);
    // Saves the editor's text; raises CorvelError when the row is missing.
    void Grabar();
    // Edits the text in the external editor; raises CorvelError on failure (the text stays).
    void Editar();

    CodeEditor* ScrMemo1() const { return m_memo; }
    QTreeWidget* outline() const { return m_outline; }
    QSplitter* splitter() const { return m_splitter; }
    QPushButton* editButton() const { return m_editar; }

private:
    void showOutline();

    ScriptEditor m_editor;
    CodeEditor* m_memo;
    QTreeWidget* m_outline;
    QSplitter* m_splitter;
    QPushButton* m_editar;
};

} // namespace corvel
