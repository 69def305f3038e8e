/*
 * Checks TableDefinition together with its XML writer and reader. It covers the exact ISO-8859-1
 * document the writer produces in every test locale and reading it back, lenient reading of root
 * names, element case and partial fields, and refusal of broken or deeply nested XML. It also
 * covers the older semicolon parameter list, field type names, descriptive expressions, and
 * building a MemTable record from the fields. customers() and kCustomersXml are a matched pair:
 * the writer must produce the string from the definition, and the reader the definition from the
 * string.
 */
#include "documents/definitions/FieldReferenceDetail.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/definitions/TableDefinitionWriter.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemField.h"
#include "platform/data/MemTable.h"

#include "../../runtime/LocaleScope.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// A small customer table: key, a text field, a list and a table reference, one assignment.
TableDefinition customers()
{
    TableDefinition def;
    def.name = QStringLiteral("tabla");
    def.descriptionExpression = QStringLiteral("Nombre");
    def.longDescriptionExpression = QStringLiteral("Nombre;Ciudad");
    // FieldDefinition's members in aggregate order are: name, type, length, format, description,
    // key, required and reference.
    FieldDefinition id { QStringLiteral("Id"), QStringLiteral("entero"), 0, {}, {}, true, false, {} };
    FieldDefinition name { QStringLiteral("Nombre"), QStringLiteral("texto"), 50, {},
        QStringLiteral("Razón social"), false, true, {} };
    FieldDefinition state { QStringLiteral("Estado"), QStringLiteral("entero"), 0, QStringLiteral("#,#"), {},
        false, false, {} };
    state.reference.type = FieldReference::List;
    // A negative option number is allowed and is written as -2 in VALOR_ENTERO.
    state.reference.options = { { 1, QStringLiteral("Activo") }, { -2, QStringLiteral("Dado de baja") } };
    FieldDefinition region { QStringLiteral("Id_region"), QStringLiteral("entero"), 0, {}, {}, false, false,
        {} };
    region.reference.type = FieldReference::Tabla;
    region.reference.tables = { QStringLiteral("region") };
    def.fields = { id, name, state, region };
    // The members of an assignment, in order, are source table, source field and target field.
    // They match TABLA_ORIGEN, CAMPO_ORIGEN and CAMPO_DESTINO.
    def.assignments = { { QStringLiteral("vendedor"), QStringLiteral("Id"), QStringLiteral("Id_vendedor") } };
    return def;
}

// Every element is written, with empty ones self-closed. A field with no reference still writes
// REFERENCIA with TIPO 0. CR LF follows the declaration and the closing root tag, and nothing
// separates the other elements.
const char* const kCustomersXml
    = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
      "<TABLA><NOMBRE>tabla</NOMBRE>"
      "<EXPRESION_DESCRIPTIVA>Nombre</EXPRESION_DESCRIPTIVA>"
      "<EXPRESION_DESCRIPTIVA_LARGA>Nombre;Ciudad</EXPRESION_DESCRIPTIVA_LARGA>"
      "<CAMPOS>"
      "<CAMPO><NOMBRE>Id</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO/>"
      "<DESCRIPCION/><ES_LLAVE>1</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO>"
      "<REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>"
      "<CAMPO><NOMBRE>Nombre</NOMBRE><TIPO>texto</TIPO><LARGO>50</LARGO><FORMATO/>"
      "<DESCRIPCION>Razón social</DESCRIPCION><ES_LLAVE>0</ES_LLAVE>"
      "<OBLIGATORIO>1</OBLIGATORIO><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>"
      "<CAMPO><NOMBRE>Estado</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO>"
      "<FORMATO>#,#</FORMATO><DESCRIPCION/><ES_LLAVE>0</ES_LLAVE>"
      "<OBLIGATORIO>0</OBLIGATORIO><REFERENCIA><TIPO>2</TIPO>"
      "<OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Activo</VALOR_TEXTO></OPCION>"
      "<OPCION><VALOR_ENTERO>-2</VALOR_ENTERO><VALOR_TEXTO>Dado de baja</VALOR_TEXTO>"
      "</OPCION></REFERENCIA></CAMPO>"
      "<CAMPO><NOMBRE>Id_region</NOMBRE><TIPO>entero</TIPO><LARGO>0</LARGO><FORMATO/>"
      "<DESCRIPCION/><ES_LLAVE>0</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO>"
      "<REFERENCIA><TIPO>1</TIPO><TABLA>region</TABLA></REFERENCIA></CAMPO>"
      "</CAMPOS>"
      "<ASIGNACIONES><ASIGNACION><TABLA_ORIGEN>vendedor</TABLA_ORIGEN>"
      "<CAMPO_ORIGEN>Id</CAMPO_ORIGEN><CAMPO_DESTINO>Id_vendedor</CAMPO_DESTINO>"
      "</ASIGNACION></ASIGNACIONES>"
      "</TABLA>\r\n";

