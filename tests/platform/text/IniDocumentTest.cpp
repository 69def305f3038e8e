/*
 * Tests an INI text model that reads like the Windows profile routines and rewrites in place.
 * Reading ignores case in names, trims blanks, drops matching quotes, and lets the first of
 * duplicate sections or keys answer. Writing changes only the touched lines, adds new keys after a
 * section's last key and new sections at the end, and keeps the line ending that was read. Values
 * that would break the line layout are refused.
 */
#include "platform/text/IniDocument.h"

#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using corvel::CorvelError;
using corvel::IniDocument;

namespace {

// Preferences as a user's row may hold them, with the noise hand edits leave behind.
const QString preferences = QStringLiteral("; preferencias\r\n"
                                           "[Acceso Rapido]\r\n"
                                           "Ocultar Automaticamente=1\r\n"
                                           "  Ancho =  240  \r\n"
                                           "\r\n"
                                           "[Apariencia]\r\n"
                                           "Nombre=\"  Azul  \"\r\n"
                                           "\r\n"
                                           "[Vantix]\r\n"
                                           "NombreLetra=Segoe UI\r\n"
                                           "TamanoLetra=10\r\n"
                                           "tamanoletra=12\r\n"
                                           "sin igual\r\n"
                                           "SeparacionCampos=0\r\n"
                                           "[acceso rapido]\r\n"
                                           "Ancho=999\r\n");

} // namespace

TEST(IniDocument, ReadsLikeTheWindowsProfileRoutines)
{
    const IniDocument ini(preferences);
    struct Case {
        const char* section;
        const char* key;
        QString expected;
    };
    // 'Acceso Rapido' appears twice in different case. The first section answers, so Ancho is 240,
    // not 999.
    const Case cases[] = {
        { "Acceso Rapido", "Ocultar Automaticamente", "1" },
        { "ACCESO RAPIDO", "ancho", "240" }, // names ignore case, blanks around trimmed
        { " Vantix ", " NombreLetra ", "Segoe UI" }, // blanks inside kept
        { "Vantix", "TamanoLetra", "10" }, // first key wins
        { "Apariencia", "Nombre", "  Azul  " }, // matching quotes dropped, inside kept
        { "Vantix", "sin igual", "por omisión" }, // a line without "=" is no key
        { "Vantix", "Falta", "por omisión" },
        { "Otra", "Ancho", "por omisión" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key, QStringLiteral("por omisión")), c.expected)
            << c.section << "/" << c.key;

    // Each section name is listed once, in its first spelling. The later [acceso rapido] adds no
    // keys either.
    EXPECT_EQ(ini.sections(), QStringList({ "Acceso Rapido", "Apariencia", "Vantix" }));
    EXPECT_EQ(ini.keys(QStringLiteral("vantix")),
        QStringList({ "NombreLetra", "TamanoLetra", "SeparacionCampos" }));
    EXPECT_EQ(ini.keys(QStringLiteral("acceso rapido")), QStringList({ "Ocultar Automaticamente", "Ancho" }));
    EXPECT_TRUE(ini.hasKey(QStringLiteral("vantix"), QStringLiteral("SEPARACIONCAMPOS")));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("Lista de Componentes")));

    // The whole section in one pass reads as value() does, key by key.
    const auto entries = ini.entries(QStringLiteral("VANTIX"));
    // Three entries, because the duplicate tamanoletra and the line without '=' are skipped.
    ASSERT_EQ(entries.size(), std::size_t(3));
    for (const auto& [key, value] : entries)
        EXPECT_EQ(value, ini.value(QStringLiteral("Vantix"), key)) << qPrintable(key);
    EXPECT_TRUE(ini.entries(QStringLiteral("Otra")).empty());
}

TEST(IniDocument, IntegersAndBooleansFallBackToTheDefaultWhenNotNumbers)
{
    // Integers read as decimal, '$' hex or '0x' hex. Trailing letters, an empty value or inner
    // blanks give the default.
    const IniDocument ini(
        QStringLiteral("[S]\nDec=42\nNeg=-7\nHex=$1F\nHex2=0x10\nMal=12a\nVacio=\nEspacio=1 2\nCero=0\n"));
    EXPECT_EQ(ini.intValue("S", "Dec", 0), 42);
    EXPECT_EQ(ini.intValue("S", "Neg", 0), -7);
    EXPECT_EQ(ini.intValue("S", "Hex", 0), 31);
    EXPECT_EQ(ini.intValue("S", "Hex2", 0), 16);
    EXPECT_EQ(ini.intValue("S", "Mal", 5), 5);
    EXPECT_EQ(ini.intValue("S", "Vacio", 5), 5);
    EXPECT_EQ(ini.intValue("S", "Espacio", 5), 5);
    EXPECT_EQ(ini.intValue("S", "Falta", 200), 200);
    // Dec (42) reads as true and Cero as false. Mal is not a number, so it gives its default of
    // true.
    EXPECT_TRUE(ini.boolValue("S", "Dec", false));
    EXPECT_FALSE(ini.boolValue("S", "Cero", true));
    EXPECT_TRUE(ini.boolValue("S", "Mal", true));
    EXPECT_EQ(ini.value("S", "Vacio", "x"), QString()) << "an empty value is present, not missing";
}

