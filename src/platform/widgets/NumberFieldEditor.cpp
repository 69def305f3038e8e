/*
 * Keeps the last valid number in m_value and shows it in a right-aligned line edit. Edits that
 * parse update the value and report a change; other text is ignored. showText applies the display
 * mask except while the line edit has focus. The event filter steps the value on Up and Down. It
 * also redraws the text after every focus change.
 */
#include "platform/widgets/NumberFieldEditor.h"

#include "platform/model/FieldValueText.h"
#include "platform/model/RecordCursor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace corvel {

NumberFieldEditor::NumberFieldEditor(FieldKind kind, QWidget* parent)
    : FieldEditor(parent)
    , m_edit(new QLineEdit(this))
    , m_kind(kind)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    watch(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const QVariant v = FieldValueText::parseNumber(text, m_kind, &ok);
        // Text that does not parse leaves m_value at the last valid number, and no change is
        // reported.
        if (!ok)
            return;
        m_value = v;
        userChanged();
    });
}

void NumberFieldEditor::setDisplayMask(const QString& mask)
{
    m_mask = mask;
    showText();
}

void NumberFieldEditor::fieldBound()
{
    const FieldKind k = cursor()->kind(fieldName());
    // Only a numeric field kind replaces the constructor's kind; any other kind keeps it.
    if (k == FieldKind::Int32 || k == FieldKind::Int64 || k == FieldKind::Double)
        m_kind = k;
}

QVariant NumberFieldEditor::editorValue() const
{
    return m_value;
}

void NumberFieldEditor::showValue(const QVariant& value)
{
    // Null stays null. Other values become double or 64-bit integer according to the kind, so
    // editorValue returns that type.
    if (value.isNull())
        m_value = QVariant();
    else if (m_kind == FieldKind::Double)
        m_value = value.toDouble();
    else
        m_value = value.toLongLong();
    showText();
}

void NumberFieldEditor::showText()
{
    const bool editing = m_edit->hasFocus();
    m_edit->setText(FieldValueText::display(m_value, m_kind, editing ? QString() : m_mask));
}

void NumberFieldEditor::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void NumberFieldEditor::step(int delta)
{
    if (isReadOnly())
        return;
    // A null value converts to zero here, so Up on an empty field gives 1, and that change from
    // null is reported.
    const QVariant before = m_value;
    if (m_kind == FieldKind::Double)
        m_value = m_value.toDouble() + delta;
    else
        m_value = m_value.toLongLong() + delta;
    showText();
    if (before != m_value)
        userChanged();
}

bool NumberFieldEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Leaving with a text that was no number shows the value again.
            const bool handled = FieldEditor::eventFilter(watched, event);
            // Queued, so showText runs after the base filter and the focus change have been
            // handled. It then picks masked or plain text from the new focus state.
            QMetaObject::invokeMethod(
                this, [this] { showText(); }, Qt::QueuedConnection);
            return handled;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up ? 1 : -1);
                // The key is consumed so the line edit does not also act on the arrow.
                return true;
            }
        }
    }
    return FieldEditor::eventFilter(watched, event);
}

} // namespace corvel
