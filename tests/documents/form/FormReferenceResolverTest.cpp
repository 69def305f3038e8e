/*
 * Tests FormReferenceResolver on its own, built from a FormRecord opened on a new order, a
 * FormContext and FormQueries, with the fixture's fake pickers in place of dialogs. Table pedido
 * has one reference to the registered cliente table, one to an unregistered proveedor table and
 * one plain real field, which together cover the ways following a reference can fail. labelTable
 * answers which table a field's label opens. choose returns the record id a reference should take:
 * either the given one or a picker's row from the data set registered for the referenced table.
 */
#include "FormReferencesFixture.h"

#include "documents/form/FormContext.h"
#include "documents/form/FormQueries.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormReferenceResolver.h"
#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"

namespace corvel::test {
namespace {

// An order whose customer is a registered table and whose supplier is not, followed without
// a form controller.
class FormReferenceResolverTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        // The extra XML passed to xmlField names the referenced table for each reference field;
        // Monto has none.
        tabla(12, QStringLiteral("pedido"),
            xmlTable(QStringLiteral("pedido"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Id_cliente"), QStringLiteral("entero"), false,
                        QStringLiteral("<TIPO>1</TIPO><TABLA>cliente</TABLA>"))
                    + xmlField(QStringLiteral("Id_proveedor"), QStringLiteral("entero"), false,
                        QStringLiteral("<TIPO>1</TIPO><TABLA>proveedor</TABLA>"))
                    + xmlField(QStringLiteral("Monto"), QStringLiteral("real"))));
        formulario(4, QStringLiteral("Pedido"), 12, QString());
        PControl.Variables = QStringLiteral("IdRegistro=0");
        m_record = std::make_unique<FormRecord>();
        m_record->setTabla(QStringLiteral("formulario"));
        ASSERT_TRUE(m_record->readDefinition(4).has_value());
        m_record->open();
        m_context = std::make_unique<FormContext>(*m_record);
        m_queries = std::make_unique<FormQueries>(*m_context);
        m_references = std::make_unique<FormReferenceResolver>(*m_context, *m_queries);
        // The pickers are kept as a pointer, so a test can swap them or pass nullptr, as the last
        // test does.
        m_references->setPickers(&m_pickers);
    }

    // Returns the CorvelError message thrown by choose, or an empty string when nothing is thrown,
    // so each failure case compares a single message.
    QString error(const QString& campo, bool withPicker)
    {
        try {
            m_references->choose(campo, 1, withPicker);
        } catch (const CorvelError& e) {
            return e.message();
        }
        return QString();
    }

    Pickers m_pickers;
    std::unique_ptr<FormRecord> m_record;
    std::unique_ptr<FormContext> m_context;
    std::unique_ptr<FormQueries> m_queries;
    std::unique_ptr<FormReferenceResolver> m_references;
};

TEST_F(FormReferenceResolverTest, ALabelOpensTheTableItsExtraDataNamesElseTheFieldsReference)
{
    // Extra data holds percent-encoded entries keyed DRef_<field>, and a NombreTabla entry
    // overrides the table only for the field it is keyed to. For example,
    // "NombreTabla%3Dmi+tabla%3B" decodes to NombreTabla=mi tabla, so Id_cliente gives "mi tabla".
    // Monto stays empty because it references nothing, and an entry without NombreTabla leaves the
    // definition's "cliente".
    const struct {
        const char* data;
        const char* campo;
        const char* tabla;
    } cases[] = {
        { "", "Id_cliente", "cliente" },
        { "", "Monto", "" },
        { "DRef_Id_cliente=NombreTabla%3Dmi+tabla%3B;", "Id_cliente", "mi tabla" },
        { "DRef_Id_cliente=NombreTabla%3Dventa%3B;", "Monto", "" },
        { "DRef_Id_cliente=Otro%3Dx%3B;", "Id_cliente", "cliente" },
    };
    for (const auto& c : cases) {
        m_references->setExtraData(QString::fromLatin1(c.data));
        EXPECT_EQ(m_references->labelTable(QString::fromLatin1(c.campo)), QString::fromLatin1(c.tabla))
            << c.data << " " << c.campo;
    }
}

TEST_F(FormReferenceResolverTest, AReferenceThatCannotBeFollowedSaysWhyAndAskedForNothing)
{
    EXPECT_EQ(error(QStringLiteral("Nada"), false), QStringLiteral("El formulario no tiene el campo Nada"));
    EXPECT_EQ(error(QStringLiteral("Monto"), false),
        QStringLiteral("El campo Monto no hace referencia a una tabla"));
    EXPECT_EQ(
        error(QStringLiteral("Id_proveedor"), true), QStringLiteral("La tabla proveedor no está registrada"));
    EXPECT_EQ(error(QStringLiteral("Id_cliente"), true),
        QStringLiteral("La tabla cliente no tiene un conjunto de datos para seleccionar"));
    // None of the four failures reached a picker, so every check is made before any dialog is
    // offered.
    EXPECT_TRUE(m_pickers.calls.isEmpty());
}

TEST_F(FormReferenceResolverTest, TheChosenRecordIsTheGivenOneOrThePickersRow)
{
    // Data set 41 over table 10 becomes the customers' selection set, which is why the picker is
    // asked for "conjunto 41".
    insertRow(m_central, QStringLiteral("conjunto_dato"),
        { { "Id", 41 }, { "Nombre", QStringLiteral("Clientes") },
            { "Sentencias", QStringLiteral("select Id, Nombre from <Prefijo_tablas>cliente") },
            { "Id_origen_dato", 2 }, { "Id_tabla", 10 } });
    // Without a picker the given id is returned as is and no picker call is logged.
    EXPECT_EQ(m_references->choose(QStringLiteral("Id_cliente"), 2, false), std::optional<qint64>(2));
    EXPECT_TRUE(m_pickers.calls.isEmpty());
    m_pickers.row = 1;
    // With a picker, the picker's row replaces the given id 2. An empty optional from the picker
    // is a cancel and yields nullopt.
    EXPECT_EQ(m_references->choose(QStringLiteral("Id_cliente"), 2, true), std::optional<qint64>(1));
    m_pickers.row.reset();
    EXPECT_EQ(m_references->choose(QStringLiteral("Id_cliente"), 2, true), std::nullopt);
    EXPECT_EQ(
        m_pickers.calls, (QStringList { QStringLiteral("conjunto 41"), QStringLiteral("conjunto 41") }));
    // Without pickers every choice is a Cancel.
    m_references->setPickers(nullptr);
    EXPECT_EQ(m_references->choose(QStringLiteral("Id_cliente"), 2, true), std::nullopt);
}

} // namespace
} // namespace corvel::test
