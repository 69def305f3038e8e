/*
 * Checks the text form of user preferences without any window. readIni fills a fake target and the
 * global PControl from INI text, iniText writes them back, and decode turns stored bytes into
 * text. A parameterised table covers defaults and parsing edge cases, and the writing tests parse
 * the output with IniDocument and then read it back.
 */
#include "FakePreferencesTarget.h"

#include "platform/text/IniDocument.h"
#include "runtime/PControl.h"
#include "shell/preferences/UserPreferences.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// One table row: the input text, then the auto-hide flag, width, font name, size and spacing
// expected after reading it.
struct IniCase {
    const char* name;
    const char* text;
    bool hide;
    int width;
    const char* font;
    int size;
    bool spacing;
};

class PreferencesText : public testing::TestWithParam<IniCase> {
protected:
    void SetUp() override { resetPControl(); }
    void TearDown() override { resetPControl(); }
};

} // namespace

TEST_P(PreferencesText, ReadsValuesWithTheirDefaults)
{
    const IniCase& c = GetParam();
    FakePreferencesTarget window;
    // The fake starts with values unlike the defaults, so the empty case shows that readIni writes
    // false and 200 when the keys are missing.
    window.hide = true;
    window.width = 999;
    UserPreferences::readIni(QString::fromUtf8(c.text), window);
    EXPECT_EQ(window.hide, c.hide);
    EXPECT_EQ(window.width, c.width);
    EXPECT_EQ(PControl.NombreLetra, QString::fromUtf8(c.font));
    EXPECT_EQ(PControl.TamanoLetra, c.size);
    EXPECT_EQ(PControl.SeparacionCampos, c.spacing);
}

// Per the cases, a missing or non-numeric size gives 10, SeparacionCampos=2 keeps the default
// true, names match regardless of case with spaces trimmed, and the first duplicate wins: 9, not
// 20.
INSTANTIATE_TEST_SUITE_P(Cases, PreferencesText,
    testing::Values(IniCase { "Vacio", "", false, 200, "Arial", 10, true },
        IniCase { "Completo",
            "[Acceso Rapido]\r\nOcultar Automaticamente=1\r\nAncho=350\r\n[Apariencia]\r\nNombre=Azul\r\n"
            "[Vantix]\r\nNombreLetra=Tahoma\r\nTamanoLetra=12\r\nSeparacionCampos=0\r\n",
            true, 350, "Tahoma", 12, false },
        IniCase { "SinTamano", "[Vantix]\nNombreLetra=Verdana\n", false, 200, "Verdana", 10, true },
        IniCase { "TamanoNoNumerico", "[Vantix]\nTamanoLetra=abc\n", false, 200, "Arial", 10, true },
        IniCase {
            "SeparacionDistintaDeUno", "[Vantix]\nSeparacionCampos=2\n", false, 200, "Arial", 10, true },
        IniCase { "MayusculasYEspacios",
            "[ACCESO RAPIDO]\n  ocultar automaticamente = 1 \n[vantix]\nnombreletra = Courier New \n", true,
            200, "Courier New", 10, true },
        IniCase { "PrimerDuplicadoGana", "[Vantix]\nTamanoLetra=9\nTamanoLetra=20\n", false, 200, "Arial", 9,
            true }),
    [](const testing::TestParamInfo<IniCase>& i) { return std::string(i.param.name); });

TEST(PreferencesTextWriting, WritesTheSixKeysInOrderAndReadsThemBack)
{
    resetPControl();
    FakePreferencesTarget window;
    window.hide = true;
    window.width = 275;
    window.skin = QStringLiteral("Office 2010");
    PControl.NombreLetra = QStringLiteral("Segoe UI");
    PControl.TamanoLetra = 11;
    PControl.SeparacionCampos = false;
    const QString text = UserPreferences::iniText(window);

    // The text is parsed again so that the order of sections and keys is checked as well as the
    // values; true is written as 1 and false as 0.
    const IniDocument ini(text);
    EXPECT_EQ(ini.sections(), QStringList({ "Acceso Rapido", "Apariencia", "Vantix" }));
    EXPECT_EQ(ini.keys("Acceso Rapido"), QStringList({ "Ocultar Automaticamente", "Ancho" }));
    EXPECT_EQ(ini.keys("Vantix"), QStringList({ "NombreLetra", "TamanoLetra", "SeparacionCampos" }));
    EXPECT_EQ(ini.value("Acceso Rapido", "Ocultar Automaticamente"), "1");
    EXPECT_EQ(ini.value("Apariencia", "Nombre"), "Office 2010");
    EXPECT_EQ(ini.value("Vantix", "SeparacionCampos"), "0");

    FakePreferencesTarget other;
    // PControl is reset before reading back, so every checked value can only come from the text.
    resetPControl();
    UserPreferences::readIni(text, other);
    EXPECT_TRUE(other.hide);
    EXPECT_EQ(other.width, 275);
    EXPECT_EQ(PControl.NombreLetra, "Segoe UI");
    EXPECT_EQ(PControl.TamanoLetra, 11);
    EXPECT_FALSE(PControl.SeparacionCampos);
    resetPControl();
}

TEST(PreferencesTextWriting, StoredBytesAreUtf8ElseWindows1252)
{
    // Valid UTF-8 decodes as UTF-8; a lone byte that is not valid UTF-8 is read as Windows-1252,
    // so both inputs give the same string.
    EXPECT_EQ(UserPreferences::decode(QByteArray("NombreLetra=Caf\xc3\xa9")),
        QString::fromUtf8("NombreLetra=Café"));
    EXPECT_EQ(
        UserPreferences::decode(QByteArray("NombreLetra=Caf\xe9")), QString::fromUtf8("NombreLetra=Café"));
}
