/*
 * Drives the real main window to check how MainWindowPreferences applies fonts, sizes and
 * auto-hides the quick-access dock, and how it writes its choices back as INI text. The fixture
 * resets the global PControl, builds and shows the window, loads permissions through its
 * lifecycle, and shows the navigator before it looks up the preferences object among the window's
 * children. Tests then act through UserPreferences::readIni, pointer moves, focus changes and
 * ribbon triggers, and wait on the event loop for geometry to settle.
 */
#include "shell/preferences/MainWindowPreferences.h"
#include "platform/widgets/RibbonBar.h"
#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/TFrmManIdioma.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/preferences/TFrmConfiguraciones.h"
#include "shell/preferences/UserPreferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

class MainWindowPreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // PControl is global, so each test starts from reset values; TearDown repeats the reset
        // after the window is gone.
        resetPControl();
        TFrmManIdioma::setFileNotice({});
        m_window = std::make_unique<TFrmVantixPrincipal>(QStringList {});
        // A fixed size gives the dock room, because the width tests compare exact pixel values.
        m_window->resize(1000, 700);
        m_window->show();
        m_window->lifecycle().ProcesarMensaje("accion=CargarPermisos;");
        m_window->setNavigatorVisible(true);
        // Found among the window's children, so this is null if the window made none; the first
        // test asserts that it exists.
        m_preferences = m_window->findChild<MainWindowPreferences*>();
    }
    void TearDown() override
    {
        m_window.reset();
        resetPControl();
    }
    QWidget* panel1() const { return m_window->dxDockPanel2()->findChild<QWidget*>("Panel1"); }

    std::unique_ptr<TFrmVantixPrincipal> m_window;
    MainWindowPreferences* m_preferences = nullptr;
};

} // namespace

TEST_F(MainWindowPreferencesTest, TheWindowCarriesItsPreferencesAndItsCache)
{
    ASSERT_NE(m_preferences, nullptr);
    const MainWindowLifecycle::Collaborators& parts = m_window->lifecycle().collaborators();
    EXPECT_NE(parts.cache, nullptr);
    EXPECT_EQ(parts.preferences, m_preferences);
}

TEST_F(MainWindowPreferencesTest, AplicarLetraSetsNameAndSizeAndTheDockTakesOnlyTheSize)
{
    // The dock's family is captured first, because the dock must keep it and take only the new
    // size.
    const QString dockFont = m_window->dxDockPanel2()->font().family();
    PControl.NombreLetra = "DejaVu Serif";
    PControl.TamanoLetra = 15;
    m_preferences->AplicarLetra();
    // Each of these widgets must take both the family and the point size; the object name printed
    // on failure tells which one did not.
    for (QWidget* w : { static_cast<QWidget*>(m_window->ribbonBar()),
             static_cast<QWidget*>(m_window->ribbonBar()->tabBar()), m_window->navigatorHost(),
             static_cast<QWidget*>(m_window->cxPageControl1()),
             static_cast<QWidget*>(m_window->cxPageControl1()->findChild<QTabBar*>()), panel1(),
             static_cast<QWidget*>(m_window->cxButtonEdit1()) }) {
        EXPECT_EQ(w->font().family(), "DejaVu Serif") << w->objectName().toStdString();
        EXPECT_EQ(w->font().pointSize(), 15) << w->objectName().toStdString();
    }
    EXPECT_EQ(m_window->dxDockPanel2()->font().family(), dockFont);
    EXPECT_EQ(m_window->dxDockPanel2()->font().pointSize(), 15);

    // An empty name with a new size: the second call must change only the size and keep the family
    // set by the first call.
    PControl.NombreLetra.clear();
    PControl.TamanoLetra = 9;
    m_preferences->AplicarLetra();
    EXPECT_EQ(m_window->cxPageControl1()->font().family(), "DejaVu Serif") << "an empty name keeps the name";
    EXPECT_EQ(m_window->cxPageControl1()->font().pointSize(), 9);
}

TEST_F(MainWindowPreferencesTest, AStoredWidthOf350SizesTheQuickAccessPanel)
{
    // The dock resizes later through the event loop, not inside readIni, so the test polls for up
    // to 30 seconds.
    UserPreferences::readIni("[Acceso Rapido]\r\nAncho=350\r\n", *m_preferences);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->dxDockPanel2()->width() == 350; }, 30000))
        << m_window->dxDockPanel2()->width();
    EXPECT_EQ(m_preferences->quickAccessWidth(), 350);
    // With the dock 350 wide, the filter edit's right edge, x plus width, must equal Panel1's
    // width minus 10.
    const QRect edit = m_window->cxButtonEdit1()->geometry();
    EXPECT_EQ(edit.x() + edit.width(), panel1()->width() - 10)
        << "the filter edit ends 10 pixels inside its panel";
}

