#pragma once

#include "platform/widgets/FieldEditor.h"

class QLabel;

namespace corvel {

// The field's value as read-only text (numbers through the display mask).
class LabelFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit LabelFieldEditor(QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }
    void setDisplayMask(const QString& mask);

protected:
    QVariant editorValue() const override { return m_value; }
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool) override { }

private:
    QLabel* m_label; // child
    QString m_mask;
    QVariant m_value;
};

} // namespace corvel