TEST(TableDefinitionWriter, WritesTheStoredLayoutInAnyLocale)
{
    // The same exact text is expected under each locale, so lengths and option numbers must not
    // pick up locale formatting.
    for (const char* locale : test::kLocales) {
        test::LocaleScope scope(locale);
        EXPECT_EQ(TableDefinitionWriter::write(customers()), QString::fromUtf8(kCustomersXml)) << locale;
    }
}

TEST(TableDefinitionWriter, EmptyDefinitionKeepsEveryRootChild)
{
    // The root's children are written even when empty. The descriptive expression is trimmed. An
    // assignment without a target field is left out.
    TableDefinition def;
    def.name = QStringLiteral("conjunto_dato");
    def.descriptionExpression = QStringLiteral("  Nombre  ");
    def.assignments = { { QStringLiteral("t"), QStringLiteral("c"), QString() } }; // no destination: left out
    EXPECT_EQ(TableDefinitionWriter::write(def),
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<TABLA><NOMBRE>conjunto_dato</NOMBRE>"
            "<EXPRESION_DESCRIPTIVA>Nombre</EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA/>"
            "<CAMPOS/><ASIGNACIONES/></TABLA>\r\n"));
}

TEST(TableDefinitionReader, ReadsWhatTheWriterWrites)
{
    TableDefinition def = customers();
    // Markup characters, a CR, letters of the declared encoding and beyond it.
    def.fields[1].description = QString::fromUtf8("A & B <c> \"d\"\r\nñ € 😀");
    def.fields[2].reference.options << ReferenceOption { 7, QString::fromUtf8("Ω; 100%") };
    for (const char* locale : test::kLocales) {
        test::LocaleScope scope(locale);
        const QString text = TableDefinitionWriter::write(def);
        for (const QChar c : text)
            ASSERT_LE(c.unicode(), 0xFF) << "outside the declared encoding";
        EXPECT_EQ(TableDefinitionReader::read(text), def) << locale;
        EXPECT_EQ(TableDefinitionReader::read(QString::fromUtf8(kCustomersXml)), customers()) << locale;
    }
}

TEST(TableDefinitionReader, AnyRootNameAndLetterCaseOfElements)
{
    // Element names match whatever their letter case, and the root may have any name. Blanks
    // around LARGO are trimmed, so it reads as 12. A field whose ES_LLAVE is 1 becomes the key
    // field.
    const QString text = QStringLiteral(
        "<?xml "
        "version=\"1.0\"?><Definicion><nombre>x</nombre><Expresion_Descriptiva_Larga>A</"
        "Expresion_Descriptiva_Larga>"
        "<campos><Campo><Nombre>A</Nombre><tipo>texto</tipo><largo> 12 </largo><es_llave>1</es_llave>"
        "<referencia><tipo>1</tipo><tabla>otra</tabla></referencia></Campo></campos>"
        "<asignaciones><asignacion><tabla_origen>t</tabla_origen><campo_origen>c</campo_origen>"
        "<campo_destino>A</campo_destino></asignacion></asignaciones></Definicion>");
    const TableDefinition def = TableDefinitionReader::read(text);
    EXPECT_EQ(def.name, QStringLiteral("x"));
    EXPECT_EQ(def.longDescriptionExpression, QStringLiteral("A"));
    ASSERT_EQ(def.fields.size(), 1);
    EXPECT_EQ(def.fields[0].length, 12);
    EXPECT_EQ(def.keyField(), QStringLiteral("A"));
    EXPECT_EQ(def.fields[0].reference.tabla(), QStringLiteral("otra"));
    ASSERT_EQ(def.assignments.size(), 1);
    EXPECT_EQ(def.assignments[0].targetField, QStringLiteral("A"));
}

