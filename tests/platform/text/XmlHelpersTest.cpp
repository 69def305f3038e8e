/*
 * Tests XmlHelpers. It covers parsing text or bytes into a QDomDocument, finding elements by name
 * or by backslash path, reading their text, escaping text for content and attributes, and the
 * size, depth and DOCTYPE limits that parse enforces. On failure, parse throws a CorvelError whose
 * message starts with "XML: " and, in the cases shown, names the line; tryParse returns a null
 * document instead. Both take a Blanks choice that keeps or drops whitespace-only texts. Most
 * tests read parts of the shared tableDefinition document back.
 */
#include "platform/text/XmlHelpers.h"

#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using corvel::CorvelError;
using corvel::XmlHelpers;

namespace {

// The second CAMPO has an empty LARGO and a non-ASCII name, and the expression holds an escaped
// ampersand; the empty-text and decoding checks rely on these.
const QString tableDefinition
    = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                     "<TABLA>"
                     "  <CAMPOS>"
                     "    <CAMPO><NOMBRE>RecId</NOMBRE><TIPO>entero</TIPO></CAMPO>"
                     "    <CAMPO><NOMBRE>Razón social</NOMBRE><TIPO>texto</TIPO><LARGO></LARGO></CAMPO>"
                     "  </CAMPOS>"
                     "  <EXPRESION_DESCRIPTIVA>Nombre &amp; RUT</EXPRESION_DESCRIPTIVA>"
                     "</TABLA>");

} // namespace

TEST(XmlHelpers, FindsTheRootAndChildrenByName)
{
    const QDomDocument doc = XmlHelpers::parse(tableDefinition);
    const QDomElement root = XmlHelpers::rootElement(doc, QStringLiteral("TABLA"));
    ASSERT_FALSE(root.isNull());
    EXPECT_TRUE(XmlHelpers::rootElement(doc, QStringLiteral("Parametros_conexion")).isNull());
    // Root name matching is case-sensitive unless Qt::CaseInsensitive is passed.
    EXPECT_TRUE(XmlHelpers::rootElement(doc, QStringLiteral("tabla")).isNull());
    EXPECT_FALSE(XmlHelpers::rootElement(doc, QStringLiteral("tabla"), Qt::CaseInsensitive).isNull());

    const QDomElement fields = XmlHelpers::firstChild(root, QStringLiteral("CAMPOS"));
    // Only direct children with the given name are returned, in document order.
    const QList<QDomElement> each = XmlHelpers::children(fields, QStringLiteral("CAMPO"));
    ASSERT_EQ(each.size(), 2);
    EXPECT_EQ(XmlHelpers::childText(each[1], QStringLiteral("NOMBRE")), QStringLiteral("Razón social"));
    EXPECT_EQ(XmlHelpers::children(fields, QStringLiteral("campo"), Qt::CaseInsensitive).size(), 2);
    // A missing child yields a null element rather than an exception.
    EXPECT_TRUE(XmlHelpers::firstChild(root, QStringLiteral("NADA")).isNull());
}

TEST(XmlHelpers, EmptyTextCountsAsAbsent)
{
    const QDomDocument doc = XmlHelpers::parse(tableDefinition);
    const QDomElement secondField
        = XmlHelpers::elementAt(doc, QStringLiteral("TABLA\\CAMPOS")).lastChildElement();
    // An empty LARGO and a missing FORMATO both read as a null QString, so a caller cannot tell
    // them apart.
    EXPECT_TRUE(XmlHelpers::childText(secondField, QStringLiteral("LARGO")).isNull());
    EXPECT_TRUE(XmlHelpers::childText(secondField, QStringLiteral("FORMATO")).isNull());
    // text returns the fallback only when the element's text is empty; for TIPO it returns the
    // text itself.
    EXPECT_EQ(
        XmlHelpers::text(XmlHelpers::firstChild(secondField, QStringLiteral("LARGO")), QStringLiteral("0")),
        QStringLiteral("0"));
    EXPECT_EQ(
        XmlHelpers::text(XmlHelpers::firstChild(secondField, QStringLiteral("TIPO")), QStringLiteral("0")),
        QStringLiteral("texto"));
}

