/*
 * Checks AparienciaPrincipal, which turns the ribbon's skin selector into states for an
 * AplicadorApariencia, and AplicadorAparienciaQt, which paints those states. The fixture builds
 * the main ribbon into a RibbonModel and hands AparienciaPrincipal a recording applier and four
 * skin names. Tests hide the selector, set the combo's text and call elegir or AplicarSkin, then
 * compare the resulting state with each state passed to aplicar.
 */
#include "shell/skins/AparienciaPrincipal.h"

#include "platform/model/RibbonModel.h"
#include "shell/PrincipalRibbon.h"
#include "shell/PrincipalSeams.h"
#include "shell/skins/AplicadorAparienciaQt.h"
#include "shell/skins/SkinsPrincipal.h"

#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Keeps every state passed to aplicar, so tests can count calls and compare the last one.
struct AplicadorGrabado : AplicadorApariencia {
    std::vector<EstadoApariencia> aplicados;
    void aplicar(const EstadoApariencia& estado) override { aplicados.push_back(estado); }
};

class Apariencia : public ::testing::Test {
protected:
    Apariencia() { PrincipalRibbon::build(cinta); }
    QStringList entradas() const { return cinta.element(QStringLiteral("cxBarEditItem1")).entries; }

    RibbonModel cinta;
    std::shared_ptr<AplicadorGrabado> grabado = std::make_shared<AplicadorGrabado>();
    // Of these four names, DefaultUserSkinData never shows among the combo's entries.
    AparienciaPrincipal apariencia { cinta, grabado,
        { "Office2007Blue", "DefaultUserSkinData", "Office2007Pink", "Office2007Black" } };
};

TEST_F(Apariencia, FirstHideFillsTheListAndAppliesTheBlueSkinOnce)
{
    ASSERT_TRUE(apariencia.SkinSelectorVisible());
    apariencia.setSkinSelectorVisible(true); // as designed: no change
    EXPECT_TRUE(grabado->aplicados.empty());

    // The first hide fills the combo with five style entries followed by the skin names, selects
    // the first skin and applies it exactly once.
    apariencia.setSkinSelectorVisible(false);
    EXPECT_FALSE(cinta.isVisible(QStringLiteral("tbSkins")));
    EXPECT_EQ(entradas(),
        (QStringList { "Standard", "Flat", "Ultra Flat", "Office 2003", "Windows Theme", "Office2007Blue",
            "Office2007Pink", "Office2007Black" }));
    EXPECT_EQ(cinta.text(QStringLiteral("cxBarEditItem1")), "Office2007Blue");
    ASSERT_EQ(grabado->aplicados.size(), 1u);
    const EstadoApariencia& e = grabado->aplicados.back();
    EXPECT_TRUE(e.skins);
    EXPECT_EQ(e.skin, "Office2007Blue");
    EXPECT_FALSE(e.nativo);
    EXPECT_EQ(e.esquemaCinta, "Office2007Blue");

    apariencia.setSkinSelectorVisible(false); // later activations
    EXPECT_EQ(grabado->aplicados.size(), 1u);
}

TEST_F(Apariencia, ChoosingAnEntryAppliesItsStyleOrSkin)
{
    apariencia.setSkinSelectorVisible(false);
    // Indices follow the entry list: 0 to 3 are plain styles, 4 is the native theme and 6 is the
    // second listed skin; styles use the scheme Blue, while a skin uses its own name.
    const struct {
        int indice;
        bool skins;
        TipoApariencia tipo;
        bool nativo;
        const char* esquema;
    } casos[] = {
        { 0, false, TipoApariencia::Estandar, false, "Blue" },
        { 1, false, TipoApariencia::Plano, false, "Blue" },
        { 2, false, TipoApariencia::UltraPlano, false, "Blue" },
        { 3, false, TipoApariencia::Office2003, false, "Blue" },
        { 4, false, TipoApariencia::Estandar, true, "Blue" },
        { 6, true, TipoApariencia::Estandar, false,
            "Office2007Pink" }, // native off again after "Windows Theme"
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.indice);
        cinta.setText(QStringLiteral("cxBarEditItem1"), entradas().at(caso.indice));
        // The combo text must map back to the same index before elegir applies it; the last
        // applied state must equal estado().
        ASSERT_EQ(apariencia.indiceElegido(), caso.indice);
        apariencia.elegir(caso.indice);
        const EstadoApariencia& e = apariencia.estado();
        EXPECT_EQ(e.skins, caso.skins);
        if (!caso.skins) {
            EXPECT_EQ(e.tipo, caso.tipo);
        }
        EXPECT_EQ(e.nativo, caso.nativo);
        EXPECT_EQ(e.esquemaCinta, caso.esquema);
        EXPECT_EQ(grabado->aplicados.back(), e);
    }
}

