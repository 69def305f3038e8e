#pragma once

#include "platform/widgets/FieldEditor.h"

class QLineEdit;

namespace corvel {

// One line of text; takes the field's size as its longest text.
class TextFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit TextFieldEditor(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return m_edit; }

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    void fieldBound() override;

private:
    QLineEdit* m_edit; // child
};

} // namespace corvel
