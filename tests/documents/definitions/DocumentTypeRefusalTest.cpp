// Every reader of outside XML refuses a document that declares a document type, whose entities
// would otherwise turn a small text into gigabytes, and still reads the same document without
// one.
#include "documents/cube/CubeLayoutXml.h"
#include "documents/customer/CrmService.h"
#include "documents/dataset/StoredGridLayout.h"
#include "documents/definitions/CubeDefinitionReader.h"
#include "documents/definitions/FieldReferenceDetail.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/editors/CubeEditor.h"
#include "documents/editors/DataSourceParameters.h"
#include "platform/core/CorvelError.h"
#include "runtime/TvxQuery.h"

#include <functional>
#include <gtest/gtest.h>

namespace corvel::test {
namespace {

// Each refusing reader's output is checked to contain this text, so a reader may wrap it in a
// longer message.
const QString kRefused
    = QStringLiteral("XML: el documento declara un tipo de documento (DOCTYPE), que no se admite");

// The value read, or the message of the error raised.
using Reader = std::function<QString(const QString& text)>;

// Returns the read value, or the message of a `CorvelError`. Exceptions of any other type still
// propagate.
QString raised(const std::function<QString()>& read)
{
    try {
        return read();
    } catch (const CorvelError& e) {
        return e.message();
    }
}

// The value, repeated to 4,000 characters, as an entity referenced 250 times where the value
// goes: a million characters from an 8 KB text.
QString withDocumentType(const QString& body, const QString& value)
{
    // Takes the root element name from between the first '<' and the first '>'. For
    // "<TABLA><NOMBRE>%1…", that gives "TABLA", so the body must open with a root tag that has no
    // attributes.
    const QString root = body.mid(1, body.indexOf(QLatin1Char('>')) - 1);
    const QString unit = value + QLatin1Char(';');
    // Example: "Clientes;" is 9 characters, repeated 4000/9 = 444 times, which is 3,996
    // characters. The 250 references to that entity would expand to about 999,000 characters.
    return QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE %1 [<!ENTITY e \"%2\">]>")
               .arg(root, unit.repeated(4000 / unit.size()))
        + body.arg(QStringLiteral("&e;").repeated(250));
}

TEST(DocumentTypeRefusal, EveryReaderRefusesADocumentType)
{
    struct Case {
        const char* name;
        QString body; // %1 is where the value goes
        QString value;
        Reader read;
        // A null text means the reader must raise the refusal. An empty but non-null text, as the
        // data layer uses, means the reader quietly gives that text back instead.
        QString unread; // null: the reader raises; else what it gives for a text it ignores
    };
    const Case cases[] = {
        { "table definition", "<TABLA><NOMBRE>%1</NOMBRE></TABLA>", "Clientes",
            [](const QString& t) { return raised([&] { return TableDefinitionReader::read(t).name; }); },
            {} },
        { "field reference, dialog", "<REFERENCIA><TIPO>1</TIPO><TABLA>%1</TABLA></REFERENCIA>", "Clientes",
            [](const QString& t) {
                return raised([&] { return FieldReferenceDetail::read(t, 2).tables.value(0); });
            },
            {} },
        { "field reference, editor", "<REFERENCIA><TIPO>1</TIPO><TABLA>%1</TABLA></REFERENCIA>", "Clientes",
            [](const QString& t) {
                return raised([&] { return FieldReferenceDetail::toReference(t, 1).tables.value(0); });
            },
            {} },
        { "cube definition", "<DEFINICION><DIMENSION><CAMPO>%1</CAMPO></DIMENSION></DEFINICION>", "Monto",
            [](const QString& t) {
                return raised([&] { return CubeDefinitionReader::read(t).layout.fields.value(0).fieldName; });
            },
            {} },
        { "cube layout",
            "<Configuracion><Grafico><DiagramaActivo>%1</DiagramaActivo></Grafico></Configuracion>", "Barras",
            [](const QString& t) {
                return raised([&] {
                    PivotLayout layout;
                    return CubeLayoutXml::AplicarConfiguracionUsuario(t, layout).diagram.value_or(QString());
                });
            },
            {} },
        { "cube editor",
            "<DEFINICION><DIMENSION><CAMPO>Monto</CAMPO><FORMATO>%1</FORMATO></DIMENSION></DEFINICION>",
            "#,0",
            [](const QString& t) {
                CubeEditor editor { DefinitionRow(QString(), QString()) };
                CubeEditorRow row;
                row.Campo = QStringLiteral("Monto");
                editor.rows = { row };
                editor.setDatos(t);
                // The cube editor reports problems as warnings rather than raising, so those
                // warnings are returned and must contain the refusal.
                return editor.warnings().isEmpty() ? editor.rows[0].Formato : editor.warnings().join('\n');
            },
            {} },
        { "data-source editor",
            "<Parametros_conexion><Cadena_conexion>%1</Cadena_conexion></Parametros_conexion>",
            "Database=a.db",
            [](const QString& t) {
                return raised([&] { return DataSourceParameters::CargarParametros(t).ConnectionString; });
            },
            {} },
        { "CRM answer", "<commandResult><data><newRecordId>%1</newRecordId></data></commandResult>", "1f",
            [](const QString& t) {
                // The id is read in base 16 and printed back in base 16, so the plain document
                // gives back exactly "1f".
                return raised([&] { return QString::number(CrmService::readReply(t.toUtf8()), 16); });
            },
            {} },
        { "data layer", "<Parametros_conexion><Cadena_conexion>%1</Cadena_conexion></Parametros_conexion>",
            "Database=a.db",
            [](const QString& t) {
                TvxQuery query;
                query.setParametrosConexion(t);
                return query.ConnectionString();
            },
            "" },
        { "grid layout", "<CONFIGURACION_VISTA><POSICIONES>%1</POSICIONES></CONFIGURACION_VISTA>",
            "Monto;Region",
            [](const QString& t) {
                GridState state;
                // `POSICIONES` "Monto;Region" swaps these two columns. If the layout is refused,
                // the original order "Region;Monto" is what comes back.
                state.columns = { { "Campo1", "Region", "Región", 100, true, -1 },
                    { "Campo2", "Monto", "Monto", 100, true, -1 } };
                StoredGridLayout::apply(state, t);
                return state.columns[0].fieldName + QLatin1Char(';') + state.columns[1].fieldName;
            },
            "Region;Monto" },
    };
    for (const Case& c : cases) {
        // The same body without a document type must give back the value exactly. This shows that
        // each reader reaches the spot where the value goes, so the refusal below is not a reader
        // that simply fails on this body.
        EXPECT_EQ(c.read(QStringLiteral("<?xml version=\"1.0\"?>") + c.body.arg(c.value)), c.value)
            << c.name << ": the document without a document type";
        const QString refused = c.read(withDocumentType(c.body, c.value));
        if (c.unread.isNull())
            EXPECT_TRUE(refused.contains(kRefused)) << c.name << ": " << refused.left(200).toStdString();
        else
            EXPECT_EQ(refused, c.unread) << c.name;
    }
}

} // namespace
} // namespace corvel::test
