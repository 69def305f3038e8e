/*
 * A line edit with tool buttons that addButton appends to the same horizontal layout; each button
 * emits buttonClicked with the control name and its index. Typing reports through userChanged. The
 * edit is read-only when the editor is read-only or text editing was turned off; setTextEditable
 * and applyReadOnly both recompute this. showValue writes a record's value only while a cursor is
 * bound; otherwise the caller uses setText.
 */
#include "platform/widgets/ButtonFieldEditor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace corvel {

ButtonFieldEditor::ButtonFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_edit(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    watch(m_edit);
    // textEdited fires only for typing, not for setText, so text set by a record or the caller is
    // not reported as a user change.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

int ButtonFieldEditor::addButton(const QString& text, const QIcon& icon)
{
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setIcon(icon);
    // A button added after read-only was set starts disabled, as applyReadOnly would leave it.
    b->setEnabled(!isReadOnly());
    // The index is the button's position, captured by value so each lambda reports its own: the
    // first button is 0, the next 1.
    const int index = int(m_buttons.size());
    m_buttons.append(b);
    // This is the constructor's horizontal layout, so buttons line up right of the edit in the
    // order added.
    layout()->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, index] { emit buttonClicked(controlName(), index); });
    return index;
}

void ButtonFieldEditor::setTextEditable(bool editable)
{
    m_textEditable = editable;
    m_edit->setReadOnly(isReadOnly() || !editable);
}

void ButtonFieldEditor::setText(const QString& text)
{
    m_edit->setText(text);
}

QString ButtonFieldEditor::text() const
{
    return m_edit->text();
}

QVariant ButtonFieldEditor::editorValue() const
{
    // Empty text reads as null, so clearing the text clears the field.
    return m_edit->text().isEmpty() ? QVariant() : QVariant(m_edit->text());
}

void ButtonFieldEditor::showValue(const QVariant& value)
{
    // Unbound, the text is the caller's: nothing to show from a record.
    if (cursor())
        m_edit->setText(value.toString());
}

void ButtonFieldEditor::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly || !m_textEditable);
    for (QToolButton* b : m_buttons)
        b->setEnabled(!readOnly);
}

} // namespace corvel
