/*
 * Checks that MainWindowCustomerShell::ask shows a box titled with the application display name,
 * holding the given text, no icon and the Yes and Cancel buttons, and that it returns true only
 * when Yes is the answer.
 */
#include "shell/customer/MainWindowCustomerShell.h"

#include "platform/model/RibbonModel.h"
#include "support/BoxAnswer.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::BoxAnswer;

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
        // Each pass installs a BoxAnswer that answers with this case's button and records what the
        // box was given.
        BoxAnswer box(c.button);
        EXPECT_EQ(shell.ask(QStringLiteral("¿Registrar la visita?")), c.answer);
        EXPECT_EQ(box.title, QApplication::applicationDisplayName());
        EXPECT_EQ(box.text, QStringLiteral("¿Registrar la visita?"));
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::Cancel);
    }
}