TEST(TableDefinitionReader, IncompleteOrOddFieldsStayWithTheirOwnCampo)
{
    const QString text
        = QStringLiteral("<TABLA><CAMPOS>"
                         "<CAMPO><NOMBRE>Uno</NOMBRE><TIPO>real</TIPO><LARGO>8</LARGO>"
                         "<FORMATO>0.00</FORMATO><ES_LLAVE>1</ES_LLAVE></CAMPO>"
                         // no NOMBRE: passed over, it must not retype "Uno"
                         "<CAMPO><TIPO>memo</TIPO><ES_LLAVE>0</ES_LLAVE></CAMPO>"
                         // children before NOMBRE still belong to this field
                         "<CAMPO><TIPO>fecha</TIPO><NOMBRE>Dos</NOMBRE><LARGO>diez</LARGO>"
                         "<ES_LLAVE>1</ES_LLAVE></CAMPO>"
                         "<CAMPO><NOMBRE>Tres</NOMBRE><TIPO>hexadecimal</TIPO>"
                         "<REFERENCIA><TIPO>dos</TIPO><OPCION><VALOR_ENTERO>x</VALOR_ENTERO></OPCION>"
                         "<OPCION><VALOR_TEXTO>solo texto</VALOR_TEXTO></OPCION></REFERENCIA></CAMPO>"
                         "<CAMPO><NOMBRE>RecId</NOMBRE><TIPO>entero</TIPO></CAMPO>"
                         "</CAMPOS><ASIGNACIONES><ASIGNACION><CAMPO_DESTINO>Dos</CAMPO_DESTINO>"
                         "</ASIGNACION></ASIGNACIONES></TABLA>");
    const TableDefinition def = TableDefinitionReader::read(text);
    ASSERT_EQ(def.fieldNames(),
        (QStringList {
            QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"), QStringLiteral("RecId") }));
    EXPECT_EQ(def.fields[0].type, QStringLiteral("real"));
    EXPECT_EQ(def.fields[0].format, QStringLiteral("0.00"));
    EXPECT_EQ(def.fields[1].type, QStringLiteral("fecha"));
    EXPECT_EQ(def.fields[1].length, 0);
    EXPECT_TRUE(def.fields[1].format.isEmpty()) << "nothing carried over from the field before";
    EXPECT_EQ(def.keyField(), QStringLiteral("Dos")) << "the last key wins";

    const FieldReference& ref = def.fields[2].reference;
    // A non-numeric TIPO in REFERENCIA reads as 0, yet the options are still kept. A missing or
    // non-numeric VALOR_ENTERO gives 0, and a missing VALOR_TEXTO gives an empty text.
    EXPECT_EQ(ref.type, 0);
    ASSERT_EQ(ref.options.size(), 2);
    EXPECT_EQ(ref.options[0], (ReferenceOption { 0, QString() }));
    EXPECT_EQ(ref.options[1], (ReferenceOption { 0, QStringLiteral("solo texto") }));

    // A form's record leaves out "RecId" and types outside the vocabulary.
    QStringList record;
    for (const FieldDefinition& f : def.recordFields())
        record << f.name;
    EXPECT_EQ(record, (QStringList { QStringLiteral("Uno"), QStringLiteral("Dos") }));
    // An ASIGNACION holding only CAMPO_DESTINO is kept, with empty source table and source field.
    EXPECT_EQ(def.assignments[0], (FieldAssignment { QString(), QString(), QStringLiteral("Dos") }));
}

TEST(TableDefinitionReader, BlankTextIsEmptyAndBrokenXmlRaises)
{
    // Blank text gives an empty definition. A leading U+FEFF and a blank line ahead of the
    // declaration are skipped. An unclosed element and text that is not XML both raise
    // CorvelError.
    EXPECT_EQ(TableDefinitionReader::read(QStringLiteral(" \r\n")), TableDefinition());
    EXPECT_EQ(TableDefinitionReader::read(
                  QChar(0xFEFF) + QStringLiteral("\r\n") + QString::fromUtf8(kCustomersXml)),
        customers());
    EXPECT_THROW(TableDefinitionReader::read(QStringLiteral("<TABLA><CAMPOS></TABLA>")), CorvelError);
    EXPECT_THROW(TableDefinitionReader::read(QStringLiteral("Nombre;Tipo")), CorvelError);
}

TEST(TableDefinitionReader, DefinitionsAndReferencesNestedTooDeepAreRefused)
{
    // Nesting depth is limited. Fifty thousand levels raise CorvelError from read, from
    // readParameters once the declaration sends it to XML, and from FieldReferenceDetail::read.
    const QString deep = QStringLiteral("<TABLA>") + QStringLiteral("<CAMPOS>").repeated(50000)
        + QStringLiteral("</CAMPOS>").repeated(50000) + QStringLiteral("</TABLA>");
    EXPECT_THROW(TableDefinitionReader::read(deep), CorvelError);
    EXPECT_THROW(
        TableDefinitionReader::readParameters(QStringLiteral("<?xml version=\"1.0\"?>") + deep), CorvelError);
    const QString reference = QStringLiteral("<REFERENCIA>") + QStringLiteral("<X>").repeated(50000)
        + QStringLiteral("</X>").repeated(50000) + QStringLiteral("</REFERENCIA>");
    EXPECT_THROW(FieldReferenceDetail::read(reference, 1), CorvelError);
}

TEST(TableDefinitionReader, ParametrosInTheOlderParameterList)
{
    // Names, types, sizes, labels, then a row; lines end with CR.
    const QString older = QStringLiteral("Fecha;Monto;Glosa;\rfecha;real;texto;\r0;0;40;\rDesde;;Detalle;\r"
                                         "2024-01-31;1.5;x;\r");
    EXPECT_FALSE(TableDefinitionReader::isXmlDocument(older));
    // Without the declaration, readParameters splits the older list. Each cell ends with a
    // semicolon, and the data row after the labels does not add fields.
    const TableDefinition def = TableDefinitionReader::readParameters(older);
    ASSERT_EQ(def.fields.size(), 3);
    EXPECT_EQ(def.fields[0],
        (FieldDefinition { QStringLiteral("Fecha"), QStringLiteral("fecha"), 0, {}, QStringLiteral("Desde"),
            false, false, {} }));
    EXPECT_EQ(def.fields[1].description, QStringLiteral("Monto")) << "a blank label is the name";
    EXPECT_EQ(def.fields[2].length, 40);
    // Empty text gives no fields rather than raising.
    EXPECT_TRUE(TableDefinitionReader::readParameters(QString()).fields.isEmpty());

    // Only the exact lower-case declaration marks the XML document.
    const QString upper = QStringLiteral("<?XML VERSION=\"1.0\"?><TABLA/>");
    EXPECT_FALSE(TableDefinitionReader::isXmlDocument(upper));
    EXPECT_TRUE(TableDefinitionReader::isXmlDocument(QString::fromUtf8(kCustomersXml)));
    // With the declaration, readParameters reads the XML just as read does.
    EXPECT_EQ(TableDefinitionReader::readParameters(QString::fromUtf8(kCustomersXml)), customers());
}

TEST(TableDefinition, LookupsByExactName)
{
    const TableDefinition def = customers();
    // campo and assignmentsFrom match names case-sensitively. caption returns the description, or
    // the field name when the description is empty.
    EXPECT_NE(def.campo(QStringLiteral("Estado")), nullptr);
    EXPECT_EQ(def.campo(QStringLiteral("estado")), nullptr);
    EXPECT_EQ(def.campo(QStringLiteral("Nombre"))->caption(), QString::fromUtf8("Razón social"));
    EXPECT_EQ(def.campo(QStringLiteral("Estado"))->caption(), QStringLiteral("Estado"));
    EXPECT_EQ(def.assignmentsFrom(QStringLiteral("vendedor")).size(), 1);
    EXPECT_TRUE(def.assignmentsFrom(QStringLiteral("Vendedor")).isEmpty());
    EXPECT_TRUE(TableDefinition().keyField().isEmpty());
}

TEST(FieldDefinition, TypeNames)
{
    struct Case {
        const char* type;
        std::optional<FieldKind> kind;
        const char* fieldType; // type of the relational field tables
    };
    // kind maps a type name to a FieldKind, and fieldType gives the type used in the relational
    // field tables. Both are case-sensitive and give nullopt or an empty text for any name outside
    // the list. texto and memo share caracter, logico is stored as entero, and the three date and
    // time kinds share fecha-hora.
    const Case cases[] = {
        { "texto", FieldKind::Text, "caracter" },
        { "memo", FieldKind::Memo, "caracter" },
        { "entero", FieldKind::Int64, "entero" },
        { "logico", FieldKind::Bool, "entero" },
        { "real", FieldKind::Double, "real" },
        { "fecha", FieldKind::Date, "fecha-hora" },
        { "hora", FieldKind::Time, "fecha-hora" },
        { "fecha-hora", FieldKind::DateTime, "fecha-hora" },
        { "blob", FieldKind::Blob, "blob" },
        { "hexadecimal", std::nullopt, "" },
        { "Texto", std::nullopt, "" },
    };
    for (const Case& c : cases) {
        FieldDefinition f;
        f.type = QLatin1String(c.type);
        EXPECT_EQ(f.kind(), c.kind) << c.type;
        EXPECT_EQ(f.fieldType(), QLatin1String(c.fieldType)) << c.type;
    }
}

TEST(TableDefinition, DescriptiveExpression)
{
    const QHash<QString, QString> values { { QStringLiteral("A"), QStringLiteral("uno") },
        { QStringLiteral("B"), QString() }, { QStringLiteral("C"), QStringLiteral("tres") } };
    const auto valueOf = [&](const QString& name) { return values.value(name); };
    struct Case {
        const char* expression;
        const char* description;
    };
    // The expression is split on semicolons and each name is trimmed. Each value is appended after
    // one blank, but no blank is added while the text is still empty. Worked through for A;B;C:
    // "uno", then a blank and the empty B give "uno ", then a blank and tres give "uno  tres". A
    // trailing semicolon adds nothing.
    const Case cases[] = {
        { "", "" },
        { "A", "uno" },
        { "A;C", "uno tres" },
        { "B;C", "tres" }, // no blank while the text is still empty
        { "A;B;C", "uno  tres" },
        { " A ; C ;", "uno tres" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableDefinition::ExpresionDescriptiva(QLatin1String(c.expression), valueOf),
            QLatin1String(c.description))
            << c.expression;
}

TEST(TableDefinition, BuildsTheFieldsOfAFormsRecord)
{
    // addFieldsTo adds only the record's fields, leaving out RecId and the type hexadecimal, and
    // returns how many it added, 4 here. The record then holds 5 fields, counting its own RecId. A
    // description of blanks counts as none, so the display label falls back to the field name.
    TableDefinition def = customers();
    def.fields << FieldDefinition { QStringLiteral("RecId"), QStringLiteral("entero"), 0, {}, {}, false,
        false, {} };
    def.fields << FieldDefinition { QStringLiteral("Foto"), QStringLiteral("hexadecimal"), 0, {}, {}, false,
        false, {} };
    def.fields[1].description = QStringLiteral("  ");
    MemTable record;
    EXPECT_EQ(def.addFieldsTo(record), 4);
    ASSERT_EQ(record.fieldCount(), 5); // with the table's own RecId
    const FieldDef& name = record.fieldDef(record.fieldIndex(QStringLiteral("Nombre")));
    EXPECT_EQ(name.kind, FieldKind::Text);
    EXPECT_EQ(name.size, 50);
    EXPECT_EQ(name.displayLabel(), QStringLiteral("Nombre"));
    EXPECT_FALSE(record.hasField(QStringLiteral("Foto")));
}

TEST(TableDefinition, DescribesTheCurrentRecordOfATable)
{
    // describe evaluates longDescriptionExpression against the record's current row, so
    // Nombre;Ciudad gives the two values joined by one blank.
    MemTable record;
    record.addField(QStringLiteral("Nombre"), FieldKind::Text, 40);
    record.addField(QStringLiteral("Ciudad"), FieldKind::Text, 40);
    record.open();
    record.append();
    record.fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Ferretería Sur"));
    record.fieldByName(QStringLiteral("Ciudad")).setAsString(QStringLiteral("Temuco"));
    record.post();
    EXPECT_EQ(customers().describe(record), QStringLiteral("Ferretería Sur Temuco"));

    // A name in the expression that the record does not have raises CorvelError rather than adding
    // an empty part.
    TableDefinition missing;
    missing.longDescriptionExpression = QStringLiteral("Nombre;Comuna");
    EXPECT_THROW(missing.describe(record), CorvelError);
}

} // namespace
