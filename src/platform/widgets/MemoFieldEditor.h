#pragma once

#include "platform/widgets/FieldEditor.h"

class QPlainTextEdit;

namespace corvel {

// Long text over several lines: Enter starts a new line.
class MemoFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit MemoFieldEditor(QWidget* parent = nullptr);
    QPlainTextEdit* textEdit() const { return m_edit; }

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QPlainTextEdit* m_edit; // child
};

} // namespace corvel