TEST(XmlHelpers, ReadPathWalksChildNamesSeparatedByBackslashes)
{
    const QDomDocument doc = XmlHelpers::parse(tableDefinition);
    const QDomElement root = doc.documentElement();
    // From the document the first path step must name the root; from the root it names a child.
    const struct {
        const QDomNode* from;
        const char* path;
        QString expected;
    } cases[] = {
        { &root, "EXPRESION_DESCRIPTIVA", "Nombre & RUT" },
        { &root, "CAMPOS\\CAMPO\\NOMBRE", "RecId" }, // the first match at every step
        { &doc, "TABLA\\CAMPOS\\CAMPO\\TIPO", "entero" },
        { &root, "\\CAMPOS\\\\CAMPO\\TIPO\\", "entero" }, // empty steps skipped
        { &root, "CAMPOS\\FALTA\\NOMBRE", "" }, { &root, "campos\\campo\\nombre", "" }, // names match exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlHelpers::readPath(*c.from, c.path), c.expected) << c.path;
    // A null start node yields an empty string.
    EXPECT_EQ(XmlHelpers::readPath(QDomElement(), QStringLiteral("A")), QString());
}

TEST(XmlHelpers, BytesAreDecodedByTheDeclaredEncoding)
{
    // The literal is split after each byte escape; otherwise a hex escape would swallow the
    // following 'a' as another hex digit.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R>Pe\xf1"
                              "alol\xe9n</R>";
    // The byte overload decodes by the declared ISO-8859-1. The second document has no declaration
    // and is read as UTF-8.
    EXPECT_EQ(XmlHelpers::parse(latin1).documentElement().text(), QStringLiteral("Peñalolén"));
    const QByteArray utf8 = "<R>Pe\xc3\xb1"
                            "alol\xc3\xa9n</R>";
    EXPECT_EQ(XmlHelpers::parse(utf8).documentElement().text(), QStringLiteral("Peñalolén"));
    // An unclosed root throws from the byte overload as well.
    EXPECT_THROW(XmlHelpers::parse(QByteArray("<R>")), CorvelError);
}

TEST(XmlHelpers, ParseReportsWhereTheTextIsNotXml)
{
    try {
        XmlHelpers::parse(QStringLiteral("<Parametros_conexion><Ruta>a</Parametros_conexion>"));
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("XML: "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("línea 1"))) << e.message().toStdString();
    }
    // tryParse gives a null document both for text that is not XML and for an empty string.
    EXPECT_TRUE(XmlHelpers::tryParse(QStringLiteral("no es xml")).isNull());
    EXPECT_TRUE(XmlHelpers::tryParse(QString()).isNull());
}

TEST(XmlHelpers, EscapedTextRoundTripsThroughTheParser)
{
    const struct {
        QString in;
        QString escaped; // element content
        QString readBack;
    } cases[] = {
        { "C:\\Datos & Copias\\<año>", "C:\\Datos &amp; Copias\\&lt;año&gt;", "C:\\Datos & Copias\\<año>" },
        { "O'Higgins \"Sur\"", "O&apos;Higgins &quot;Sur&quot;", "O'Higgins \"Sur\"" },
        { QStringLiteral("a\u0001b\tc"), "ab\tc", "ab\tc" }, // not allowed in XML 1.0
        { "línea 1\r\nlínea 2\n", "línea 1&#13;\nlínea 2\n", "línea 1\r\nlínea 2\n" },
        { QStringLiteral("😀"), QStringLiteral("😀"), QStringLiteral("😀") }, // a surrogate pair stays
        { QString(QChar(0xD800)) + "x", "x", "x" }, // a lone surrogate does not
    };
    for (const auto& c : cases) {
        // escape turns &, <, > and both quotes into entities, and drops characters XML 1.0 forbids
        // as well as lone surrogates. It writes a carriage return as &#13;, so the parser's
        // line-end handling does not turn it into a newline.
        const QString escaped = XmlHelpers::escape(c.in);
        EXPECT_EQ(escaped, c.escaped);
        // The same input also goes into an attribute through escapeAttribute, and the attribute
        // must read back exactly like the element text, tabs and line breaks included.
        const QDomDocument doc
            = XmlHelpers::parse("<R v=\"" + XmlHelpers::escapeAttribute(c.in) + "\">" + escaped + "</R>");
        EXPECT_EQ(doc.documentElement().text(), c.readBack);
        EXPECT_EQ(doc.documentElement().attribute("v"), c.readBack);
    }
}

