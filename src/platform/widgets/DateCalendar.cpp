#include "platform/widgets/DateCalendar.h"

#include "platform/core/WallClock.h"
#include "platform/model/BuiltInTexts.h"

#include <QBoxLayout>
#include <QPushButton>

namespace corvel {

DateCalendar::DateCalendar(QWidget* parent)
    : QCalendarWidget(parent)
    , m_today(new QPushButton(this))
    , m_clear(new QPushButton(this))
{
    setObjectName(QStringLiteral("DateCalendar"));
    m_today->setObjectName(QStringLiteral("Hoy"));
    m_clear->setObjectName(QStringLiteral("Limpiar"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 2, 4, 4);
    row->addWidget(m_today);
    row->addStretch(1);
    row->addWidget(m_clear);
    // The calendar lays its navigation bar and month out in a box of its own; the buttons go under.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->addLayout(row);
    m_clear->hide();
    connect(m_today, &QPushButton::clicked, this, [this] {
        const QDate today = WallClock::now().date();
        setSelectedDate(today);
        emit clicked(today); // the pop-up takes it as a chosen day and closes
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // Closed first: a pop-up closing without a chosen day puts the old date back.
        window()->close();
        emit cleared();
    });
}

void DateCalendar::setClearable(bool clearable)
{
    m_clear->setVisible(clearable);
}

int DateCalendar::buttonRowHeight() const
{
    return m_today->sizeHint().height() + 6; // the row's margins
}

QSize DateCalendar::sizeHint() const
{
    return QCalendarWidget::sizeHint() + QSize(0, buttonRowHeight());
}

QSize DateCalendar::minimumSizeHint() const
{
    return QCalendarWidget::minimumSizeHint() + QSize(0, buttonRowHeight());
}

void DateCalendar::showEvent(QShowEvent* event)
{
    const BuiltInTexts& texts = BuiltInTexts::current();
    m_today->setText(texts.dateToday);
    m_clear->setText(texts.dateClear);
    if (selectedDate() == minimumDate()) {
        const QDate today = WallClock::now().date();
        setCurrentPage(today.year(), today.month());
    }
    QCalendarWidget::showEvent(event);
}

} // namespace corvel
