/*
 * Pins down how TFrmManIdioma reads its bar-separated language table and answers lookups. The
 * static helpers lines and splitLine are tested on their own. The fixture then writes a file into
 * a temporary folder, builds a table from it, and asks ObtenerTexto for texts after setIdioma has
 * chosen the language. A lookup answers only when exactly one row has the exact language and key,
 * so absent, case-differing and duplicated entries all answer empty. The load-failure notice is
 * static state shared by every table, so the fixture resets it and routes it into warnings before
 * each test.
 */
#include "shell/TFrmManIdioma.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

class TFrmManIdiomaTest : public ::testing::Test {
protected:
    // Each test gets its own folder, so write can always use the same file name without tests
    // clashing.
    QTemporaryDir dir;
    // Collects every message the static file notice sends during one test.
    QStringList warnings;
    void SetUp() override
    {
        // The notice is shared by all tables, so each test resets it and then installs a handler
        // that captures into this fixture's list.
        TFrmManIdioma::resetFileNotice();
        TFrmManIdioma::setFileNotice([this](const QString& m) { warnings << m; });
    }
    // Clears the handler so no later test calls into this fixture's destroyed list.
    void TearDown() override { TFrmManIdioma::setFileNotice({}); }
    // Writes the bytes exactly as given, with no encoding or line-end changes, and returns the
    // path for the table constructor.
    QString write(const QByteArray& content)
    {
        const QString path = dir.filePath("idiomas.csv");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
};

} // namespace

TEST(TFrmManIdiomaLines, SplitAtTheFirstTwoBarsWithoutTrimming)
{
    struct Case {
        const char* line;
        const char* language;
        const char* id;
        const char* text;
    };
    // Only the first two bars split, so a third bar stays in the text and spaces are kept. With
    // one bar, the part before it is the language and the rest is the text. With no bar, the whole
    // line is the text.
    const Case cases[] = {
        { "English|FrmLogin.cxButton1|OK", "English", "FrmLogin.cxButton1", "OK" },
        { "English|k|a|b", "English", "k", "a|b" },
        { " English | k | t ", " English ", " k ", " t " },
        { "no bar at all", "", "", "no bar at all" },
        { "English|only one bar", "English", "", "only one bar" },
        { "", "", "", "" },
        { "||", "", "", "" },
    };
    for (const Case& c : cases) {
        const auto f = TFrmManIdioma::splitLine(QString::fromUtf8(c.line));
        EXPECT_EQ(f.language, QString::fromUtf8(c.language)) << c.line;
        EXPECT_EQ(f.componentId, QString::fromUtf8(c.id)) << c.line;
        EXPECT_EQ(f.text, QString::fromUtf8(c.text)) << c.line;
    }
}

TEST(TFrmManIdiomaLines, LineEndsAndByteOrderMark)
{
    // The byte order mark is dropped, and \r\n, \n and a lone \r each end a line. So \r\r yields
    // an empty line between b and c, and a final line end adds no trailing empty entry.
    const QStringList expected = { "h", "a", "b", "", "c" };
    EXPECT_EQ(TFrmManIdioma::lines("\xef\xbb\xbfh\r\na\nb\r\rc\r\n"), expected);
    EXPECT_EQ(TFrmManIdioma::lines("h\na"), QStringList({ "h", "a" }));
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(TFrmManIdioma::lines("").isEmpty());
}

