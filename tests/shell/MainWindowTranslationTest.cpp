/*
 * Checks how MainWindowTranslation applies a language table to the ribbon, the navigator and the
 * grid's built-in texts, and which fixed texts each language sets. It also checks that the demo
 * language file has a non-empty row for each translated caption in each of three languages. The
 * table is a pipe-separated file with language, component id and text columns; main window rows
 * carry the FrmVantixPrincipal. prefix and grid rows carry Grilla.
 */
#include "support/TestEnvironment.h"

#include "platform/model/BuiltInTexts.h"
#include "platform/model/RibbonModel.h"
#include "shell/MainWindowRibbon.h"
#include "shell/MainWindowTranslation.h"
#include "shell/TFrmManIdioma.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// The header row is written before the content; the file is closed when f goes out of scope, so
// the table reads it complete. Rows here end in LF, while the lifecycle test writes CRLF.
QString write(QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("idiomas.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("Idioma|Id_componente|Texto\n" + content);
    return path;
}

} // namespace

TEST(MainWindowTranslation, TranslatesTabsGroupsLargeButtonsAndSubMenusByComponentName)
{
    QTemporaryDir dir;
    // The bEjecutar and bZoom rows (a small button and a combo) and the empty blAbrir row show
    // which rows are not applied.
    TFrmManIdioma tabla(write(dir,
        "English|FrmVantixPrincipal.dxRibbonTab1|Home\n"
        "English|FrmVantixPrincipal.tbPrincipal|Main\n"
        "English|FrmVantixPrincipal.blNuevo|Add\n"
        "English|FrmVantixPrincipal.dxBarSubItem13|Export...\n"
        "English|FrmVantixPrincipal.blHistorial|History\n"
        "English|FrmVantixPrincipal.bEjecutar|Run\n"
        "English|FrmVantixPrincipal.bZoom|Zoom!\n"
        "English|FrmVantixPrincipal.blAbrir|\n"
        "English|FrmVantixPrincipal.navGrupo1|Sets\n"
        "English|Grilla.SinDatos|Nothing here\n"));
    tabla.setIdioma("English");
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    QMap<QString, QString> navigator;
    BuiltInTexts texts;
    // Traducir calls the navigator fill with a lookup by name, writes the grid texts into texts,
    // and returns a result that carries the filter label.
    const auto r = MainWindowTranslation::Traducir(
        tabla, ribbon,
        [&](const std::function<QString(const QString&)>& text) {
            // navItem9 has no row, so it is filled with an empty text.
            for (const char* name : { "navGrupo1", "navItem9" })
                navigator[name] = text(name);
        },
        texts);

    EXPECT_EQ(ribbon.caption("dxRibbonTab1"), "Home");
    EXPECT_EQ(ribbon.caption("tbPrincipal"), "Main");
    EXPECT_EQ(ribbon.caption("blNuevo"), "Add");
    EXPECT_EQ(ribbon.caption("dxBarSubItem13"), "Export...");
    EXPECT_EQ(ribbon.caption("blHistorial"), "History") << "an item in no group is translated by name";
    EXPECT_EQ(ribbon.caption("bEjecutar"), "Ejecutar") << "small buttons keep their captions";
    EXPECT_EQ(ribbon.caption("bZoom"), "Zoom") << "combos keep their captions";
    EXPECT_EQ(ribbon.caption("blAbrir"), "Modificar") << "an empty text keeps the caption";
    EXPECT_EQ(navigator.value("navGrupo1"), "Sets");
    EXPECT_EQ(navigator.value("navItem9"), "");
    EXPECT_EQ(texts.emptyGridText, "Nothing here");
    // groupPanelHint is set to empty because the file has no Grilla.Agrupacion row.
    EXPECT_EQ(texts.groupPanelHint, "") << "set also when the file has no row for it";
    // The English pass gives a filter label; the Portuguese built-in texts below give none.
    EXPECT_EQ(r.filterLabel, "Filter");
    EXPECT_EQ(texts.sortAscending, "Ordenar Ascendente") << "English keeps the grid menu's texts";
    EXPECT_EQ(texts.dateClear, "Clear");
}

