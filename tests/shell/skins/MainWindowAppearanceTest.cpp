#include "shell/skins/MainWindowAppearance.h"

#include "platform/model/RibbonModel.h"
#include "platform/widgets/RibbonBar.h"
#include "shell/MainWindowRibbon.h"
#include "shell/skins/QtAppearancePainter.h"

#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

struct AplicadorGrabado : AppearancePainter {
    std::vector<AppearanceState> aplicados;
    void apply(const AppearanceState& state) override { aplicados.push_back(state); }
};

class Appearance : public ::testing::Test {
protected:
    Appearance() { MainWindowRibbon::build(ribbon); }
    QStringList entradas() const { return ribbon.element(QStringLiteral("cxBarEditItem1")).entries; }

    RibbonModel ribbon;
    std::shared_ptr<AplicadorGrabado> grabado = std::make_shared<AplicadorGrabado>();
    MainWindowAppearance appearance { ribbon, grabado,
        { "Office2007Blue", "DefaultUserSkinData", "Office2007Pink", "Office2007Black" } };
};

TEST_F(Appearance, FirstHideFillsTheListAndAppliesTheBlueSkinOnce)
{
    ASSERT_TRUE(appearance.SkinSelectorVisible());
    appearance.setSkinSelectorVisible(true); // as designed: no change
    EXPECT_TRUE(grabado->aplicados.empty());

    appearance.setSkinSelectorVisible(false);
    EXPECT_FALSE(ribbon.isVisible(QStringLiteral("tbSkins")));
    EXPECT_EQ(entradas(),
        (QStringList { "Standard", "Flat", "Ultra Flat", "Office 2003", "Windows Theme", "Office2007Blue",
            "Office2007Pink", "Office2007Black" }));
    EXPECT_EQ(ribbon.text(QStringLiteral("cxBarEditItem1")), "Office2007Blue");
    ASSERT_EQ(grabado->aplicados.size(), 1u);
    const AppearanceState& e = grabado->aplicados.back();
    EXPECT_TRUE(e.skins);
    EXPECT_EQ(e.skin, "Office2007Blue");
    EXPECT_FALSE(e.native);
    EXPECT_EQ(e.ribbonScheme, "Office2007Blue");

    appearance.setSkinSelectorVisible(false); // later activations
    EXPECT_EQ(grabado->aplicados.size(), 1u);
}

TEST_F(Appearance, ChoosingAnEntryAppliesItsStyleOrSkin)
{
    appearance.setSkinSelectorVisible(false);
    const struct {
        int index;
        bool skins;
        AppearanceKind kind;
        bool native;
        const char* scheme;
    } casos[] = {
        { 0, false, AppearanceKind::Standard, false, "Blue" },
        { 1, false, AppearanceKind::Flat, false, "Blue" },
        { 2, false, AppearanceKind::UltraFlat, false, "Blue" },
        { 3, false, AppearanceKind::Office2003, false, "Blue" },
        { 4, false, AppearanceKind::Standard, true, "Blue" },
        { 6, true, AppearanceKind::Standard, false,
            "Office2007Pink" }, // native off again after "Windows Theme"
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.index);
        ribbon.setText(QStringLiteral("cxBarEditItem1"), entradas().at(caso.index));
        ASSERT_EQ(appearance.chosenIndex(), caso.index);
        appearance.choose(caso.index);
        const AppearanceState& e = appearance.state();
        EXPECT_EQ(e.skins, caso.skins);
        if (!caso.skins) {
            EXPECT_EQ(e.kind, caso.kind);
        }
        EXPECT_EQ(e.native, caso.native);
        EXPECT_EQ(e.ribbonScheme, caso.scheme);
        EXPECT_EQ(grabado->aplicados.back(), e);
    }
}

TEST_F(Appearance, UnknownOrEmptySkinKeepsTheSkinPaintedBefore)
{
    appearance.setSkinSelectorVisible(false);
    appearance.AplicarSkin(QStringLiteral("DefaultUserSkinData"));
    EXPECT_TRUE(appearance.state().skins);
    EXPECT_EQ(appearance.state().skin, "Office2007Blue");
    EXPECT_EQ(appearance.state().ribbonScheme, "Office2007Blue");

    appearance.AplicarSkin(QString());
    EXPECT_FALSE(appearance.state().skins);
    appearance.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(appearance.state().skin, "Office2007Pink");
}

TEST(AparienciaQt, SkinsAndStylesPaintDistinctPalettesAndNativeRestoresTheStartStyle)
{
    QtAppearancePainter qt;
    const QString inicial = qt.nativeStyle();
    AppearanceState azul { true, "Office2007Blue" };
    AppearanceState rosa { true, "Office2007Pink" };
    EXPECT_NE(QtAppearancePainter::paleta(azul).color(QPalette::Window),
        QtAppearancePainter::paleta(rosa).color(QPalette::Window));
    QList<QColor> windows;
    for (auto kind : { AppearanceKind::Standard, AppearanceKind::Flat, AppearanceKind::UltraFlat,
             AppearanceKind::Office2003 }) {
        AppearanceState e;
        e.kind = kind;
        const QColor c = QtAppearancePainter::paleta(e).color(QPalette::Window);
        EXPECT_FALSE(windows.contains(c));
        windows << c;
    }

    qt.apply(rosa);
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
        QtAppearancePainter::paleta(rosa).color(QPalette::Window));
    AppearanceState native;
    native.native = true;
    qt.apply(native);
    EXPECT_EQ(QApplication::style()->name(), inicial);
}

TEST(AparienciaQt, ComboPickIsAppliedAfterTheComboHasFinished)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    auto appearance = MainWindowAppearance::forRibbon(ribbon);
    appearance->setSkinSelectorVisible(false);
    ASSERT_EQ(appearance->state().skin, "Office2007Blue");

    ribbon.setText(QStringLiteral("cxBarEditItem1"), QStringLiteral("Office2007Pink"));
    ribbon.trigger(QStringLiteral("cxBarEditItem1"));
    EXPECT_EQ(appearance->state().skin, "Office2007Blue");
    QCoreApplication::processEvents();
    EXPECT_EQ(appearance->state().skin, "Office2007Pink");
}

TEST(AparienciaQt, TheRibbonTakesTheColourSchemeOfTheSkinOrStyle)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    RibbonBar bar(&ribbon);
    auto qt = std::make_shared<QtAppearancePainter>();
    qt->setRibbon(&bar);
    MainWindowAppearance appearance(ribbon, qt);
    appearance.setSkinSelectorVisible(false); // the blue skin
    const QString azul = bar.colours().background;

    appearance.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(appearance.state().ribbonScheme, "Office2007Pink");
    EXPECT_EQ(bar.colours().background, QtAppearancePainter::ribbonColours("Office2007Pink").background);
    EXPECT_NE(bar.colours().background, azul);
    EXPECT_TRUE(bar.styleSheet().contains(bar.colours().background));

    appearance.AplicarEstilo(AppearanceKind::Flat, false);
    EXPECT_EQ(bar.colours().background, azul) << "a plain style draws the ribbon in blue";
}

} // namespace
