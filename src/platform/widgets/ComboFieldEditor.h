#pragma once

#include "platform/widgets/FieldEditor.h"

#include <QList>
#include <utility>

class QComboBox;

namespace corvel {

// A choice from a fixed list of (value, text) pairs: the record holds the value, the box shows
// its text. NULL, or a value not in the list, selects nothing.
class ComboFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    using Choice = std::pair<QVariant, QString>;

    explicit ComboFieldEditor(QWidget* parent = nullptr);
    QComboBox* comboBox() const { return m_combo; }

    // Replaces the list and shows the record's value again.
    void setChoices(const QList<Choice>& choices);
    QList<Choice> choices() const { return m_choices; }

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;

private:
    QComboBox* m_combo; // child
    QList<Choice> m_choices;
    QVariant m_unlisted; // a stored value the list does not hold: kept, not overwritten
};

} // namespace corvel
