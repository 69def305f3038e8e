#pragma once

#include <QCalendarWidget>

class QPushButton;

namespace corvel {

// The month of a date box's pop-up, with a button for today and, for a box that can be empty,
// one that empties it. Their captions are the built-in texts in force when the pop-up opens, so
// the translation pass reaches them. A blank box opens it on the current month.
class DateCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DateCalendar(QWidget* parent = nullptr);

    void setClearable(bool clearable);
    QPushButton* todayButton() const { return m_today; }
    QPushButton* clearButton() const { return m_clear; }
    // The month's own size leaves the buttons out.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The pop-up has closed; the box is to be emptied.
    void cleared();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int buttonRowHeight() const;

    QPushButton* m_today; // child
    QPushButton* m_clear; // child
};

} // namespace corvel
