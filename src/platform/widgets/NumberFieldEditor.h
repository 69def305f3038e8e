#pragma once

#include "platform/data/FieldKind.h"
#include "platform/widgets/FieldEditor.h"

class QLineEdit;

namespace corvel {

// An integer or a real number. Shown through the display mask while the editor has no focus,
// plainly (with ".") while it is edited; Up and Down step by one. Empty text is NULL; a text
// that is no number is not written and the record's value comes back when the focus leaves.
class NumberFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit NumberFieldEditor(FieldKind kind = FieldKind::Int64, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return m_edit; }

    void setDisplayMask(const QString& mask);
    QString displayMask() const { return m_mask; }
    FieldKind numberKind() const { return m_kind; }

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    void fieldBound() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText();
    void step(int delta);

    QLineEdit* m_edit; // child
    FieldKind m_kind;
    QString m_mask;
    QVariant m_value; // last valid value
};

} // namespace corvel