TEST(MainWindowTranslation, BuiltInTextsPerLanguage)
{
    BuiltInTexts texts;
    // Portuguese sets its own date, sort and month texts but leaves dateClear as "Limpiar".
    EXPECT_TRUE(MainWindowTranslation::applyBuiltinTexts(QString::fromUtf8("Português"), texts)
                    .filterLabel.isEmpty());
    EXPECT_EQ(texts.dateClear, "Limpiar");
    EXPECT_EQ(texts.dateNow, "Agora");
    EXPECT_EQ(texts.dateOk, "Aceitar");
    EXPECT_EQ(texts.dateToday, "Hoje");
    EXPECT_EQ(texts.sortAscending, "Classificar em ordem crescente");
    EXPECT_EQ(texts.monthNames.value(2), QString::fromUtf8("Março"));
    EXPECT_EQ(texts.monthNames.value(4), "Maio");
    EXPECT_EQ(texts.monthNames.size(), 12);

    // Spanish resets the date and sort texts but not the month names, which keep the Portuguese
    // values.
    MainWindowTranslation::applyBuiltinTexts(QString::fromUtf8("Español"), texts);
    EXPECT_EQ(texts.dateNow, "Ahora");
    EXPECT_EQ(texts.invalidDate, QString::fromUtf8("Fecha no válida"));
    EXPECT_EQ(texts.sortAscending, "Ordenar Ascendente");
    EXPECT_EQ(texts.monthNames.value(2), QString::fromUtf8("Março")) << "month names stay as they were";

    const BuiltInTexts before = texts;
    // An unknown language changes nothing.
    MainWindowTranslation::applyBuiltinTexts("Klingon", texts);
    EXPECT_EQ(texts.dateNow, before.dateNow);
}

// The login sets its captions even to an empty text, and the ribbon's captions come from the
// same file: the demo's file must hold one row per language for each of them.
TEST(MainWindowTranslation, TheDemoFileCoversEveryCaptionInEveryLanguage)
{
    const QString path = corvel::test::sourceDir() + "/demo/idiomas.csv";
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    // The login labels and buttons and the two grid texts are required beside the ribbon captions.
    QStringList keys = { "FrmLogin.cxLabel1", "FrmLogin.cxLabel2", "FrmLogin.cxLabel3", "FrmLogin.cxLabel4",
        "FrmLogin.cxLabel5", "FrmLogin.cxLabel6", "FrmLogin.cxButton1", "FrmLogin.cxButton2",
        "FrmLogin.cxButton3", "Grilla.Agrupacion", "Grilla.SinDatos" };
    // Only tabs, groups, large buttons and sub-items with a non-empty caption are translated, so
    // only those need rows.
    for (const QString& name : ribbon.names()) {
        const auto kind = ribbon.kind(name);
        const bool translated = kind == RibbonElementKind::Tab || kind == RibbonElementKind::Group
            || kind == RibbonElementKind::LargeButton || kind == RibbonElementKind::SubItem;
        if (translated && !ribbon.caption(name).isEmpty())
            keys << "FrmVantixPrincipal." + name;
    }
    TFrmManIdioma tabla(path);
    for (const char* language : { "Español", "English", "Português" }) {
        tabla.setIdioma(QString::fromUtf8(language));
        for (const QString& key : keys)
            EXPECT_FALSE(tabla.ObtenerTexto(key).isEmpty()) << language << " " << key.toStdString();
    }
    tabla.setIdioma(QString::fromUtf8("Español"));
    // Where a Spanish row exists it must equal the design caption, so translating into Spanish
    // leaves the ribbon as built.
    for (const QString& name : ribbon.names()) {
        const QString text = tabla.ObtenerTexto("FrmVantixPrincipal." + name);
        if (!text.isEmpty()) {
            EXPECT_EQ(text, ribbon.caption(name))
                << "Spanish rows repeat the design caption: " << name.toStdString();
        }
    }
}