TEST(IniDocument, RewritingKeepsEveryUntouchedLineInPlace)
{
    IniDocument ini(preferences);
    // With no changes, the text comes back exactly, including the comment, blanks around '=' and
    // duplicates.
    EXPECT_EQ(ini.toText(), preferences);

    // The existing line is rewritten as 'Ancho=300' without its padding, in the first Acceso
    // Rapido section.
    ini.setValue(QStringLiteral("acceso rapido"), QStringLiteral("ANCHO"), QStringLiteral("300"));
    // A new key goes after the section's last key line, before the blank line that follows it.
    ini.setInt(QStringLiteral("Apariencia"), QStringLiteral("Tono"), 3);
    ini.setBool(QStringLiteral("Vantix"), QStringLiteral("Nueva"), true);
    // Only the first TamanoLetra=10 line is removed; the later duplicate stays.
    EXPECT_TRUE(ini.removeKey(QStringLiteral("VANTIX"), QStringLiteral("tamanoletra")));
    EXPECT_EQ(ini.toText(),
        QStringLiteral("; preferencias\r\n"
                       "[Acceso Rapido]\r\n"
                       "Ocultar Automaticamente=1\r\n"
                       "Ancho=300\r\n"
                       "\r\n"
                       "[Apariencia]\r\n"
                       "Nombre=\"  Azul  \"\r\n"
                       "Tono=3\r\n"
                       "\r\n"
                       "[Vantix]\r\n"
                       "NombreLetra=Segoe UI\r\n"
                       "tamanoletra=12\r\n"
                       "sin igual\r\n"
                       "SeparacionCampos=0\r\n"
                       "Nueva=1\r\n"
                       "[acceso rapido]\r\n"
                       "Ancho=999\r\n"));
    EXPECT_EQ(ini.value("Vantix", "TamanoLetra"), QStringLiteral("12")) << "the later duplicate now answers";
}

TEST(IniDocument, WritesNewSectionsAtTheEndInTheOrderGiven)
{
    IniDocument ini;
    // An empty document writes nothing.
    EXPECT_EQ(ini.toText(), QString());
    ini.setValue(
        QStringLiteral("Acceso Rapido"), QStringLiteral("Ocultar Automaticamente"), QStringLiteral("0"));
    ini.setInt(QStringLiteral("Acceso Rapido"), QStringLiteral("Ancho"), 200);
    ini.setValue(QStringLiteral("Apariencia"), QStringLiteral("Nombre"), QStringLiteral("Azul"));
    ini.setValue(QStringLiteral("Vantix"), QStringLiteral("NombreLetra"), QStringLiteral("Arial"));
    EXPECT_EQ(ini.toText(),
        QStringLiteral("[Acceso Rapido]\r\nOcultar Automaticamente=0\r\nAncho=200\r\n"
                       "[Apariencia]\r\nNombre=Azul\r\n[Vantix]\r\nNombreLetra=Arial\r\n"));
    EXPECT_EQ(IniDocument(ini.toText()).value("acceso rapido", "ancho"), QStringLiteral("200"));
}

TEST(IniDocument, KeepsTheLineEndItWasReadWith)
{
    const struct {
        const char* name;
        QString text;
        QString rewritten;
    } cases[] = {
        { "LF", "[A]\nx=1", "[A]\nx=1\ny=2\n" },
        { "CR", "[A]\rx=1\r", "[A]\rx=1\ry=2\r" },
        { "CR LF with BOM", QStringLiteral("\uFEFF[A]\r\nx=1\r\n"), "[A]\r\nx=1\r\ny=2\r\n" },
    };
    for (const auto& c : cases) {
        IniDocument ini(c.text);
        // Lookup ignores case in both section and key.
        EXPECT_EQ(ini.value("a", "X"), QStringLiteral("1")) << c.name;
        ini.setValue("A", "y", "2");
        EXPECT_EQ(ini.toText(), c.rewritten) << c.name;
    }
}

TEST(IniDocument, AFirstLineStartingWithU_FEFFSurvivesWritingAndReadingAgain)
{
    // The first BOM is the file's; the second belongs to the line.
    const IniDocument ini(QStringLiteral("\uFEFF\uFEFF]\nx=1\n"));
    // Written with both marks, so reading again strips only the first and the line keeps its own.
    const QString written = ini.toText();
    EXPECT_EQ(written, QStringLiteral("\uFEFF\uFEFF]\nx=1\n"));
    EXPECT_EQ(IniDocument(written).toText(), written);
}

