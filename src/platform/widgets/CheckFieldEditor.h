#pragma once

#include "platform/widgets/FieldEditor.h"

class QCheckBox;

namespace corvel {

// A boolean; NULL shows unchecked. A click by the user raises clicked() and changed().
class CheckFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit CheckFieldEditor(QWidget* parent = nullptr);
    QCheckBox* checkBox() const { return m_box; }

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QCheckBox* m_box; // child
    bool m_null = true;
};

} // namespace corvel