TEST_F(TFrmManIdiomaTest, LooksUpTheOneRowOfLanguageAndKey)
{
    // The first line is a heading and never a data row. The others cover a duplicated key, a
    // leading space in the language, a line with no bars and a text holding a third bar.
    TFrmManIdioma tabla(write("English|heading|never data\r\n"
                              "Espa\xc3\xb1ol|FrmLogin.cxLabel3|Usuario\r\n"
                              "English|FrmLogin.cxLabel3|User\r\n"
                              "English|dup|one\r\n"
                              "English|dup|two\r\n"
                              " English|spaced|no\r\n"
                              "a line without bars\r\n"
                              "Portugu\xc3\xaas|FrmLogin.cxButton1|Aceitar|!\r\n"));
    EXPECT_TRUE(tabla.loadError().isEmpty());
    // Eight lines less the heading leave seven rows, the bar-less line among them.
    EXPECT_EQ(tabla.TablaIdiomas().rowCount(), 7) << "the heading is skipped";
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Matches are exact: case and leading spaces count, a duplicated key answers empty, and the
    // bar-less line is found only under an empty language and key.
    const Case cases[] = {
        { "English", "FrmLogin.cxLabel3", "User" },
        { "Español", "FrmLogin.cxLabel3", "Usuario" },
        { "Português", "FrmLogin.cxLabel3", "" },
        { "English", "frmlogin.cxlabel3", "" },
        { "english", "FrmLogin.cxLabel3", "" },
        { "English", "dup", "" },
        { "English", "spaced", "" },
        { " English", "spaced", "no" },
        { "English", "heading", "" },
        { "", "", "a line without bars" },
        { "Português", "FrmLogin.cxButton1", "Aceitar|!" },
    };
    for (const Case& c : cases) {
        tabla.setIdioma(QString::fromUtf8(c.language));
        EXPECT_EQ(tabla.ObtenerTexto(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected))
            << c.language << " / " << c.key;
    }
}

TEST_F(TFrmManIdiomaTest, ValuesAreCutToTheirColumns)
{
    // 25 and 300 characters exceed what the table keeps, 20 for the language and 255 for the text,
    // as the expectations below show.
    const QByteArray longLanguage(25, 'L');
    const QByteArray longText(300, 't');
    TFrmManIdioma tabla(write("h\n" + longLanguage + "|k|" + longText + "\n"));
    tabla.setIdioma(QString(longLanguage));
    EXPECT_EQ(tabla.ObtenerTexto("k"), "") << "the full, longer language finds nothing";
    // The stored language is the first 20 L's, so only that prefix matches, and the text comes
    // back cut to 255 characters.
    tabla.setIdioma(QString(longLanguage.left(20)));
    EXPECT_EQ(tabla.ObtenerTexto("k"), QString(longText.left(255)));
}

TEST_F(TFrmManIdiomaTest, LoadingAgainDuplicatesEveryRow)
{
    TFrmManIdioma tabla(write("h\nEnglish|k|v\n"));
    tabla.setIdioma("English");
    EXPECT_EQ(tabla.ObtenerTexto("k"), "v");
    // Loading again appends the file's rows to those already held, so k now has two rows under
    // English and the lookup answers empty.
    tabla.CargarIdiomas();
    EXPECT_EQ(tabla.ObtenerTexto("k"), "");
}

TEST_F(TFrmManIdiomaTest, AHeadingOnlyOrMissingFileAnswersNothing)
{
    // A file with only the heading loads without any notice and leaves nothing to find, even for
    // an empty language and key.
    TFrmManIdioma onlyHeading(write("Idioma|Id_componente|Texto\r\n"));
    onlyHeading.setIdioma("");
    EXPECT_EQ(onlyHeading.ObtenerTexto(""), "");
    EXPECT_TRUE(warnings.isEmpty());

    const QString missing = dir.filePath("no/idiomas.csv");
    // Both tables fail on the same missing file and each keeps its own loadError, but the shared
    // notice fires only once.
    TFrmManIdioma first(missing);
    TFrmManIdioma second(missing);
    EXPECT_EQ(first.ObtenerTexto("FrmLogin.cxButton1"), "");
    EXPECT_FALSE(second.loadError().isEmpty());
    ASSERT_EQ(warnings.size(), 1) << "reported once per process, not at every pass";
    // The notice names the missing path.
    EXPECT_TRUE(warnings.first().contains(missing));
}
