/*
 * Checks that FieldReferenceDetail turns a FieldReference into its stored detail text and back, in
 * two forms: an older form of percent-escaped key and value pairs, and an XML form. The small
 * builders below make list, table and kind-only references for the cases. Only the XML form
 * carries its own TIPO, so reading the older form depends on the kind the caller passes.
 * toReference is checked as the step where a document row's kind decides what is kept from a
 * detail. Damaged escapes, unclosed or very deep XML and inflated counts must raise CorvelError or
 * yield a bounded result.
 */
#include "documents/definitions/FieldReferenceDetail.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/definitions/TableDefinitionWriter.h"
#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Builds a reference of kind List holding the given options in order, with tables left at their
// default.
FieldReference list(QList<ReferenceOption> options)
{
    FieldReference ref;
    ref.type = FieldReference::List;
    ref.options = std::move(options);
    return ref;
}

// Builds a Tabla reference naming exactly one table, with options left empty.
FieldReference tabla(const QString& name)
{
    FieldReference ref;
    ref.type = FieldReference::Tabla;
    ref.tables = { name };
    return ref;
}

// Sets only the kind and leaves tables and options at their defaults, which is what toReference
// yields for a row that has a kind but no detail yet.
FieldReference kindOnly(int kind)
{
    FieldReference ref;
    ref.type = kind;
    return ref;
}

// Passing false to write selects the older form. An empty reference writes empty text, an empty
// list still writes its count, and an option with no number is written with the number 0. isXml
// must reject every one of these texts.
TEST(FieldReferenceDetail, OlderFormAsTheDialogWritesIt)
{
    struct Case {
        FieldReference reference;
        const char* detail;
    };
    const Case cases[] = {
        { FieldReference(), "" },
        { tabla(QStringLiteral("Clientes")), "NombreTabla%3dClientes" },
        { list({}), "Items%3d0" },
        { list({ { 1, QStringLiteral("Sí") }, { std::nullopt, QStringLiteral("a b") } }),
            "Numero1%3d1%3bTexto1%3dS%ed%3bNumero2%3d0%3bTexto2%3da+b%3bItems%3d2" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldReferenceDetail::write(c.reference, false), QLatin1String(c.detail));
        EXPECT_FALSE(FieldReferenceDetail::isXml(QLatin1String(c.detail)));
    }
}

// The reference is written and then read with the same kind, and it must come back equal even
// though its texts hold the form's own separators, a percent sign and a non-ASCII letter.
TEST(FieldReferenceDetail, OlderFormReadsBackByTheCallersKind)
{
    // Separators and escapes inside texts must come back whole.
    const FieldReference ref
        = list({ { 10, QStringLiteral("Uno; dos=tres") }, { -3, QStringLiteral("100% + ñ") } });
    const QString detail = FieldReferenceDetail::write(ref, false);
    EXPECT_EQ(FieldReferenceDetail::read(detail, FieldReference::List), ref);

    // The kind is not in the text: read as a table reference it names the table "".
    const FieldReference asTable = FieldReferenceDetail::read(detail, FieldReference::Tabla);
    EXPECT_EQ(asTable.type, FieldReference::Tabla);
    EXPECT_EQ(asTable.tables, QStringList { QString() });
    // An empty detail read as List yields an empty list of kind List, not a default reference.
    EXPECT_EQ(FieldReferenceDetail::read(QString(), FieldReference::List), list({}));
}