namespace {

// Wraps inner in depth pairs of a tags; nested(2, "x") is "<a><a>x</a></a>".
QString nested(int depth, const QString& inner = QString())
{
    return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
}

} // namespace

TEST(XmlHelpers, RefusesHostileDocumentsBeforeBuildingThem)
{
    struct Case {
        const char* name;
        QString text;
        const char* message;
    };
    // This text holds kMaxSize x characters plus seven characters of tags, so it is seven over the
    // limit.
    const QString big
        = QStringLiteral("<a>") + QString(XmlHelpers::kMaxSize, QLatin1Char('x')) + QStringLiteral("</a>");
    // Each entity stays under the parser's own cap; a thousand references make 4 million
    // characters of a 4 KB text.
    const QString wideEntity = QStringLiteral("<!DOCTYPE r [<!ENTITY e \"") + QString(4000, QLatin1Char('x'))
        + QStringLiteral("\">]><r>") + QStringLiteral("&e;").repeated(1000) + QStringLiteral("</r>");
    // Each of l1 to l9 is ten references to the one before, so l9 would expand to 10^9 copies of
    // "ja", two billion characters.
    QString laughs = QStringLiteral("<!DOCTYPE r [<!ENTITY l0 \"ja\">");
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">")
                      .arg(i)
                      .arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    laughs += QStringLiteral("]><r>&l9;</r>");
    // Every DOCTYPE form gets this one message, whether it declares internal entities, parameter
    // entities, an external identifier or nothing, so no entity is ever reached.
    const char* doctype
        = "XML: el documento declara un tipo de documento (DOCTYPE), que no se admite (línea 1)";
    const Case cases[] = {
        { "100,000 nested", nested(100000), "XML: el documento anida más de 256 niveles (línea 1)" },
        { "257 nested", nested(257), "XML: el documento anida más de 256 niveles (línea 1)" },
        { "deep but not closed", QStringLiteral("<a>").repeated(300),
            "XML: el documento anida más de 256 niveles (línea 1)" },
        { "over 16 MB", big, "XML: el documento supera los 16 MB" },
        { "entity referenced a thousand times", wideEntity, doctype },
        { "nested entities", laughs, doctype },
        { "parameter entity", "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><r>&e;</r>", doctype },
        { "external document type", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", doctype },
        { "document type without entities", "<!DOCTYPE r><r/>", doctype },
        { "after the declaration",
            "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE r [<!ENTITY e \"x\">]>\n<r>&e;</r>",
            "XML: el documento declara un tipo de documento (DOCTYPE), que no se admite (línea 3)" },
    };
    // Each case is tried four ways: from text with its message checked, from UTF-8 bytes, through
    // tryParse, and with blanks kept, where the message must be the same.
    for (const Case& c : cases) {
        try {
            XmlHelpers::parse(c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_THROW(XmlHelpers::parse(c.text.toUtf8()), CorvelError) << c.name;
        EXPECT_TRUE(XmlHelpers::tryParse(c.text).isNull()) << c.name;
        try {
            XmlHelpers::parse(c.text, XmlHelpers::Blanks::Keep);
            ADD_FAILURE() << c.name << ": no error keeping blanks";
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
}

TEST(XmlHelpers, DocumentTypeLookalikesAreText)
{
    // DOCTYPE text inside a comment, a CDATA section, escaped text or an attribute is not a
    // declaration and parses normally. In the attribute case, &amp;e; reads back as the literal
    // "&e;", and no entity is looked up.
    const struct {
        const char* name;
        QString text;
        QString readBack;
    } cases[] = {
        { "in a comment", "<!-- <!DOCTYPE r [<!ENTITY e \"x\">]> --><r>a</r>", "a" },
        { "in CDATA", "<r><![CDATA[<!DOCTYPE r>]]></r>", "<!DOCTYPE r>" },
        { "escaped in text", "<r>&lt;!DOCTYPE r&gt;</r>", "<!DOCTYPE r>" },
        { "in an attribute", "<r a=\"&lt;!DOCTYPE\">&amp;e;</r>", "&e;" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlHelpers::parse(c.text).documentElement().text(), c.readBack) << c.name;
        EXPECT_EQ(XmlHelpers::parse(c.text, XmlHelpers::Blanks::Keep).documentElement().text(), c.readBack)
            << c.name;
        EXPECT_EQ(XmlHelpers::parse(c.text.toUtf8()).documentElement().text(), c.readBack) << c.name;
    }
}

TEST(XmlHelpers, ReadsDocumentsUpToTheLimits)
{
    // Exactly kMaxDepth levels still parse, while the refused cases above go deeper.
    const QDomDocument deep = XmlHelpers::parse(nested(XmlHelpers::kMaxDepth, QStringLiteral("fondo")));
    EXPECT_EQ(deep.documentElement().text(), QStringLiteral("fondo"));
    // Many siblings are not depth.
    const QString wide
        = QStringLiteral("<r>") + QStringLiteral("<a><b/></a>").repeated(100000) + QStringLiteral("</r>");
    // 100,000 siblings, each only two levels below the root, stay far under the depth limit.
    EXPECT_EQ(XmlHelpers::parse(wide).documentElement().childNodes().size(), 100000);
    // The size limit counts the whole text, declaration included.
    const QString full = QStringLiteral("<a>") + QString(XmlHelpers::kMaxSize - 7, QLatin1Char('x'))
        + QStringLiteral("</a>");
    // The tags add 3 + 4 = 7 characters, so the text is exactly kMaxSize long and is still
    // accepted.
    ASSERT_EQ(full.size(), XmlHelpers::kMaxSize);
    EXPECT_FALSE(XmlHelpers::parse(full).isNull());
}

TEST(XmlHelpers, KeepsTextsOfBlanksWhenAsked)
{
    // The text mixes blank-only elements, a blank written as character references, text with
    // surrounding spaces, CDATA, a comment and a non-ASCII letter.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
                                        "<R a=\"1 &amp; 2\">\n"
                                        "   <A> </A>\n"
                                        "   <B>\t\n</B>\n"
                                        "   <C/><D> x &lt;y&gt; </D><E><![CDATA[ <z> ]]></E><!-- nota -->\n"
                                        "   <F>&#13;&#32;</F><G>Pe\u00f1a</G>\n"
                                        "</R>\n");
    const QDomElement kept = XmlHelpers::parse(text, XmlHelpers::Blanks::Keep).documentElement();
    // The default drops only whitespace-only texts; texts with other characters keep their leading
    // and trailing spaces in both modes.
    const QDomElement dropped = XmlHelpers::parse(text).documentElement();
    const struct {
        const char* name;
        QString kept;
        QString dropped;
    } cases[] = {
        { "A", " ", "" },
        { "B", "\t\n", "" },
        { "C", "", "" },
        { "D", " x <y> ", " x <y> " },
        { "E", " <z> ", " <z> " },
        { "F", "\r ", "" }, // blanks by reference are blanks too
        { "G", QStringLiteral("Pe\u00f1a"), QStringLiteral("Pe\u00f1a") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlHelpers::childText(kept, c.name).toStdU16String(), c.kept.toStdU16String()) << c.name;
        EXPECT_EQ(XmlHelpers::childText(dropped, c.name).toStdU16String(), c.dropped.toStdU16String())
            << c.name;
    }
    EXPECT_EQ(kept.tagName(), QStringLiteral("R"));
    // With blanks kept, the attribute's &amp; is still decoded.
    EXPECT_EQ(kept.attribute(QStringLiteral("a")), QStringLiteral("1 & 2"));
    // The blank text between A and B is not an element, so B is the next element after A.
    EXPECT_EQ(kept.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("B"));

    try {
        XmlHelpers::parse(QStringLiteral("<R>\n<A> </R>"), XmlHelpers::Blanks::Keep);
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("XML: "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("línea 2"))) << e.message().toStdString();
    }
    EXPECT_TRUE(XmlHelpers::tryParse(QString(), XmlHelpers::Blanks::Keep).isNull());
    // Two root elements are refused and give a null document.
    EXPECT_TRUE(XmlHelpers::tryParse(QStringLiteral("<R/><S/>"), XmlHelpers::Blanks::Keep).isNull());
}
