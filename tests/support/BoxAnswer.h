#pragma once

// Header only: the window tests that use it link Qt Widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace corvel::test {

// Answers the next message box with `button` once it is up, keeping how it looked. A box
// without that button is closed instead, so that the test fails rather than waits.
struct BoxAnswer {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer timer;

    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            if (QAbstractButton* answer = box->button(button))
                answer->click();
            else
                box->reject();
        });
        timer.start();
    }
};

} // namespace corvel::test
