#include "documents/script/ScriptStopWindow.h"
#include "runtime/CorvelConfig.h"
#include "runtime/TFrmEjecutarScript.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// While an endless script runs, the real stop window opens; a click on the program's own
// window does nothing, a click on "Detener" ends the run with a script error, and afterwards
// the window opens no more and the program's window answers again.
TEST(ScriptStopWindowTest, DetenerStopsAnEndlessScriptAndOnlyTheWindowTakesInput)
{
    qunsetenv("CORVEL_SCRIPTS_MAX_SECONDS");
    CorvelConfig::setFiles({});
    QWidget main;
    main.resize(300, 200);
    auto* other = new QPushButton(QStringLiteral("Otro"), &main);
    int clicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&clicks] { ++clicks; });
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    ScriptStopWindow window;
    TFrmEjecutarScript host;
    host.setStopDialog(&window);
    host.runWatch().setDialogDelay(0);
    host.setCode(
        QStringLiteral("procedure Bucle;\nvar x: Integer;\nbegin\n  while True do\n    x := x + 1;\nend;\n"));

    bool modalWhileRunning = false;
    int clicksWhileOpen = -1;
    // Acts once the window is open, however long that takes; should it never open, the run
    // ends at the limit below and the checks say so.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QDialog* dialog = window.window();
        if (!dialog || !dialog->isVisible())
            return;
        watch.stop();
        modalWhileRunning = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        QTest::mouseClick(other, Qt::LeftButton);
        clicksWhileOpen = clicks;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Detener")), Qt::LeftButton);
    });
    watch.start();
    qputenv("CORVEL_SCRIPTS_MAX_SECONDS", "20"); // a fault here must not hang the test
    try {
        host.RunRoutine(QStringLiteral("Bucle"));
        ADD_FAILURE() << "the endless routine came back";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Script detenido por el usuario"));
        EXPECT_EQ(e.routine(), QStringLiteral("Bucle"));
        EXPECT_EQ(e.line(), 4);
    }
    qunsetenv("CORVEL_SCRIPTS_MAX_SECONDS");
    EXPECT_TRUE(modalWhileRunning);
    EXPECT_EQ(clicksWhileOpen, 0);
    EXPECT_EQ(window.window(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    CorvelConfig::reload();
}

} // namespace
