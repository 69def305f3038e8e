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

class Apariencia : public ::testing::Test {
protected:
    Apariencia() { MainWindowRibbon::build(cinta); }
    QStringList entradas() const { return cinta.element(QStringLiteral("cxBarEditItem1")).entries; }

    RibbonModel cinta;
    std::shared_ptr<AplicadorGrabado> grabado = std::make_shared<AplicadorGrabado>();
    MainWindowAppearance apariencia { cinta, grabado,
        { "Office2007Blue", "DefaultUserSkinData", "Office2007Pink", "Office2007Black" } };
};

TEST_F(Apariencia, FirstHideFillsTheListAndAppliesTheBlueSkinOnce)
{
    ASSERT_TRUE(apariencia.SkinSelectorVisible());
    apariencia.setSkinSelectorVisible(true); // as designed: no change
    EXPECT_TRUE(grabado->aplicados.empty());

    apariencia.setSkinSelectorVisible(false);
    EXPECT_FALSE(cinta.isVisible(QStringLiteral("tbSkins")));
    EXPECT_EQ(entradas(),
        (QStringList { "Standard", "Flat", "Ultra Flat", "Office 2003", "Windows Theme", "Office2007Blue",
            "Office2007Pink", "Office2007Black" }));
    EXPECT_EQ(cinta.text(QStringLiteral("cxBarEditItem1")), "Office2007Blue");
    ASSERT_EQ(grabado->aplicados.size(), 1u);
    const AppearanceState& e = grabado->aplicados.back();
    EXPECT_TRUE(e.skins);
    EXPECT_EQ(e.skin, "Office2007Blue");
    EXPECT_FALSE(e.nativo);
    EXPECT_EQ(e.ribbonScheme, "Office2007Blue");

    apariencia.setSkinSelectorVisible(false); // later activations
    EXPECT_EQ(grabado->aplicados.size(), 1u);
}

TEST_F(Apariencia, ChoosingAnEntryAppliesItsStyleOrSkin)
{
    apariencia.setSkinSelectorVisible(false);
    const struct {
        int index;
        bool skins;
        AppearanceKind tipo;
        bool nativo;
        const char* scheme;
    } casos[] = {
        { 0, false, AppearanceKind::Estandar, false, "Blue" },
        { 1, false, AppearanceKind::Plano, false, "Blue" },
        { 2, false, AppearanceKind::UltraPlano, false, "Blue" },
        { 3, false, AppearanceKind::Office2003, false, "Blue" },
        { 4, false, AppearanceKind::Estandar, true, "Blue" },
        { 6, true, AppearanceKind::Estandar, false,
            "Office2007Pink" }, // native off again after "Windows Theme"
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.index);
        cinta.setText(QStringLiteral("cxBarEditItem1"), entradas().at(caso.index));
        ASSERT_EQ(apariencia.chosenIndex(), caso.index);
        apariencia.choose(caso.index);
        const AppearanceState& e = apariencia.state();
        EXPECT_EQ(e.skins, caso.skins);
        if (!caso.skins) {
            EXPECT_EQ(e.tipo, caso.tipo);
        }
        EXPECT_EQ(e.nativo, caso.nativo);
        EXPECT_EQ(e.ribbonScheme, caso.scheme);
        EXPECT_EQ(grabado->aplicados.back(), e);
    }
}

TEST_F(Apariencia, UnknownOrEmptySkinKeepsTheSkinPaintedBefore)
{
    apariencia.setSkinSelectorVisible(false);
    apariencia.AplicarSkin(QStringLiteral("DefaultUserSkinData"));
    EXPECT_TRUE(apariencia.state().skins);
    EXPECT_EQ(apariencia.state().skin, "Office2007Blue");
    EXPECT_EQ(apariencia.state().ribbonScheme, "Office2007Blue");

    apariencia.AplicarSkin(QString());
    EXPECT_FALSE(apariencia.state().skins);
    apariencia.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(apariencia.state().skin, "Office2007Pink");
}

TEST(AparienciaQt, SkinsAndStylesPaintDistinctPalettesAndNativeRestoresTheStartStyle)
{
    QtAppearancePainter qt;
    const QString inicial = qt.estiloNativo();
    AppearanceState azul { true, "Office2007Blue" };
    AppearanceState rosa { true, "Office2007Pink" };
    EXPECT_NE(QtAppearancePainter::paleta(azul).color(QPalette::Window),
        QtAppearancePainter::paleta(rosa).color(QPalette::Window));
    QList<QColor> windows;
    for (auto tipo : { AppearanceKind::Estandar, AppearanceKind::Plano, AppearanceKind::UltraPlano,
             AppearanceKind::Office2003 }) {
        AppearanceState e;
        e.tipo = tipo;
        const QColor c = QtAppearancePainter::paleta(e).color(QPalette::Window);
        EXPECT_FALSE(windows.contains(c));
        windows << c;
    }

    qt.apply(rosa);
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
        QtAppearancePainter::paleta(rosa).color(QPalette::Window));
    AppearanceState nativo;
    nativo.nativo = true;
    qt.apply(nativo);
    EXPECT_EQ(QApplication::style()->name(), inicial);
}

TEST(AparienciaQt, ComboPickIsAppliedAfterTheComboHasFinished)
{
    RibbonModel cinta;
    MainWindowRibbon::build(cinta);
    auto apariencia = MainWindowAppearance::forRibbon(cinta);
    apariencia->setSkinSelectorVisible(false);
    ASSERT_EQ(apariencia->state().skin, "Office2007Blue");

    cinta.setText(QStringLiteral("cxBarEditItem1"), QStringLiteral("Office2007Pink"));
    cinta.trigger(QStringLiteral("cxBarEditItem1"));
    EXPECT_EQ(apariencia->state().skin, "Office2007Blue");
    QCoreApplication::processEvents();
    EXPECT_EQ(apariencia->state().skin, "Office2007Pink");
}

TEST(AparienciaQt, TheRibbonTakesTheColourSchemeOfTheSkinOrStyle)
{
    RibbonModel cinta;
    MainWindowRibbon::build(cinta);
    RibbonBar bar(&cinta);
    auto qt = std::make_shared<QtAppearancePainter>();
    qt->setCinta(&bar);
    MainWindowAppearance apariencia(cinta, qt);
    apariencia.setSkinSelectorVisible(false); // the blue skin
    const QString azul = bar.colours().background;

    apariencia.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(apariencia.state().ribbonScheme, "Office2007Pink");
    EXPECT_EQ(bar.colours().background, QtAppearancePainter::coloresCinta("Office2007Pink").background);
    EXPECT_NE(bar.colours().background, azul);
    EXPECT_TRUE(bar.styleSheet().contains(bar.colours().background));

    apariencia.AplicarEstilo(AppearanceKind::Plano, false);
    EXPECT_EQ(bar.colours().background, azul) << "a plain style draws the ribbon in blue";
}

} // namespace
