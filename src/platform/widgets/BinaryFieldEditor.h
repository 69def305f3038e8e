#pragma once

#include "platform/widgets/FieldEditor.h"

class QLabel;
class QToolButton;

namespace corvel {

// Bytes that are not a picture: shows their size and lets the user load them from a file,
// save them to one or clear them. The file choosers are the caller's (the signals ask).
class BinaryFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit BinaryFieldEditor(QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }
    QByteArray bytes() const { return m_bytes; }

signals:
    void loadRequested(const QString& name);
    void saveRequested(const QString& name);

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QLabel* m_label; // child
    QToolButton* m_load; // child
    QToolButton* m_save; // child
    QToolButton* m_clear; // child
    QByteArray m_bytes;
    bool m_null = true;
};

} // namespace corvel
