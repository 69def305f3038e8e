#include "shell/customer/MainWindowCustomerShell.h"

#include "platform/model/RibbonModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Answers the next message box with `button`, keeping how it looked.
struct BoxAnswer {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Critical;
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
            // A box without the button is closed, so that the test fails instead of waiting.
            if (box->button(button))
                box->button(button)->click();
            else
                box->reject();
        });
        timer.start();
    }
};

} // namespace

TEST(MainWindowCustomerShell, AsksWithoutIconBetweenYesAndCancel)
{
    QWidget window;
    RibbonModel ribbon;
    MainWindowCustomerShell shell(&window, ribbon);
    const struct {
        QMessageBox::StandardButton button;
        bool answer;
    } cases[] = { { QMessageBox::Yes, true }, { QMessageBox::Cancel, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.button));
        BoxAnswer box(c.button);
        EXPECT_EQ(shell.ask(QStringLiteral("¿Registrar la visita?")), c.answer);
        EXPECT_EQ(box.title, QApplication::applicationDisplayName());
        EXPECT_EQ(box.text, QStringLiteral("¿Registrar la visita?"));
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::Cancel);
    }
}
