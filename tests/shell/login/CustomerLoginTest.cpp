/*
 * Tests logging into a customer workspace, which reads its connection parameters from the
 * environment instead of asking the workspace service. On top of LoginFixture's central database,
 * SetUp points CORVEL_CLIENTE_PARAMETROS_CONEXION at it, adds a CRM source and links user 7 to an
 * employee. It then leaves PControl filled as an earlier user's login would. The tests check which
 * PControl fields an attempt overwrites, the session row it writes, and how customerParameters
 * builds its document from separate variables.
 */
#include "LoginFixture.h"

#include <QDomDocument>

using namespace corvel;
using namespace corvel::test;

namespace {

// Sets an environment override of the configuration for one test.
struct EnvScope {
    QByteArray name;
    // The destructor unsets the variable rather than restoring any earlier value.
    EnvScope(const char* n, const QString& value)
        : name(n)
    {
        qputenv(n, value.toUtf8());
    }
    ~EnvScope() { qunsetenv(name.constData()); }
};

struct CustomerLogin : LoginFixture {
    std::unique_ptr<EnvScope> fixed;

    void SetUp() override
    {
        // The base SetUp must run first, because it creates the tables and the service these
        // inserts rely on.
        LoginFixture::SetUp();
        fixed = std::make_unique<EnvScope>("CORVEL_CLIENTE_PARAMETROS_CONEXION", centralParameters());
        // Single quotes are doubled so the parameters document can sit inside an SQL string
        // literal.
        const QString doc = centralParameters().replace('\'', "''");
        sqlite(central(),
            QStringLiteral("insert into origen_dato values (3, 'CRM', '%1');"
                           "insert into Employee values (55, 900);"
                           "update usuario set Id_empleado_pivotal=55 where Id=7;")
                .arg(doc));
        // What an earlier login of another user left.
        PControl.IdUsuario = 8;
        PControl.CadenaSesion = "ANTERIOR";
        PControl.NombreEspacioTrabajo = "VIEJO";
        PControl.JerarquiaPersona = "02";
    }

    QStringList sessions() const
    {
        // Reports the session's length and whether a creation date was set, not their values.
        return sqlite(central(),
            "select Version_software, Dominio_usuario, Dominio_nombre, Espacio_trabajo, Usuario, "
            "Computador_nombre,"
            " Computador_usuario, length(Sesion), Fecha_creacion is not null from sesion order by Id");
    }
};

TEST_F(CustomerLogin, AFailedAttemptWritesItsOwnSessionRowAndReadsNoEmployee)
{
    enter("quenda-chile", "Ana", "mala");

    EXPECT_TRUE(service->requests().empty()) << "the customer's workspaces never ask the service";
    EXPECT_EQ(PControl.PHPSesionCadena, "qorvemtulabi");
    EXPECT_EQ(login->Error(), "Error de usuario");
    // The workspace is stored upper-cased while the user name keeps the case it was typed in; the
    // session text is 50 characters long.
    EXPECT_EQ(sessions(), QStringList({ "1.2.3.4|cuenta|equipo|QUENDA-CHILE|Ana|equipo|cuenta|50|1" }));
    const QString sesion = sqlite(central(), "select Sesion from sesion").value(0);
    EXPECT_NE(sesion, "ANTERIOR");
    // A failed attempt leaves every PControl field from the earlier login as it was.
    EXPECT_EQ(PControl.IdUsuario, 8);
    EXPECT_EQ(PControl.CadenaSesion, "ANTERIOR");
    EXPECT_EQ(PControl.NombreEspacioTrabajo, "VIEJO");
    EXPECT_EQ(PControl.JerarquiaPersona, "02") << "the previous user's employee data are not read";
    EXPECT_EQ(PControl.PivotalIdEmpleado, 0);
}

TEST_F(CustomerLogin, ASuccessfulAttemptFillsTheEmployeeAndWritesTheSessionOfTheLogin)
{
    enter("QUENDA_CHILE_QA", "ana", "secreta");

    EXPECT_EQ(callbacks, QStringList({ "accion=CargarPermisos;" }));
    EXPECT_EQ(PControl.IdUsuario, 7);
    // 55 comes from usuario.Id_empleado_pivotal and 900 from the Employee row that SetUp added.
    EXPECT_EQ(PControl.PivotalIdEmpleado, 55);
    EXPECT_EQ(PControl.PivotalIdUsuario, 900);
    EXPECT_EQ(PControl.JerarquiaPersona, "0101");
    EXPECT_EQ(sqlite(central(), "select Espacio_trabajo, Usuario, Sesion from sesion"),
        QStringList({ "QUENDA_CHILE_QA|ana|" + PControl.CadenaSesion }));
}

TEST_F(CustomerLogin, TheFixedParametersComeFromTheConfiguration)
{
    // Dropping the whole-document override makes customerParameters build the document from the
    // separate variables below.
    fixed.reset();
    EnvScope server("CORVEL_CLIENTE_DATA_SOURCE", "sql.cliente.local");
    EnvScope base("CORVEL_CLIENTE_INITIAL_CATALOG", "crm");
    EnvScope user("CORVEL_CLIENTE_USER_ID", "lector");
    EnvScope password("CORVEL_CLIENTE_PASSWORD", "a&b<c");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(LoginController::customerParameters()));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "Parametros_conexion");
    EXPECT_EQ(root.firstChildElement("Tipo_conexion").text(), "ADO");
    EXPECT_EQ(root.firstChildElement("Tipo_base_datos").text(), "MSSQL");
    EXPECT_EQ(root.firstChildElement("Version_base_datos").text(), "2016");
    EXPECT_EQ(root.firstChildElement("Prefijo_tablas").text(), "mn_");
    // setContent succeeding and text() returning a&b<c shows the password was escaped in the XML.
    EXPECT_EQ(root.firstChildElement("Cadena_conexion").text(),
        "Provider=SQLOLEDB.1;Password=a&b<c;Persist Security Info=True;User ID=lector;Initial Catalog=crm;"
        "Data Source=sql.cliente.local");
}

} // namespace
