#pragma once

#include "platform/widgets/FieldEditor.h"

class QDateTimeEdit;

namespace corvel {

// A date, a date with time, or a time of day, in fixed formats ("dd/MM/yyyy", "HH:mm:ss").
// NULL shows as an empty box; Delete empties it. A value typed over the whole text is taken whole.
class DateTimeFieldEditor : public FieldEditor {
    Q_OBJECT
public:
    enum class Mode { Date, DateTime, Time };

    explicit DateTimeFieldEditor(Mode mode = Mode::Date, QWidget* parent = nullptr);
    QDateTimeEdit* dateTimeEdit() const { return m_edit; }
    Mode mode() const { return m_mode; }

protected:
    QVariant editorValue() const override;
    void showValue(const QVariant& value) override;
    void applyReadOnly(bool readOnly) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDateTimeEdit* m_edit; // child
    Mode m_mode;
};

} // namespace corvel