// "Ocultar Automaticamente" folds the panel into a strip at its edge; the pointer on the strip
// opens it at its width, and it folds again once the pointer has gone and the keyboard focus is
// elsewhere. Its pin turns the choice off again, and the choice and width are what is saved.
TEST_F(MainWindowPreferencesTest, AutoHideFoldsThePanelUntilThePointerReachesItsEdge)
{
    QDockWidget* dock = m_window->dxDockPanel2();
    auto* edge = dock->findChild<QWidget*>("dxDockPanel2Borde");
    auto* pin = dock->findChild<QToolButton*>("dxDockPanel2Fijar");
    ASSERT_TRUE(edge && pin);
    QWidget* navigator = m_window->navigatorHost();
    // Folded means only the strip shows, the navigator is hidden and the dock is under 60 pixels
    // wide; open means the reverse at exactly the stored 300.
    const auto folded = [&] { return edge->isVisible() && !navigator->isVisible() && dock->width() < 60; };
    const auto open = [&] { return !edge->isVisible() && navigator->isVisible() && dock->width() == 300; };
    const auto pointerOn = [](QWidget* w) { QTest::mouseMove(w, w->rect().center()); };

    // Even while the panel is folded, quickAccessWidth must keep reporting 300.
    UserPreferences::readIni("[Acceso Rapido]\r\nOcultar Automaticamente=1\r\nAncho=300\r\n", *m_preferences);
    EXPECT_TRUE(QTest::qWaitFor(folded, 5000)) << dock->width();
    EXPECT_TRUE(dock->isVisible()) << "the strip stays at the window's edge";
    EXPECT_EQ(m_preferences->quickAccessWidth(), 300) << "the width is the open panel's";

    pointerOn(edge);
    EXPECT_TRUE(QTest::qWaitFor(open, 5000)) << dock->width();
    pointerOn(m_window->cxPageControl1());
    EXPECT_TRUE(QTest::qWaitFor(folded, 5000)) << "the pointer left";

    // While the user types a filter, the panel stays open wherever the pointer goes.
    pointerOn(edge);
    ASSERT_TRUE(QTest::qWaitFor(open, 5000));
    // Activating the window first lets setFocus give the filter edit keyboard focus; the panel
    // must then stay open 600 ms after the pointer leaves.
    m_window->activateWindow();
    m_window->cxButtonEdit1()->setFocus();
    pointerOn(m_window->cxPageControl1());
    QTest::qWait(600);
    EXPECT_TRUE(open());
    // With the pointer already gone, moving the focus away is enough to fold the panel.
    m_window->cxPageControl1()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(folded, 5000)) << "the focus left";

    // The pin turns it off: the panel opens and stays.
    pointerOn(edge);
    ASSERT_TRUE(QTest::qWaitFor(open, 5000));
    EXPECT_EQ(pin->toolTip(), QStringLiteral("Ocultar Automaticamente"));
    // The pin is checked while auto-hide is on; one click turns auto-hide off, so the panel stays
    // open after the pointer leaves.
    EXPECT_TRUE(pin->isChecked());
    QTest::mouseClick(pin, Qt::LeftButton);
    pointerOn(m_window->cxPageControl1());
    QTest::qWait(600);
    EXPECT_TRUE(open());
    EXPECT_FALSE(m_preferences->autoHide());
    const QString saved = UserPreferences::iniText(*m_preferences);
    EXPECT_TRUE(saved.contains(QStringLiteral("Ocultar Automaticamente=0"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("Ancho=300"))) << saved.toStdString();

    // And on again from the pin: folded at once, saved as 1.
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(folded, 5000));
    EXPECT_TRUE(
        UserPreferences::iniText(*m_preferences).contains(QStringLiteral("Ocultar Automaticamente=1")));
}

TEST_F(MainWindowPreferencesTest, TheSkinSelectorsTextIsWritten)
{
    m_window->ribbon().setText("cxBarEditItem1", "Oscuro");
    EXPECT_TRUE(UserPreferences::iniText(*m_preferences).contains("[Apariencia]\r\nNombre=Oscuro\r\n"));
}

TEST_F(MainWindowPreferencesTest, TheRibbonButtonOpensTheDialogAndCancelChangesNothing)
{
    PControl.NombreLetra = "Arial";
    PControl.TamanoLetra = 10;
    PControl.SeparacionCampos = true;
    bool seen = false;
    // The dialog runs modally inside trigger, so these checks are queued with a zero-delay timer
    // that fires within its event loop and closes it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFrmConfiguraciones*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Preferencias");
        EXPECT_EQ(dialog->NombreLetra(), "Arial");
        EXPECT_EQ(dialog->TamanoLetra(), 10);
        EXPECT_TRUE(dialog->SeparacionCampos());
        EXPECT_FALSE(dialog->cxComboBox1()->isVisible()) << "the language row stays hidden";
        dialog->setTamanoLetra(20);
        dialog->Button2()->click();
    });
    m_window->ribbon().trigger("dxBarLargeButton79");
    // seen proves the queued checks ran, since a failing ASSERT_NE inside the lambda returns only
    // from the lambda.
    EXPECT_TRUE(seen);
    EXPECT_EQ(PControl.TamanoLetra, 10);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFrmConfiguraciones*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setNombreLetra("DejaVu Sans Mono");
        dialog->setTamanoLetra(12);
        dialog->setSeparacionCampos(false);
        // Button1 accepts: PControl takes all three values, and the page control's font already
        // has the new size when trigger returns.
        dialog->Button1()->click();
    });
    m_window->ribbon().trigger("dxBarLargeButton79");
    EXPECT_EQ(PControl.NombreLetra, "DejaVu Sans Mono");
    EXPECT_EQ(PControl.TamanoLetra, 12);
    EXPECT_FALSE(PControl.SeparacionCampos);
    EXPECT_EQ(m_window->cxPageControl1()->font().pointSize(), 12) << "applied at once";
}
