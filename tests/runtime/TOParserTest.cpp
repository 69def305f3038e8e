/*
 * Checks TOParser, which reads a line of name=value items cut at a separator (a semicolon unless
 * set otherwise) into a TOStringList, optionally sorted ignoring case, then looks items up,
 * replaces them and writes them back. When reading, a backslash escapes the separator; when
 * writing, one is put before each separator inside an item, and every written item ends with the
 * separator. setSorted and setSeparator take effect on the next setText. Every FieldByName call
 * returns the same TOParserField, so a caller must copy the value before the next lookup. Field
 * conversions are checked under every test locale.
 */
#include "runtime/TOParser.h"

#include "LocaleScope.h"
#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using corvel::TOParser;
using corvel::TOParserField;
using corvel::TOStringList;

namespace {

QStringList itemsOf(const TOParser& p)
{
    return p.StringList().items();
}

struct SplitCase {
    const char* name;
    QChar separator;
    QString line;
    QStringList items;
};

} // namespace

TEST(TOParserReading, CutsAtUnescapedSeparatorsAndKeepsEmptyItems)
{
    const QChar backslash = QLatin1Char('\\');
    // Reading rules from these cases: a separator at the very end adds no item, but one at the
    // start, or two in a row, add empty items. A backslash right before the separator keeps the
    // separator in the item and is itself dropped, even after another backslash. A backslash
    // before anything else stays. When the backslash is the separator, two in a row make an empty
    // item.
    const SplitCase cases[] = {
        { "empty inner item", ';', "a=1;;b=2", { "a=1", "", "b=2" } },
        { "leading separator", ';', ";a=1", { "", "a=1" } },
        { "final separator adds nothing", ';', "a=1;", { "a=1" } },
        { "empty line", ';', "", {} },
        { "only a separator", ';', ";", { "" } },
        { "escaped separator", ';', "Mensaje=uno\\;dos;Id=4", { "Mensaje=uno;dos", "Id=4" } },
        { "escaped final separator", ';', "a=1\\;", { "a=1;" } },
        { "other separator", '|', "a|b\\|c|", { "a", "b|c" } },
        { "backslash before the separator is not doubled", ';', "a\\\\;b", { "a\\;b" } },
        { "escape of another separator stays", '|', "a\\;b|c", { "a\\;b", "c" } },
        { "backslash as separator", backslash, "A\\B\\C", { "A", "B", "C" } },
        { "separator first in the rest counts", backslash, "A\\\\B", { "A", "", "B" } },
        { "carriage return as separator", QLatin1Char('\r'), "l1\rl2\r", { "l1", "l2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The static Split and a parser reading with the same separator must agree, and
        // ParametersLine gives back the line exactly as read, with or without a final separator.
        EXPECT_EQ(TOParser::Split(c.line, c.separator), c.items);
        TOParser p;
        p.setSeparator(c.separator);
        p.setSorted(false);
        p.setText(c.line);
        EXPECT_EQ(itemsOf(p), c.items);
        EXPECT_EQ(p.ParametersLine(), c.line);
    }
}

TEST(TOParserWriting, EscapesSeparatorsAndEndsEveryItem)
{
    // Join puts the separator after every item, the last one included, and an empty list gives an
    // empty line.
    EXPECT_EQ(TOParser::Join({ "a=1", "b=2" }), "a=1;b=2;");
    EXPECT_EQ(TOParser::Join({ "a=1", "", "b" }), "a=1;;b;");
    EXPECT_EQ(TOParser::Join({ "Mensaje=uno;dos" }), "Mensaje=uno\\;dos;");
    // Only the chosen separator is escaped, so the semicolon in x;y stays bare when the separator
    // is |.
    EXPECT_EQ(TOParser::Join({ "b|c", "x;y" }, QLatin1Char('|')), "b\\|c|x;y|");
    EXPECT_EQ(TOParser::Join({}), "");

    TOParser unsorted(QStringLiteral("z=1;Mensaje=uno\\;dos;a=2"), false);
    // Text rebuilds the line from the items, so input without a final separator gains one.
    EXPECT_EQ(unsorted.Text(), "z=1;Mensaje=uno\\;dos;a=2;");
}

TEST(TOParserWriting, ValueEndingInBackslashSwallowsTheNextItemOnTheWayBack)
{
    // The format has no escape for a backslash: this is what the peers read, so it stays.
    const QString line = TOParser::Join({ "Ruta=C:\\temp\\", "Id=4" });
    // Join writes the trailing backslash bare, so on reading it escapes the separator after it and
    // the two items merge into one.
    EXPECT_EQ(line, "Ruta=C:\\temp\\;Id=4;");
    EXPECT_EQ(TOParser::Split(line), QStringList { "Ruta=C:\\temp;Id=4" });
}

TEST(TOParserSorting, SortsWholeItemsIgnoringCase)
{
    // Sorting is on by default, it compares whole items, and lookup ignores the case of the name.
    TOParser p(QStringLiteral("accion=MostrarObjeto;TipoObjeto=1;CodigoNavegacion=5"));
    EXPECT_TRUE(p.StringList().Sorted());
    EXPECT_EQ(p.Text(), "accion=MostrarObjeto;CodigoNavegacion=5;TipoObjeto=1;");
    EXPECT_EQ(p.FieldByName(QStringLiteral("ACCION")).AsString(), "MostrarObjeto");

    // The escaped semicolon stays inside one item, comes back as a plain semicolon in the value,
    // and is escaped again when written.
    TOParser escaped(QStringLiteral("Mensaje=uno\\;dos;Id=4"));
    EXPECT_EQ(escaped.StringList().count(), 2);
    EXPECT_EQ(escaped.FieldByName(QStringLiteral("Mensaje")).AsString(), "uno;dos");
    EXPECT_EQ(escaped.Text(), "Id=4;Mensaje=uno\\;dos;");

    // Spanish collation, accents kept: ñ after n, before o.
    TOParser spanish(QStringLiteral("oso=3;ñandu=1;Nube=2"));
    EXPECT_EQ(spanish.Text(), "Nube=2;ñandu=1;oso=3;");
}

TEST(TOParserSorting, SortedFlagAppliesToTheNextLineRead)
{
    TOParser p;
    // A default parser is sorted.
    p.setText(QStringLiteral("b=1;a=2"));
    EXPECT_EQ(p.Text(), "a=2;b=1;");
    p.setSorted(false);
    p.setText(QStringLiteral("d=1;c=2"));
    EXPECT_FALSE(p.StringList().Sorted());
    EXPECT_EQ(p.Text(), "d=1;c=2;");
    // Lookups also work on the unsorted list.
    EXPECT_EQ(p.FieldByName(QStringLiteral("c")).AsString(), "2");

    // Adding to a sorted list leaves the sorted state; lookups still find every item.
    TOParser q(QStringLiteral("b=1;a=2"));
    // Add appends 0=x at the end even though it sorts before a=2, and the flag is cleared to
    // match.
    q.StringList().Add(QStringLiteral("0=x"));
    EXPECT_FALSE(q.StringList().Sorted());
    EXPECT_EQ(q.Text(), "a=2;b=1;0=x;");
    EXPECT_EQ(q.FieldByName(QStringLiteral("0")).AsString(), "x");
}

TEST(TOParserLookup, SortedAndUnsortedAnswerTheSame)
{
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    // Names match whole, up to the first '=', ignoring case but not accents, and spaces count as
    // part of both name and value. A missing name, an item without '=', or an empty value all give
    // an empty string. The value keeps any later '=', and among duplicates the first wins. A \;
    // still in an item after reading becomes ; in the value.
    const Case cases[] = {
        { "accion=X;TipoObjeto=1", "ACCION", "X" },
        { "Pagina=a=b", "Pagina", "a=b" },
        { "Id_tabla=3;Id=5;IdRegistro=9;id2=7", "Id", "5" },
        { "Id_tabla=3;Id=5;IdRegistro=9;id2=7", "idregistro", "9" },
        { "Id_tabla=3;Id=5;IdRegistro=9;id2=7", "ID2", "7" },
        { "Id_tabla=3;Id=5;IdRegistro=9;id2=7", "Id_Tabla", "3" },
        { "Id_tabla=3;Id=5", "I", "" },
        { " Id = 5 ", "Id", "" },
        { " Id = 5 ", " Id ", " 5 " },
        { "a=1", "missing", "" },
        { "a=;b=2", "a", "" },
        { "abc;d=1", "abc", "" },
        { "x=1;x=2", "x", "1" },
        { "camión=1;camion=2", "CAMIÓN", "1" },
        { "camión=1;camion=2", "camion", "2" },
        { "k=a\\\\;b", "k", "a;b" },
        { "", "a", "" },
    };
    for (const auto& c : cases) {
        // Every case runs both sorted and unsorted, and lookup must give the same answer in both
        // states.
        for (bool sorted : { true, false }) {
            SCOPED_TRACE(std::string(c.line) + " / " + c.name + (sorted ? " sorted" : " unsorted"));
            TOParser p(QString::fromUtf8(c.line), sorted);
            EXPECT_EQ(p.FieldByName(QString::fromUtf8(c.name)).AsString(), QString::fromUtf8(c.value));
        }
    }
}

TEST(TOParserLookup, DuplicateNamesInSortedStateAnswerTheFirstInSortedOrder)
{
    // Sorted by whole text, "x=1" comes before "x=2" whatever the line's order.
    TOParser p(QStringLiteral("x=2;y=0;x=1"));
    // Unsorted, the line's first item, x=2, would win instead.
    EXPECT_EQ(p.FieldByName(QStringLiteral("x")).AsString(), "1");
}

TEST(TOParserLookup, EscapedSemicolonInValueIsRestoredWhateverTheSeparator)
{
    TOParser p;
    p.setSeparator(QLatin1Char('|'));
    // With '|' as separator the line splits at |, and the \; left in the value still turns into ;
    // on lookup.
    p.setText(QStringLiteral("a=x\\;y|b=2"));
    EXPECT_EQ(p.FieldByName(QStringLiteral("a")).AsString(), "x;y");
}

TEST(TOParserLookup, EveryLookupSharesOneResultObject)
{
    TOParser p(QStringLiteral("a=1;b=2"));
    TOParserField& first = p.FieldByName(QStringLiteral("a"));
    TOParserField& second = p.FieldByName(QStringLiteral("b"));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.AsString(), "2");
}

TEST(TOParserLookup, LargeSortedLineFindsEveryItem)
{
    QStringList items;
    for (int i = 0; i < 2000; ++i)
        items << QStringLiteral("Campo%1=%2").arg(i).arg(i * 3);
    // Join's trailing separator adds no item, so the list holds exactly 2000 entries, sorted as
    // text rather than by number.
    TOParser p(TOParser::Join(items));
    for (int i = 0; i < 2000; i += 37)
        EXPECT_EQ(p.FieldByName(QStringLiteral("CAMPO%1").arg(i)).AsInteger(), i * 3) << i;
    // One past the last index is absent and gives an empty value.
    EXPECT_EQ(p.FieldByName(QStringLiteral("Campo2000")).AsString(), "");
}

TEST(TOParserReplace, SetsAppendsOrRemovesAndKeepsTheState)
{
    struct Case {
        const char* line;
        bool sorted;
        const char* name;
        const char* value;
        const char* text;
    };
    // ReplaceFieldByName replaces the first item of that name, matched ignoring case, with
    // name=value in the given spelling. An empty value removes only that first item, as x=1;x=2
    // shows. An unknown name is appended, in sorted place when the list is sorted, and an unknown
    // name with an empty value adds nothing. The value's separators are escaped on writing.
    const Case cases[] = {
        { "x=1;y=2", true, "x", "", "y=2;" },
        { "x=1", true, "y", "2", "x=1;y=2;" },
        { "b=1;a=2", true, "0", "z", "0=z;a=2;b=1;" },
        { "b=1;a=2", true, "A", "9", "A=9;b=1;" },
        { "b=1;a=2", false, "c", "3", "b=1;a=2;c=3;" },
        { "b=1;a=2", false, "B", "9", "B=9;a=2;" },
        { "b=1;a=2", false, "zz", "", "b=1;a=2;" },
        { "x=1;x=2", false, "x", "", "x=2;" },
        { "m=1", false, "m", "uno;dos", "m=uno\\;dos;" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + c.name + "=" + c.value);
        TOParser p(QString::fromUtf8(c.line), c.sorted);
        p.ReplaceFieldByName(QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(p.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(p.StringList().Sorted(), c.sorted);
        const QString expected = QString::fromUtf8(c.value);
        // An empty value means removal, so there is nothing to look up.
        if (!expected.isEmpty()) {
            EXPECT_EQ(p.FieldByName(QString::fromUtf8(c.name)).AsString(), expected);
        }
    }
}

TEST(TOParserField, ConversionsIgnoreTheProcessLocale)
{
    for (const char* locale : corvel::test::kLocales) {
        corvel::test::LocaleScope scope(locale);
        SCOPED_TRACE(locale);
        struct IntCase {
            const char* text;
            qint64 value;
        };
        // Integers are read with surrounding spaces and a sign, and can exceed 32 bits. Any other
        // text gives 0, including a number with a thousands separator.
        for (const IntCase& c : { IntCase { " 5 ", 5 }, { "5a", 0 }, { "", 0 }, { "-12", -12 }, { "+3", 3 },
                 { "1.000", 0 }, { "9000000000", 9000000000LL } }) {
            EXPECT_EQ(TOParserField(QString::fromLatin1(c.text)).AsInteger(), c.value) << c.text;
        }
        // Floats read only a dot as the decimal point, whatever the locale, and setters write with
        // a dot as well.
        EXPECT_DOUBLE_EQ(TOParserField(QStringLiteral(" 1.5 ")).AsFloat(), 1.5);
        EXPECT_DOUBLE_EQ(TOParserField(QStringLiteral("1,5")).AsFloat(), 0.0);
        TOParserField f;
        f.setAsFloat(1234.5);
        EXPECT_EQ(f.AsString(), "1234.5");
        f.setAsInteger(-7);
        EXPECT_EQ(f.AsString(), "-7");
        // Any non-zero integer reads as true, and false is written as 0.
        EXPECT_TRUE(f.AsBoolean());
        f.setAsBoolean(false);
        EXPECT_EQ(f.AsString(), "0");
        f.setAsDateTime(corvel::WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7)));
        // Date-times are written as dd-MM-yyyy hh:mm:ss and read back to the same moment.
        EXPECT_EQ(f.AsString(), "04-03-2023 10:05:07");
        EXPECT_EQ(f.AsDateTime(), corvel::WallClock::at(QDate(2023, 3, 4), QTime(10, 5, 7)));
    }
    // Text that is not a date raises, while an empty field gives a valid date-time.
    EXPECT_THROW(TOParserField(QStringLiteral("mañana")).AsDateTime(), corvel::CorvelError);
    EXPECT_TRUE(TOParserField().AsDateTime().isValid());
}

TEST(TOParserRarelyUsed, ListsIndexesAndFiles)
{
    // The numbered fields form a small table. IndexOfField gives the first n whose Codigo n holds
    // the value, or 0 when none does, and FieldByField returns Nombre for that n. With Codigo2 and
    // Codigo3 both 20, the answer is 2.
    TOParser p(QStringLiteral(
        "Cols=a,b,,c;Items=3;Codigo1=10;Nombre1=Uno;Codigo2=20;Nombre2=Dos;Codigo3=20;Nombre3=Tres"));
    TOStringList list;
    // The value of cols, whose name is matched ignoring case, is split at commas, keeping empty
    // entries.
    p.LoadToStringList(QStringLiteral("cols"), list);
    EXPECT_EQ(list.items(), (QStringList { "a", "b", "", "c" }));
    EXPECT_EQ(p.IndexOfField(QStringLiteral("Codigo"), QStringLiteral("20")), 2);
    EXPECT_EQ(p.IndexOfField(QStringLiteral("Codigo"), QStringLiteral("99")), 0);
    EXPECT_EQ(
        p.FieldByField(QStringLiteral("Codigo"), QStringLiteral("20"), QStringLiteral("Nombre")).AsString(),
        "Dos");
    EXPECT_EQ(
        p.FieldByField(QStringLiteral("Codigo"), QStringLiteral("10"), QStringLiteral("Nombre")).AsString(),
        "Uno");
    EXPECT_EQ(
        p.FieldByField(QStringLiteral("Codigo"), QStringLiteral("99"), QStringLiteral("Nombre")).AsString(),
        "");

    TOParser tabs;
    tabs.setText(QStringLiteral("a=1\t;b=\t2"));
    // Tabs are removed from the raw line, which is the one ParametersLine returns.
    tabs.DeleteInvalidCharacters();
    EXPECT_EQ(tabs.ParametersLine(), "a=1;b=2");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ini(dir.filePath(QStringLiteral("p.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The section name is matched ignoring case and only the first such section is read, so the
    // later [datos] section with db2 is ignored. Comment and blank lines are skipped.
    ini.write("[Otra]\nx=0\n[Datos]\nServidor=db1\n; nota\n\nPuerto=1433\n[datos]\nServidor=db2\n");
    ini.close();
    TOParser fromIni;
    fromIni.setSorted(false);
    fromIni.LoadFromINIFile(ini.fileName(), QStringLiteral("DATOS"));
    EXPECT_EQ(fromIni.Text(), "Servidor=db1;Puerto=1433;");

    // A missing file leaves the list empty instead of raising.
    fromIni.LoadFromFile(ini.fileName() + QStringLiteral(".missing"));
    EXPECT_EQ(fromIni.StringList().count(), 0);
}
