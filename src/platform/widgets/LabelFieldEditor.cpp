/*
 * Shows a field's value as read-only text in one label. The raw value is kept so that
 * setDisplayMask can reformat it. showValue takes the field kind from the cursor, or uses Text
 * when there is no cursor or no such field.
 */
#include "platform/widgets/LabelFieldEditor.h"

#include "platform/model/FieldValueText.h"
#include "platform/model/RecordCursor.h"

#include <QHBoxLayout>
#include <QLabel>

namespace corvel {

LabelFieldEditor::LabelFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_label(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setReadOnly(true);
}

void LabelFieldEditor::setDisplayMask(const QString& mask)
{
    m_mask = mask;
    showValue(m_value);
}

void LabelFieldEditor::showValue(const QVariant& value)
{
    m_value = value;
    const FieldKind kind
        = cursor() && cursor()->hasField(fieldName()) ? cursor()->kind(fieldName()) : FieldKind::Text;
    m_label->setText(FieldValueText::display(value, kind, m_mask));
}

} // namespace corvel