// The XML detail carries TIPO 1, so reading it with List as the caller's kind still yields a table
// reference. Writing with true must give back exactly this text, with no declaration and no
// whitespace between elements.
TEST(FieldReferenceDetail, XmlFormCarriesItsOwnKind)
{
    const QString detail = QStringLiteral("<REFERENCIA><TIPO>1</TIPO><TABLA>region</TABLA></REFERENCIA>");
    EXPECT_TRUE(FieldReferenceDetail::isXml(detail));
    EXPECT_EQ(FieldReferenceDetail::read(detail, FieldReference::List), tabla(QStringLiteral("region")));
    EXPECT_EQ(FieldReferenceDetail::write(tabla(QStringLiteral("region")), true), detail);

    // A blank number cell is written empty and read as 0, in both forms.
    const FieldReference blank = list({ { std::nullopt, QStringLiteral("x") } });
    const QString xml = FieldReferenceDetail::write(blank, true);
    EXPECT_EQ(xml,
        QStringLiteral(
            "<REFERENCIA><TIPO>2</TIPO><OPCION><VALOR_ENTERO/><VALOR_TEXTO>x</VALOR_TEXTO></OPCION>"
            "</REFERENCIA>"));
    const FieldReference zero = list({ { 0, QStringLiteral("x") } });
    // Reading with kind 0 still yields a list because the XML's TIPO 2 decides. The older form has
    // no TIPO, so it needs the caller's kind 2 to come back as the same list.
    EXPECT_EQ(FieldReferenceDetail::read(xml, 0), zero);
    EXPECT_EQ(FieldReferenceDetail::read(FieldReferenceDetail::write(blank, false), 2), zero);
}

// When a text holds a character the older form's code page cannot hold, write(…, false) returns
// XML instead. The caller's List kind is then irrelevant on reading, because the XML states its
// own kind.
TEST(FieldReferenceDetail, OlderFormFallsBackToXmlForTextsTheCodePageCannotHold)
{
    const FieldReference greek = list({ { 1, QString::fromUtf8("Ωmega") } });
    const QString detail = FieldReferenceDetail::write(greek, false);
    EXPECT_TRUE(FieldReferenceDetail::isXml(detail));
    EXPECT_EQ(FieldReferenceDetail::read(detail, FieldReference::List), greek);
}

// Characters that XML cannot carry are dropped when writing, so readBack holds what survives. In
// these cases that means the control characters 0x01, 0x04 and 0x1f, U+FFFF and an unpaired
// surrogate, while CR, tab, newline, blanks and a proper surrogate pair are kept. Rewriting the
// read-back value must give the same XML, so the loss happens once and only at writing.
TEST(FieldReferenceDetail, XmlFormReadsBackAsWrittenWhateverTheCharacters)
{
    const struct {
        const char* what;
        FieldReference reference;
        FieldReference readBack;
    } cases[] = {
        { "a table name of a control character alone", tabla(QStringLiteral("\x04")), tabla(QString()) },
        { "control characters inside a name",
            tabla(QStringLiteral("a\x01"
                                 "b\x1f")),
            tabla(QStringLiteral("ab")) },
        { "an option text of U+FFFF alone", list({ { 1, QString(QChar(0xFFFF)) } }),
            list({ { 1, QString() } }) },
        { "a table name of a carriage return", tabla(QStringLiteral("\r")), tabla(QStringLiteral("\r")) },
        { "an option text of blanks", list({ { 3, QStringLiteral(" \t\n ") } }),
            list({ { 3, QStringLiteral(" \t\n ") } }) },
        { "a lone surrogate beside a kept pair",
            list({ { 2, QString(QChar(0xD800)) + QStringLiteral("\U0001F600") } }),
            list({ { 2, QStringLiteral("\U0001F600") } }) },
    };
    for (const auto& c : cases) {
        const QString xml = FieldReferenceDetail::writeXml(c.reference);
        const FieldReference read = FieldReferenceDetail::read(xml, 0);
        EXPECT_EQ(read, c.readBack) << c.what;
        // For XML, toReference with the reference's own kind must agree with read, since TIPO and
        // the kind are the same here.
        EXPECT_EQ(FieldReferenceDetail::toReference(xml, c.reference.type), c.readBack) << c.what;
        EXPECT_EQ(FieldReferenceDetail::writeXml(read), xml) << c.what;
    }
}

