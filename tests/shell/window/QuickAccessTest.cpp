// The quick-access panel of the demo's window as the user leaves it, signed in through the session
// start with the window's own preferences.

#include "DemoWindowFixture.h"

#include <QDockWidget>
#include <QTest>
#include <QToolButton>

using namespace corvel;
using namespace corvel::test;

namespace {

struct QuickAccess : DemoWindowFixture {
    QDockWidget* dock() { return window->dxDockPanel2(); }
    QToolButton* pin() { return dock()->findChild<QToolButton*>("dxDockPanel2Fijar"); }
    QWidget* edge() { return dock()->findChild<QWidget*>("dxDockPanel2Borde"); }
    bool folded() { return edge() && edge()->isVisible() && !window->navigatorHost()->isVisible(); }
    bool open() { return window->navigatorHost()->isVisible() && !(edge() && edge()->isVisible()); }
};

// "Ocultar Automaticamente", chosen on the panel's pin, is how the panel comes back at the next
// sign-in, and so is turning it off.
TEST_F(QuickAccess, AutoHideSurvivesClosingTheProgramAndSigningInAgain)
{
    ownPreferences = true;
    navigatorOf(2);
    ASSERT_TRUE(pin() && edge());
    EXPECT_FALSE(pin()->isChecked());
    EXPECT_TRUE(open());
    QTest::mouseClick(pin(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return folded(); }, 5000));
    window->close(); // the program ends

    navigatorOf(2); // the next start rebuilds the cache
    ASSERT_TRUE(pin() && edge());
    EXPECT_TRUE(dock()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return folded(); }, 5000)) << "folded into its edge";
    EXPECT_TRUE(pin()->isChecked());
    QTest::mouseMove(edge(), edge()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return open(); }, 5000));
    QTest::mouseClick(pin(), Qt::LeftButton);
    window->close();

    navigatorOf(2);
    EXPECT_TRUE(QTest::qWaitFor([this] { return open(); }, 5000));
    EXPECT_FALSE(pin()->isChecked());
}

} // namespace