TEST_F(Apariencia, UnknownOrEmptySkinKeepsTheSkinPaintedBefore)
{
    apariencia.setSkinSelectorVisible(false);
    // This name is not usable as a skin, so the state keeps the first skin that was painted
    // before.
    apariencia.AplicarSkin(QStringLiteral("DefaultUserSkinData"));
    EXPECT_TRUE(apariencia.estado().skins);
    EXPECT_EQ(apariencia.estado().skin, "Office2007Blue");
    EXPECT_EQ(apariencia.estado().esquemaCinta, "Office2007Blue");

    // An empty name turns skins off; a known name then turns them back on with that skin.
    apariencia.AplicarSkin(QString());
    EXPECT_FALSE(apariencia.estado().skins);
    apariencia.AplicarSkin(QStringLiteral("Office2007Pink"));
    EXPECT_EQ(apariencia.estado().skin, "Office2007Pink");
}

TEST(AparienciaQt, SkinsAndStylesPaintDistinctPalettesAndNativeRestoresTheStartStyle)
{
    AplicadorAparienciaQt qt;
    const QString inicial = qt.estiloNativo();
    EstadoApariencia azul { true, "Office2007Blue" };
    EstadoApariencia rosa { true, "Office2007Pink" };
    // Two skins and each of the four plain styles must all give different window colours.
    EXPECT_NE(AplicadorAparienciaQt::paleta(azul).color(QPalette::Window),
        AplicadorAparienciaQt::paleta(rosa).color(QPalette::Window));
    QList<QColor> ventanas;
    for (auto tipo : { TipoApariencia::Estandar, TipoApariencia::Plano, TipoApariencia::UltraPlano,
             TipoApariencia::Office2003 }) {
        EstadoApariencia e;
        e.tipo = tipo;
        const QColor c = AplicadorAparienciaQt::paleta(e).color(QPalette::Window);
        EXPECT_FALSE(ventanas.contains(c));
        ventanas << c;
    }

    // A skin switches the application to the fusion style with the skin's palette; a native state
    // restores the style name captured before any change.
    qt.aplicar(rosa);
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
        AplicadorAparienciaQt::paleta(rosa).color(QPalette::Window));
    EstadoApariencia nativo;
    nativo.nativo = true;
    qt.aplicar(nativo);
    EXPECT_EQ(QApplication::style()->name(), inicial);
}

TEST(AparienciaQt, ComboPickIsAppliedAfterTheComboHasFinished)
{
    RibbonModel cinta;
    PrincipalRibbon::build(cinta);
    PrincipalSeams seams;
    // conectar sets the seam's selector callback, which must exist before it is called.
    auto apariencia = SkinsPrincipal::conectar(seams, cinta);
    ASSERT_TRUE(seams.skinSelectorVisible);
    seams.skinSelectorVisible(false);
    ASSERT_EQ(apariencia->estado().skin, "Office2007Blue");

    cinta.setText(QStringLiteral("cxBarEditItem1"), QStringLiteral("Office2007Pink"));
    // trigger does not apply the pick at once; the skin changes only once processEvents runs the
    // queued work.
    cinta.trigger(QStringLiteral("cxBarEditItem1"));
    EXPECT_EQ(apariencia->estado().skin, "Office2007Blue");
    QCoreApplication::processEvents();
    EXPECT_EQ(apariencia->estado().skin, "Office2007Pink");
}

} // namespace
