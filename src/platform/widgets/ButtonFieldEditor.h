#pragma once

#include "platform/widgets/FieldEditor.h"

#include <QList>

class QLineEdit;
class QToolButton;

namespace corvel {

// A text with buttons beside it; each press raises buttonClicked() with the button's index.
// Bound, it edits its field as text; unbound (a reference shown by its description), the
// caller sets the text. The text may be closed to typing while the buttons still work.
class ButtonFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    explicit ButtonFieldEditor(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return m_edit; }

    // Adds a button and returns its index (from 0).
    int addButton(const QString& text, const QIcon& icon = QIcon());
    int buttonCount() const { return int(m_buttons.size()); }
    QToolButton* button(int index) const { return m_buttons.value(index); }
    void setTextEditable(bool editable);
    void setText(const QString& text);
    QString text() const;

signals:
    void buttonClicked(const QString& name, int index);

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QLineEdit* m_edit; // child
    QList<QToolButton*> m_buttons; // children
    bool m_textEditable = true;
};

} // namespace corvel
