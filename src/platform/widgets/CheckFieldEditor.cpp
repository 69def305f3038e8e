/*
 * A check box editor that keeps a null value apart from false. showValue sets m_null, the first
 * click clears it, and editorValue returns null until then. A click reports userChanged and emits
 * clicked with the control name.
 */
#include "platform/widgets/CheckFieldEditor.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace corvel {

CheckFieldEditor::CheckFieldEditor(QWidget* parent)
    : FieldEditor(parent)
    , m_box(new QCheckBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    watch(m_box);
    // clicked fires only on user action, not on setChecked, so showValue never marks the field as
    // changed.
    connect(m_box, &QCheckBox::clicked, this, [this] {
        m_null = false;
        userChanged();
        emit clicked(controlName());
    });
}

QVariant CheckFieldEditor::editorValue() const
{
    return m_null ? QVariant() : QVariant(m_box->isChecked());
}

void CheckFieldEditor::showValue(const QVariant& value)
{
    m_null = value.isNull();
    // A null value shows unchecked, yet still reads back as null until the user clicks.
    m_box->setChecked(!m_null && value.toBool());
}

void CheckFieldEditor::applyReadOnly(bool readOnly)
{
    // A read-only box still shows its value plainly; it only refuses the mouse and keys.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    m_box->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

} // namespace corvel