// toReference keeps the row's kind and takes only the matching part of the detail. Kind 1 keeps
// every TABLA element, the lower-case tabla included. Kind 2 keeps the options. Kind 0 keeps
// nothing. An empty detail gives the kind alone, which for List is an empty list.
TEST(FieldReferenceDetail, DocumentReferenceTakesTheRowsKindFromEitherForm)
{
    const QString olderTable = FieldReferenceDetail::writeOlder(tabla(QStringLiteral("Región sur")));
    const QString xmlTwoTables = QStringLiteral(
        "<REFERENCIA><TIPO>2</TIPO><TABLA>a</TABLA><tabla>b</tabla><OPCION><VALOR_ENTERO>5</VALOR_ENTERO>"
        "<VALOR_TEXTO>cinco</VALOR_TEXTO></OPCION></REFERENCIA>");
    const QString olderList = FieldReferenceDetail::writeOlder(list({ { 5, QStringLiteral("cinco") } }));

    FieldReference twoTables = tabla(QStringLiteral("a"));
    twoTables.tables << QStringLiteral("b");
    struct Case {
        QString detail;
        int kind;
        FieldReference expected;
    };
    const Case cases[] = {
        { olderTable, 1, tabla(QStringLiteral("Región sur")) },
        { xmlTwoTables, 1, twoTables }, // the row's kind, every TABLA of the detail
        { xmlTwoTables, 2, list({ { 5, QStringLiteral("cinco") } }) },
        { olderList, 2, list({ { 5, QStringLiteral("cinco") } }) },
        { xmlTwoTables, 0, FieldReference() }, // kind set back to none: TIPO alone
        { QString(), 1, kindOnly(1) }, // no detail yet: TIPO alone
        { QString(), 2, list({}) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldReferenceDetail::toReference(c.detail, c.kind), c.expected)
            << qPrintable(c.detail) << c.kind;

    // Into the document and back.
    TableDefinition def;
    // The reference built from the older detail must survive the table definition writer and
    // reader unchanged, accented table name included.
    def.fields << FieldDefinition { QStringLiteral("Id_region"), QStringLiteral("entero"), 0, {}, {}, false,
        false, FieldReferenceDetail::toReference(olderTable, 1) };
    const TableDefinition back = TableDefinitionReader::read(TableDefinitionWriter::write(def));
    EXPECT_EQ(back.fields[0].reference, tabla(QStringLiteral("Región sur")));
}

TEST(FieldReferenceDetail, DamagedDetailsRaiseOrStayBounded)
{
    // A dangling percent sign and an unclosed REFERENCIA both raise, and so does a damaged detail
    // passed through toReference.
    EXPECT_THROW(FieldReferenceDetail::read(QStringLiteral("NombreTabla%3Clientes%"), 1), CorvelError);
    EXPECT_THROW(
        FieldReferenceDetail::read(QStringLiteral("<REFERENCIA><TIPO>1</REFERENCIA>"), 1), CorvelError);
    EXPECT_THROW(FieldReferenceDetail::toReference(QStringLiteral("Items%3d1%"), 2), CorvelError);

    // A count far past what the line holds makes no flood of empty options.
    const FieldReference ref
        = FieldReferenceDetail::read(QStringLiteral("Numero1%3d4%3bTexto1%3dx%3bItems%3d2000000000"), 2);
    // Items claims two billion options, but only the one option actually present on the line comes
    // back.
    ASSERT_EQ(ref.options.size(), 1);
    EXPECT_EQ(ref.options.value(0), (ReferenceOption { 4, QStringLiteral("x") }));
    // An option numbered past the count of items is still read.
    EXPECT_EQ(FieldReferenceDetail::read(QStringLiteral("Texto7%3dsiete%3bItems%3d7"), 2).options.value(6),
        (ReferenceOption { 0, QStringLiteral("siete") }));
}

} // namespace