TEST(IniDocument, CarriesAFormLayoutBesideTheLayoutSections)
{
    // The layout engine's own sections come first; the component list is written last with
    // "Items" after its entries, and read back by number.
    IniDocument ini(QStringLiteral("[Layout]\r\nItemCount=2\r\n[ItemEdit1]\r\nWidth=120\r\n"));
    const QString list = QStringLiteral("Lista de Componentes");
    const struct {
        const char* kind;
        const char* name;
        const char* field;
        const char* caption;
        int width;
        int height;
        int dataSet;
        int mandatory;
    } entries[] = {
        { "campo", "Edit1", "Nombre", "", 120, 21, 0, 1 },
        { "boton", "Boton1", "", "Grabar = sí; [ok]", 75, 25, 0, 0 },
    };
    // Keys are numbered from 1, and Items is set after all entries, so it becomes the section's
    // last key.
    int i = 0;
    for (const auto& e : entries) {
        ++i;
        ini.setValue(list, QStringLiteral("TipoComponente%1").arg(i), e.kind);
        ini.setValue(list, QStringLiteral("NombreComponente%1").arg(i), e.name);
        ini.setValue(list, QStringLiteral("NombreCampo%1").arg(i), e.field);
        ini.setValue(list, QStringLiteral("TextoBoton%1").arg(i), e.caption);
        ini.setInt(list, QStringLiteral("AnchoComponente%1").arg(i), e.width);
        ini.setInt(list, QStringLiteral("AltoComponente%1").arg(i), e.height);
        ini.setInt(list, QStringLiteral("IdConjuntoDeDatos%1").arg(i), e.dataSet);
        ini.setInt(list, QStringLiteral("ObligatorioCampo%1").arg(i), e.mandatory);
    }
    ini.setInt(list, QStringLiteral("Items"), i);

    const IniDocument back(ini.toText());
    EXPECT_EQ(back.sections(), QStringList({ "Layout", "ItemEdit1", "Lista de Componentes" }));
    EXPECT_EQ(back.keys(list).first(), QStringLiteral("TipoComponente1"));
    EXPECT_EQ(back.keys(list).last(), QStringLiteral("Items"));
    EXPECT_EQ(back.intValue(list, "Items", 0), 2);
    // Only the first '=' splits a line, so '=', ';' and brackets in a value survive a round trip.
    EXPECT_EQ(back.value(list, "TextoBoton2"), QStringLiteral("Grabar = sí; [ok]"));
    // An empty value reads back as empty, not as the default.
    EXPECT_EQ(back.value(list, "NombreCampo2", "x"), QString());
    EXPECT_EQ(back.intValue(list, "ObligatorioCampo1", 0), 1);
    EXPECT_EQ(back.intValue("ItemEdit1", "Width", 0), 120);
}

TEST(IniDocument, RemovesSectionsAndRefusesTextThatWouldBreakTheLayout)
{
    // [A] and [a] share a name, so removing A drops both with their keys.
    IniDocument ini(QStringLiteral("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n"));
    EXPECT_TRUE(ini.removeSection(QStringLiteral("A")));
    EXPECT_EQ(ini.toText(), QStringLiteral("[B]\ny=2\n"));
    // Returns false when nothing matches.
    EXPECT_FALSE(ini.removeSection(QStringLiteral("A")));
    EXPECT_FALSE(ini.removeKey(QStringLiteral("B"), QStringLiteral("x")));

    // A line break in a value, '=' in a key, a key of only blanks, and ']' in a section name each
    // throw, and the text stays as it was.
    EXPECT_THROW(ini.setValue("B", "v", "dos\nlineas"), CorvelError);
    EXPECT_THROW(ini.setValue("B", "a=b", "1"), CorvelError);
    EXPECT_THROW(ini.setValue("B", " ", "1"), CorvelError);
    EXPECT_THROW(ini.setValue("B]", "k", "1"), CorvelError);
    EXPECT_EQ(ini.toText(), QStringLiteral("[B]\ny=2\n"));
}

TEST(IniDocument, WholeSectionsInOnePass)
{
    // [UNO] repeats Uno and K repeats k, so the first of each answers. The value ' "a" ' is
    // trimmed and loses its quotes.
    IniDocument ini(
        QStringLiteral("; head\n[Uno]\nk=1\nK=dup\n; note\n[Dos]\nx= \"a\" \n[UNO]\nk=later\nz=9\n[Tres]\n"));
    const auto all = ini.allEntries();
    ASSERT_EQ(all.size(), std::size_t(3)) << "a later section of a seen name adds nothing";
    EXPECT_EQ(all[0].name, QStringLiteral("Uno"));
    EXPECT_EQ(all[0].entries, (std::vector<std::pair<QString, QString>> { { "k", "1" } }));
    EXPECT_EQ(all[1].entries, (std::vector<std::pair<QString, QString>> { { "x", "a" } }));
    // [Tres] has no keys but is still listed.
    EXPECT_TRUE(all[2].entries.empty());

    // The predicate matches both Uno spellings, so it returns 2. The '; note' line inside the
    // first Uno is removed with it, while '; head' before any section stays.
    EXPECT_EQ(ini.removeSectionsIf(
                  [](const QString& name) { return name.compare("uno", Qt::CaseInsensitive) == 0; }),
        2);
    EXPECT_EQ(ini.toText(), QStringLiteral("; head\n[Dos]\nx= \"a\" \n[Tres]\n"));
}
