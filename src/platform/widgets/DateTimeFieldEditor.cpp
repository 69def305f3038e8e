#include "platform/widgets/DateTimeFieldEditor.h"

#include "platform/core/WallClock.h"
#include "platform/model/FieldValueText.h"
#include "platform/widgets/DateCalendar.h"
#include "platform/widgets/DateTyping.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace corvel {

namespace {

// The lowest value of the box stands for NULL and shows as a blank. Times are held on a fixed
// day after it, so midnight stays a real time. The box counts in UTC, where every wall-clock
// value exists.
const QDateTime nullMark = WallClock::at(QDate(1752, 9, 14));
const QDate timeDay(1752, 9, 15);

} // namespace

DateTimeFieldEditor::DateTimeFieldEditor(Mode mode, QWidget* parent)
    : FieldEditor(parent)
    , m_edit(new QDateTimeEdit(this))
    , m_mode(mode)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setTimeSpec(Qt::UTC);
    if (mode == Mode::Time) {
        m_edit->setDisplayFormat(FieldValueText::timeFormat());
        m_edit->setMaximumDateTime(WallClock::at(timeDay, QTime(23, 59, 59, 999)));
    }
    m_edit->setCalendarPopup(mode != Mode::Time);
    m_edit->setMinimumDateTime(nullMark);
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->setDateTime(nullMark);
    // A date format set while the blank shows lays no text out again.
    if (mode != Mode::Time) {
        m_edit->setDisplayFormat(
            mode == Mode::Date ? FieldValueText::dateFormat() : FieldValueText::dateTimeFormat());
        auto* calendar = new DateCalendar;
        calendar->setClearable(true);
        m_edit->setCalendarWidget(calendar); // the pop-up's from now on
        connect(calendar, &DateCalendar::cleared, this, [this] { m_edit->setDateTime(nullMark); });
    }
    watch(m_edit);
    // After watch(): a typed date is whole before Enter reaches the form.
    new DateTyping(m_edit); // owned by m_edit
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
}

QVariant DateTimeFieldEditor::editorValue() const
{
    const QDateTime v = m_edit->dateTime();
    if (v == nullMark)
        return {};
    switch (m_mode) {
    case Mode::Date:
        return v.date();
    case Mode::Time:
        return v.time();
    case Mode::DateTime:
        break;
    }
    return v;
}

void DateTimeFieldEditor::showValue(const QVariant& value)
{
    QDateTime v = nullMark;
    if (!value.isNull()) {
        switch (m_mode) {
        case Mode::Date:
            v = WallClock::at(value.toDate());
            break;
        case Mode::Time:
            v = WallClock::at(timeDay, value.toTime());
            break;
        case Mode::DateTime:
            v = WallClock::of(value.toDateTime());
            break;
        }
        if (!v.isValid())
            v = nullMark;
    }
    m_edit->setDateTime(v);
}

void DateTimeFieldEditor::applyReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

bool DateTimeFieldEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress && !isReadOnly()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        m_edit->setDateTime(nullMark);
        return true;
    }
    return FieldEditor::eventFilter(watched, event);
}

} // namespace corvel
