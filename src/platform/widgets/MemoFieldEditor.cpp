/*
 * Wraps a QPlainTextEdit as a field editor. Typing reports a user change, showing a value replaces
 * the text, and empty text reads back as a null value.
 */
#include "platform/widgets/MemoFieldEditor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace corvel {

MemoFieldEditor::MemoFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_edit(new QPlainTextEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enter is not passed on to the form, so the text edit can take it as a new line.
    setEnterToForm(false);
    watch(m_edit);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
}

QVariant MemoFieldEditor::editorValue() const
{
    const QString text = m_edit->toPlainText();
    // Empty text becomes a null QVariant rather than an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void MemoFieldEditor::showValue(const QVariant& value)
{
    // Replacing only differing text keeps setPlainText, and the textChanged it emits, from
    // reporting a user change when the same value is shown again.
    if (m_edit->toPlainText() != value.toString())
        m_edit->setPlainText(value.toString());
}

void MemoFieldEditor::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

} // namespace corvel
