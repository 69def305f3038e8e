/*
 * Wraps a single QLineEdit as a field editor: record values are shown through showValue, typing is
 * reported through userChanged, and once the field is bound its declared text size caps the input
 * length.
 */
#include "platform/widgets/TextFieldEditor.h"

#include "platform/model/RecordCursor.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace corvel {

TextFieldEditor::TextFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_edit(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    watch(m_edit);
    // textEdited fires only on typing and not on setText, so showValue never reports a user
    // change.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

QVariant TextFieldEditor::editorValue() const
{
    // An emptied text is NULL, as the record keeps a text nobody wrote.
    return m_edit->text().isEmpty() ? QVariant() : QVariant(m_edit->text());
}

void TextFieldEditor::showValue(const QVariant& value)
{
    m_edit->setText(value.toString());
}

void TextFieldEditor::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void TextFieldEditor::fieldBound()
{
    const int size = cursor()->size(fieldName());
    if (cursor()->kind(fieldName()) == FieldKind::Text && size > 0)
        m_edit->setMaxLength(size);
}

} // namespace corvel
