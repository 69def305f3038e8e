#pragma once

#include "platform/model/RecordCursor.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace corvel {

// Base of the editors bound to one field of a record: shows the field's value, writes what
// the user changes back into the record (the record goes into edit state; RecordCursor::post
// keeps it), follows changes made by others, and raises the signals scripts hang on. Signals
// carry the control's name (objectName()). Without a binding the editor just holds a value.
class FieldEditor : public QWidget {
    Q_OBJECT
public:
    explicit FieldEditor(QWidget* parent = nullptr);

    // Binds to `field` of `cursor` (not owned; null unbinds) and shows its value.
    void bind(RecordCursor* cursor, const QString& field);
    RecordCursor* cursor() const { return m_cursor; }
    QString fieldName() const { return m_field; }
    QString controlName() const { return objectName(); }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setRequired(bool required) { m_required = required; }
    // Whether Enter is taken from the inner widget and raised as enterPressed() (the form runs
    // its query on it). On by default; off for memos and lists, where Enter has a use.
    void setEnterToForm(bool on) { m_enterToForm = on; }
    bool isEnterToForm() const { return m_enterToForm; }
    bool isRequired() const { return m_required; }
    // Required and holding nothing (NULL or blank text).
    bool isMissing() const;

    // The value shown (null when empty); setting it acts as the user would: writes the record
    // and raises changed().
    QVariant value() const { return editorValue(); }
    void setValue(const QVariant& value);
    // Shows the record's value again, dropping what the editor holds.
    void reload();
    // Writes what the editor holds into the record; false when nothing had to be written.
    bool commit();

signals:
    void changed(const QString& name);
    void entered(const QString& name);
    void exited(const QString& name);
    void clicked(const QString& name);
    void enterPressed(const QString& name);
    // A value the record refused (a conversion or a read-only field); the record's value is
    // shown again. Raised instead of an exception, which must not cross the event loop.
    void writeFailed(const QString& name, const QString& message);

protected:
    virtual QVariant editorValue() const = 0;
    virtual void showValue(const QVariant& value) = 0; // null: empty
    virtual void applyReadOnly(bool readOnly) = 0;
    // Called after bind() so an editor can take the field's size or kind.
    virtual void fieldBound() { }

    // The inner widget whose focus and keys the editor watches.
    void watch(QWidget* inner);
    // The inner widget changed by the user: write it into the record and tell.
    void userChanged();
    bool isLoading() const { return m_loading; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    bool tryCommit();

    QPointer<RecordCursor> m_cursor; // not owned
    QString m_field;
    QMetaObject::Connection m_recordConnection;
    QMetaObject::Connection m_fieldConnection;
    QMetaObject::Connection m_postConnection;
    bool m_readOnly = false;
    bool m_required = false;
    bool m_enterToForm = true;
    bool m_loading = false;
    bool m_writing = false;
};

} // namespace corvel
