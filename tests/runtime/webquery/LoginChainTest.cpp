// The chain the login walks: the workspace answer's connection parameters, taken as they come,
// reach the workspace's central database through the stand-in's query service.
#include "StandIn.h"

#include "platform/data/HttpClient.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/TestEnvironment.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace corvel;
using corvel::test::StandIn;
using corvel::tools::WorkspaceEntry;
using corvel::tools::WorkspaceService;

namespace {

QString parametersFromAnswer(const StandIn& standIn, const QString& workspace)
{
    HttpForm form;
    form.addField("accion", "2").addField("espacio_trabajo", workspace);
    HttpClient client;
    const QByteArray answer = client.post(standIn.url(WorkspaceService::WorkspacePath), form).body;
    const TOParser line(QString::fromUtf8(answer), false);
    PControl.PHPSesionCadena = line.Value("Sesion"); // as the login keeps it
    return QUrl::fromPercentEncoding(line.Value("ParametrosConexionMN").toUtf8());
}

QString firstName(const QString& parameters)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    q.setSQL("select Nombre from usuario order by Id");
    q.Open();
    // An empty result gives an empty QString, so a table with no users fails the comparison
    // instead of reading past the end.
    return q.Eof() ? QString() : q.FieldByName("Nombre").asString();
}

class LoginChain : public ::testing::Test {
protected:
    // Parameter lookups store the session string in PControl, so it is reset on both sides to keep
    // one test's session out of the next.
    void SetUp() override { resetPControl(); }
    void TearDown() override { resetPControl(); }
};

TEST_F(LoginChain, sqliteWorkspace)
{
    WorkspaceEntry demo;
    demo.code = "DEMO";
    // A space and an ampersand in the file name check that the name survives the encoded
    // connection parameters unchanged.
    demo.databaseName = "central & co.db";
    StandIn standIn({ demo });
    standIn.sqlite("central & co.db",
        "create table usuario(Id integer primary key, Nombre text);"
        "insert into usuario(Nombre) values ('ADMIN');");
    // The request says "demo" while the entry is coded "DEMO", so this passes only if the lookup
    // ignores case.
    EXPECT_EQ(firstName(parametersFromAnswer(standIn, "demo")), "ADMIN");
}

TEST_F(LoginChain, mariaDbWorkspaceWithAPasswordOfSeparators)
{
    REQUIRE_MARIADB();
    const auto db = corvel::test::mariaDbServer();
    const QString base = corvel::test::createScratchMariaDbDatabase("corvel_login");
    ASSERT_FALSE(base.isEmpty());
    // The user is named after the scratch base's last underscore part, so a base named
    // "corvel_login_7" gives "u7".
    const QString user = "u" + base.section('_', -1);
    // Every character between the letters is a separator, so the password only works if the chain
    // passes it through unaltered.
    const QString password = "a;b&c<d|e";

    StandIn admin;
    TvxQuery setup;
    setup.setParametrosConexion(corvel::test::httpParameters(
        QStringLiteral("MYSQL"), corvel::test::mariaDbQueryServiceText(admin.service->queryUrl(), base)));
    setup.setSQL(QStringLiteral(
        "create user '%1'@'127.0.0.1' identified by '%2'; grant all on `%3`.* to '%1'@'127.0.0.1';"
        " create table `%3`.usuario(Id int auto_increment primary key, Nombre varchar(40));"
        " insert into `%3`.usuario(Nombre) values ('ADMIN')")
                     .arg(user, password, base));
    setup.ExecSQL();

    WorkspaceEntry maria;
    maria.code = "MARIA";
    maria.databaseType = "MYSQL";
    maria.server = db.host;
    maria.port = QString::number(db.port);
    maria.usuario = user;
    maria.key = password;
    maria.databaseName = base;
    StandIn standIn({ maria });
    EXPECT_EQ(firstName(parametersFromAnswer(standIn, "MARIA")), "ADMIN");

    setup.Close();
    PControl.PHPSesionCadena = admin.session;
    setup.setSQL(QStringLiteral("drop user '%1'@'127.0.0.1'").arg(user));
    setup.ExecSQL();
}

} // namespace
