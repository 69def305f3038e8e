/*
 * Shows a StatementEditor's text in a CodeEditor. The widget holds the live text, so each action
 * copies it into the editor first, and after external editing the result is copied back. The
 * Aceptar and Editar externo buttons come from EditorDialog and run Grabar and Editar through its
 * error guard.
 */
#include "documents/editors/TFrmManConjuntoDato02.h"

#include "platform/widgets/CodeEditor.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

TFrmManConjuntoDato02::TFrmManConjuntoDato02(DefinitionRow source, QWidget* parent)
    : EditorDialog(parent)
    , m_editor(std::move(source))
    , m_memo(new CodeEditor(this))
{
    setWindowTitle(QStringLiteral("Configuracion"));
    const TextButtons buttons = addTextButtons([this] { Grabar(); }, [this] { Editar(); });
    m_editar = buttons.external;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(buttons.box);
    resize(800, 560);
}

void TFrmManConjuntoDato02::setActualId(int id)
{
    m_editor.setActualId(id);
    m_memo->setPlainText(m_editor.text());
}

void TFrmManConjuntoDato02::Grabar()
{
    m_editor.setText(m_memo->toPlainText());
    m_editor.Grabar();
}

void TFrmManConjuntoDato02::Editar()
{
    // The widget's text is handed over first, so unsaved typing is what the external editor opens.
    m_editor.setText(m_memo->toPlainText());
    m_editor.Editar();
    // This line runs only when Editar returned, so a failed edit leaves the widget as it was
    // typed.
    m_memo->setPlainText(m_editor.text());
}

} // namespace corvel
