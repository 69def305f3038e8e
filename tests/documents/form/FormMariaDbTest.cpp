/*
 * Runs the form controller against a scratch MariaDB database instead of the fixture's default
 * one. It checks three things: that a customer form loads its record, that the related sales grid
 * is fed by a data set whose statement splices in a field value, and that a sale form shows its
 * referenced customer's description. Each controller reads the record to show from
 * PControl.Variables when its form id is set, so the variables are assigned before every
 * setActualId.
 */
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "platform/data/MemTable.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"
#include "support/TestEnvironment.h"

namespace corvel::test {
namespace {

// The record, its reference and its related grid on the private MariaDB server.
class FormMariaDbTest : public FormFixture {
protected:
    // Replaces the fixture's connection, so every table created through tabla() and every data-set
    // statement using <Prefijo_tablas> runs on the MariaDB server.
    QString dataParameters() override
    {
        return scratchMariaDbParameters(QStringLiteral("form"), QStringLiteral("mn_"));
    }
};

TEST_F(FormMariaDbTest, LoadsTheRecordItsReferenceAndItsRelatedGrid)
{
    REQUIRE_MARIADB();
    tabla(10, QStringLiteral("cliente"), customerDefinition());
    tabla(11, QStringLiteral("venta"), saleDefinition());
    // The statement quotes '@Nombre', so the customer's own name, apostrophe included, is
    // substituted into the SQL text. The expected single grid row depends on that substitution
    // coming through intact.
    dataSet(40, QStringLiteral("Por nombre"),
        QStringLiteral("select v.Id, v.Monto from <Prefijo_tablas>venta v join <Prefijo_tablas>cliente c on "
                       "c.Id = v.Id_cliente where c.Nombre = '@Nombre' order by v.Id"));
    formulario(1, QStringLiteral("Clientes"), 10,
        componentList({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Codigo" },
            { "conjunto-datos", "ConjuntoDatos1", "", "", "40" } }));
    formulario(2, QStringLiteral("Ventas"), 11, componentList({ { "campo", "Campo1", "Id_cliente" } }));

    PControl.Variables = QStringLiteral("IdRegistro=2");
    FormController customer;
    customer.setTabla(QStringLiteral("formulario"));
    customer.setActualId(1);
    // 2 is the record type of an existing record; the last block shows that a missing record gives
    // 1.
    EXPECT_EQ(customer.RecordType(), 2);
    EXPECT_TRUE(customer.buildErrors().isEmpty())
        << customer.buildErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(customer.ConjuntoDeDatos()->fieldByName(QStringLiteral("Nombre")).asString(),
        QStringLiteral("O'Hara"));
    // A code stored as text reaches the integer field.
    EXPECT_EQ(customer.ConjuntoDeDatos()->fieldByName(QStringLiteral("Codigo")).asInteger(), 7);
    TvxQuery* grid = customer.query(customer.control(QStringLiteral("ConjuntoDatos1"))->query);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->RecordCount(), 1);
    EXPECT_EQ(grid->FieldByName(QStringLiteral("Monto")).asFloat(), 7.0);

    PControl.Variables = QStringLiteral("IdRegistro=1");
    FormController sale;
    sale.setTabla(QStringLiteral("formulario"));
    sale.setActualId(2);
    EXPECT_EQ(sale.control(QStringLiteral("Campo1"))->description, QStringLiteral("Ana Norte"));

    // No record 77 exists, so the controller falls back to a new record: RecordType 1 and
    // IdRegistro reset to 0.
    PControl.Variables = QStringLiteral("IdRegistro=77");
    FormController lost;
    lost.setTabla(QStringLiteral("formulario"));
    lost.setActualId(2);
    EXPECT_EQ(lost.RecordType(), 1);
    EXPECT_EQ(lost.IdRegistro(), 0);
}

} // namespace
} // namespace corvel::test
