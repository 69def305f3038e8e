#include "shell/CorvelApplication.h"
#include "platform/core/EntryGuard.h"
#include "runtime/PControl.h"

#include "platform/core/CorvelError.h"

#include <QEvent>
#include <QStringList>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

QStringList g_shown;

// An object whose handlers fail the way a viewer's slot might.
class Failing : public QObject {
public:
    int delivered = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw CorvelError(QStringLiteral("sin conexión"));
        if (e->type() == QEvent::Type(QEvent::User + 1))
            throw 42;
        if (e->type() == QEvent::Type(QEvent::User + 2)) {
            ++delivered;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(CorvelApplication, AnEventHandlersExceptionIsShownAndTheLoopGoesOn)
{
    g_shown.clear();
    Failing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 2)));
    QCoreApplication::processEvents();
    EXPECT_EQ(g_shown, QStringList({ "Excepcion: sin conexión", "Excepcion: error desconocido" }));
    EXPECT_EQ(target.delivered, 1);
}

TEST(CorvelApplication, ASentEventsExceptionStaysInsideNotify)
{
    g_shown.clear();
    Failing target;
    QEvent event(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(g_shown, QStringList({ "Excepcion: sin conexión" }));
}

TEST(EntryGuard, ShowsTheStandardTextAndSaysTheStepFailed)
{
    QStringList shown;
    const auto show = [&](const QString& text) { shown << text; };
    EXPECT_TRUE(guardEntry([] {}, show));
    EXPECT_FALSE(guardEntry([] { throw std::runtime_error("tabla bloqueada"); }, show));
    EXPECT_EQ(shown, QStringList({ "Excepcion: tabla bloqueada" }));
}

// The guard must be the program's own application object, so this test has a main of its own.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CorvelApplication app(argc, argv);
    app.setShowError([](const QString& text) { g_shown << text; });
    initPControl();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    releasePControl();
    return status;
}
