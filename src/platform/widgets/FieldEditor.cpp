/*
 * Keeps an editor in step with one field of a RecordCursor. bind() wires three cursor signals: a
 * new record, or a change to the bound field (names compared case-insensitively), reloads the
 * shown value, and aboutToPost writes the editor's value back. load() raises m_loading around
 * showValue so the subclass's own change notice does not write back what was just read. m_writing
 * keeps commit()'s own write from reloading the editor. Write errors are caught in tryCommit,
 * which shows the record's value again and raises writeFailed.
 */
#include "platform/widgets/FieldEditor.h"

#include "platform/model/RecordCursor.h"

#include <QEvent>
#include <QKeyEvent>
#include <exception>

namespace corvel {

FieldEditor::FieldEditor(QWidget* parent)
    : QWidget(parent)
{
}

void FieldEditor::bind(RecordCursor* cursor, const QString& field)
{
    // Old connections go first, so rebinding never leaves the previous cursor driving this editor.
    disconnect(m_recordConnection);
    disconnect(m_fieldConnection);
    disconnect(m_postConnection);
    m_cursor = cursor;
    // With a null cursor the field name is cleared and fieldBound is not called; load() then shows
    // an empty value.
    m_field = cursor ? field : QString();
    if (cursor) {
        m_recordConnection = connect(cursor, &RecordCursor::recordChanged, this, &FieldEditor::load);
        m_fieldConnection = connect(cursor, &RecordCursor::fieldChanged, this, [this](const QString& name) {
            if (!m_writing && name.compare(m_field, Qt::CaseInsensitive) == 0)
                load();
        });
        m_postConnection = connect(cursor, &RecordCursor::aboutToPost, this, [this] { tryCommit(); });
        fieldBound();
    }
    load();
}

void FieldEditor::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    applyReadOnly(readOnly);
}

bool FieldEditor::isMissing() const
{
    if (!m_required)
        return false;
    const QVariant v = editorValue();
    // Counts as missing: null, text that is blank after trimming, or an empty byte array; "  " is
    // missing, 0 is not.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty());
}

void FieldEditor::setValue(const QVariant& value)
{
    m_loading = true;
    showValue(value);
    m_loading = false;
    // Unlike load(), this goes on to userChanged, so the value reaches the record as if typed.
    userChanged();
}

void FieldEditor::reload()
{
    load();
}

void FieldEditor::load()
{
    m_loading = true;
    showValue(m_cursor && m_cursor->hasRecord() ? m_cursor->value(m_field) : QVariant());
    m_loading = false;
}

bool FieldEditor::commit()
{
    if (!m_cursor || !m_cursor->hasRecord() || m_readOnly)
        return false;
    const QVariant before = m_cursor->value(m_field);
    const QVariant now = editorValue();
    // Nothing is written when both are null, or both non-null and equal; null on one side only is
    // always a change, e.g. "" against NULL.
    if (before.isNull() == now.isNull() && (now.isNull() || before == now))
        return false;
    // While set, the fieldChanged raised by this write does not reload the editor; the catch
    // clears it before rethrowing.
    m_writing = true;
    try {
        m_cursor->setValue(m_field, now);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    return true;
}

bool FieldEditor::tryCommit()
{
    try {
        return commit();
    } catch (const std::exception& e) {
        load();
        emit writeFailed(controlName(), QString::fromUtf8(e.what()));
        return false;
    }
}

void FieldEditor::userChanged()
{
    if (m_loading)
        return;
    // changed() is raised when a value was written, or when unbound; a bound editor whose value
    // matched the record, or whose write failed, raises nothing.
    if (tryCommit() || !m_cursor)
        emit changed(controlName());
}

void FieldEditor::watch(QWidget* inner)
{
    inner->installEventFilter(this);
    setFocusProxy(inner);
}

bool FieldEditor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        emit entered(controlName());
        break;
    case QEvent::FocusOut:
        emit exited(controlName());
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is taken only with m_enterToForm on; otherwise it reaches the inner widget.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enterToForm) {
            emit enterPressed(controlName());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvel
