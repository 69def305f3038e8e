/*
 * Checks MainWindowAppearance, which maps the ribbon's skin selector to AppearanceState values for
 * an AppearancePainter, and QtAppearancePainter, which paints them onto the application and a
 * RibbonBar. The fixture builds the main ribbon, a painter that records each state, and four skin
 * names. Tests hide the selector, pick combo entries and apply skins or styles, then compare the
 * resulting state with what reached the painter, including the ribbon's colours.
 */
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

// Keeps every state passed to apply, so tests can count calls and compare the last one.
struct RecordingApplier : AppearancePainter {
    std::vector<AppearanceState> applied;
    void apply(const AppearanceState& state) override { applied.push_back(state); }
};

class Appearance : public ::testing::Test {
protected:
    Appearance() { MainWindowRibbon::build(ribbon); }
    QStringList entries() const { return ribbon.element(QStringLiteral("cxBarEditItem1")).entries; }

    RibbonModel ribbon;
    std::shared_ptr<RecordingApplier> saved = std::make_shared<RecordingApplier>();
    MainWindowAppearance appearance { ribbon, saved,
        { "Office2007Blue", "DefaultUserSkinData", "Office2007Pink", "Office2007Black" } };
};

TEST_F(Appearance, FirstHideFillsTheListAndAppliesTheBlueSkinOnce)
{
    ASSERT_TRUE(appearance.SkinSelectorVisible());
    appearance.setSkinSelectorVisible(true); // as designed: no change
    EXPECT_TRUE(saved->applied.empty());

    // The first hide hides the skins tab, lists five style entries and then the skin names without
    // DefaultUserSkinData, and paints the first skin exactly once.
    appearance.setSkinSelectorVisible(false);
    EXPECT_FALSE(ribbon.isVisible(QStringLiteral("tbSkins")));
    EXPECT_EQ(entries(),
        (QStringList { "Standard", "Flat", "Ultra Flat", "Office 2003", "Windows Theme", "Office2007Blue",
            "Office2007Pink", "Office2007Black" }));
    EXPECT_EQ(ribbon.text(QStringLiteral("cxBarEditItem1")), "Office2007Blue");
    ASSERT_EQ(saved->applied.size(), 1u);
    const AppearanceState& e = saved->applied.back();
    EXPECT_TRUE(e.skins);
    EXPECT_EQ(e.skin, "Office2007Blue");
    EXPECT_FALSE(e.native);
    EXPECT_EQ(e.ribbonScheme, "Office2007Blue");

    // A later hide must paint nothing more.
    appearance.setSkinSelectorVisible(false); // later activations
    EXPECT_EQ(saved->applied.size(), 1u);
}

TEST_F(Appearance, ChoosingAnEntryAppliesItsStyleOrSkin)
{
    appearance.setSkinSelectorVisible(false);
    // Indices follow the entry list: 0 to 3 are plain styles, 4 is the native theme and 6 is the
    // second listed skin, which also turns native off again.
    const struct {
        int index;
        bool skins;
        AppearanceKind kind;
        bool native;
        const char* scheme;
    } cases[] = {
        { 0, false, AppearanceKind::Standard, false, "Blue" },
        { 1, false, AppearanceKind::Flat, false, "Blue" },
        { 2, false, AppearanceKind::UltraFlat, false, "Blue" },
        { 3, false, AppearanceKind::Office2003, false, "Blue" },
        { 4, false, AppearanceKind::Standard, true, "Blue" },
        { 6, true, AppearanceKind::Standard, false,
            "Office2007Pink" }, // native off again after "Windows Theme"
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.index);
        ribbon.setText(QStringLiteral("cxBarEditItem1"), entries().at(testCase.index));
        // chosenIndex must map the combo text back to the same index, and the state that choose
        // leaves must equal the last one painted.
        ASSERT_EQ(appearance.chosenIndex(), testCase.index);
        appearance.choose(testCase.index);
        const AppearanceState& e = appearance.state();
        EXPECT_EQ(e.skins, testCase.skins);
        if (!testCase.skins) {
            EXPECT_EQ(e.kind, testCase.kind);
        }
        EXPECT_EQ(e.native, testCase.native);
        EXPECT_EQ(e.ribbonScheme, testCase.scheme);
        EXPECT_EQ(saved->applied.back(), e);
    }
}

TEST_F(Appearance, UnknownOrEmptySkinKeepsTheSkinPaintedBefore)
{
    appearance.setSkinSelectorVisible(false);
    // An unusable skin name keeps the skin that was painted before, along with its ribbon scheme.
    appearance.AplicarSkin(QStringLiteral("DefaultUserSkinData"));
    EXPECT_TRUE(appearance.state().skins);
    EXPECT_EQ(appearance.state().skin, "Office2007Blue");
    EXPECT_EQ(appearance.state().ribbonScheme, "Office2007Blue");

    // An empty name turns skins off; a known name turns them on again.
    appearance.AplicarSkin(QString());
    EXPECT_FALSE(appearance.state().skins);
    appearance.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(appearance.state().skin, "Office2007Pink");
}

TEST(QtAppearance, SkinsAndStylesPaintDistinctPalettesAndNativeRestoresTheStartStyle)
{
    QtAppearancePainter qt;
    const QString initial = qt.nativeStyle();
    AppearanceState blue { true, "Office2007Blue" };
    AppearanceState rosa { true, "Office2007Pink" };
    // The palettes must differ between the two skins and among all four plain styles.
    EXPECT_NE(QtAppearancePainter::palette(blue).color(QPalette::Window),
        QtAppearancePainter::palette(rosa).color(QPalette::Window));
    QList<QColor> windows;
    for (auto kind : { AppearanceKind::Standard, AppearanceKind::Flat, AppearanceKind::UltraFlat,
             AppearanceKind::Office2003 }) {
        AppearanceState e;
        e.kind = kind;
        const QColor c = QtAppearancePainter::palette(e).color(QPalette::Window);
        EXPECT_FALSE(windows.contains(c));
        windows << c;
    }

    // A skin switches to the fusion style with its palette; a native state restores the style name
    // captured first.
    qt.apply(rosa);
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
        QtAppearancePainter::palette(rosa).color(QPalette::Window));
    AppearanceState native;
    native.native = true;
    qt.apply(native);
    EXPECT_EQ(QApplication::style()->name(), initial);
}

TEST(QtAppearance, ComboPickIsAppliedAfterTheComboHasFinished)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    // forRibbon wires the combo itself, without any names or painter passed in this test.
    auto appearance = MainWindowAppearance::forRibbon(ribbon);
    appearance->setSkinSelectorVisible(false);
    ASSERT_EQ(appearance->state().skin, "Office2007Blue");

    ribbon.setText(QStringLiteral("cxBarEditItem1"), QStringLiteral("Office2007Pink"));
    // The pick waits for the event loop, so the skin changes only after processEvents.
    ribbon.trigger(QStringLiteral("cxBarEditItem1"));
    EXPECT_EQ(appearance->state().skin, "Office2007Blue");
    QCoreApplication::processEvents();
    EXPECT_EQ(appearance->state().skin, "Office2007Pink");
}

TEST(QtAppearance, TheRibbonTakesTheColourSchemeOfTheSkinOrStyle)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    RibbonBar bar(&ribbon);
    auto qt = std::make_shared<QtAppearancePainter>();
    // The painter is given the bar so it can recolour it; no name list is passed, yet hiding the
    // selector still paints the first skin.
    qt->setRibbon(&bar);
    MainWindowAppearance appearance(ribbon, qt);
    appearance.setSkinSelectorVisible(false); // the blue skin
    const QString blue = bar.colours().background;

    // The bar's background must take the painter's colours for that scheme, differ from the first
    // skin's, and appear in the bar's style sheet.
    appearance.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(appearance.state().ribbonScheme, "Office2007Pink");
    EXPECT_EQ(bar.colours().background, QtAppearancePainter::ribbonColours("Office2007Pink").background);
    EXPECT_NE(bar.colours().background, blue);
    EXPECT_TRUE(bar.styleSheet().contains(bar.colours().background));

    // A plain style goes back to the Blue scheme, so the background returns to the value captured
    // after the first hide.
    appearance.AplicarEstilo(AppearanceKind::Flat, false);
    EXPECT_EQ(bar.colours().background, blue) << "a plain style draws the ribbon in blue";
}

} // namespace
