#include "RecordingSink.h"
#include "ServiceProgram.h"
#include "StandIn.h"

#include "platform/data/HttpClient.h"
#include "platform/data/HttpError.h"
#include "runtime/TOParser.h"
#include "runtime/webquery/ResultTextReader.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace corvel;
using corvel::test::RecordingSink;
using corvel::test::StandIn;
using corvel::test::startServiceProgram;
using corvel::tools::WorkspaceEntry;
using corvel::tools::WorkspaceService;

namespace {

HttpForm loginForm(const QString& workspace)
{
    HttpForm f;
    f.addField("accion", "2").addField("tipo_seguridad", "1").addField("espacio_trabajo", workspace);
    f.addField("usuario", "ana").addField("clave", "secreta");
    return f;
}

TEST(WorkspaceServiceStandIn, knownWorkspaceGetsConnectionParametersOfItsQueryService)
{
    WorkspaceEntry demo;
    demo.code = "DEMO";
    demo.databaseType = "SQLITE";
    demo.databaseName = "central.db";
    demo.key = "a;b";
    StandIn standIn({ demo });
    HttpClient client;

    // The login answer is a parameter line, so `TOParser` reads it by name.
    const QString answer = QString::fromUtf8(
        client.post(standIn.url(WorkspaceService::WorkspacePath), loginForm("demo")).body);
    const TOParser line(answer, false);
    EXPECT_FALSE(line.Value("Sesion").isEmpty());
    // `ParametrosConexionMN` arrives percent-encoded, and decoding it gives the XML with the
    // connection parameters.
    const QString xml = QUrl::fromPercentEncoding(line.Value("ParametrosConexionMN").toUtf8());
    EXPECT_TRUE(xml.contains("<Tipo_conexion>HTTP</Tipo_conexion>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Tipo_base_datos>SQLITE</Tipo_base_datos>"));
    EXPECT_TRUE(xml.contains("URL=" + standIn.service->queryUrl() + ";")) << xml.toStdString();
    // The key "a;b" appears as "a\;b" because ';' separates parameters inside the connection text
    // and must be escaped within a value.
    EXPECT_TRUE(xml.contains("Clave=a\\;b;Nombre_base=central.db;"));

    // The lower-case "demo" above matched DEMO, but an unknown code still gets a session, just
    // without connection parameters.
    const QString unknown = QString::fromUtf8(
        client.post(standIn.url(WorkspaceService::WorkspacePath), loginForm("OTRO")).body);
    EXPECT_TRUE(unknown.startsWith("Sesion="));
    EXPECT_FALSE(unknown.contains("ParametrosConexionMN"));

    // Both logins were recorded. The parts of the first keep the order and values that `loginForm`
    // sent.
    const auto requests = standIn.service->requests();
    ASSERT_EQ(requests.size(), 2u);
    QStringList names;
    for (const auto& p : requests[0].parts)
        names << p.name;
    EXPECT_EQ(names.join(','), "accion,tipo_seguridad,espacio_trabajo,usuario,clave");
    EXPECT_EQ(requests[0].field("clave"), "secreta");
}

TEST(WorkspaceServiceStandIn, updateServiceServesTheVersionTextAndSetupFiles)
{
    StandIn standIn;
    // Update files are served under /servicios/Corvel/ exactly as written, text or binary.
    standIn.updateFile("version_actual.html", "1.0.0.2\n");
    standIn.updateFile("Corvel_setup_1.0.0.2.exe", QByteArray("MZ\0\x01", 4));
    HttpClient client;
    EXPECT_EQ(client.get(standIn.url("/servicios/Corvel/version_actual.html")).body, "1.0.0.2\n");
    EXPECT_EQ(client.get(standIn.url("/servicios/Corvel/Corvel_setup_1.0.0.2.exe")).body,
        QByteArray("MZ\0\x01", 4));
    // An unknown file, an encoded "../" escape and a dot file each answer 404.
    for (const char* missing : { "/servicios/Corvel/Corvel_setup_9.exe", "/servicios/Corvel/..%2Fdata",
             "/servicios/Corvel/.oculto" }) {
        try {
            client.get(standIn.url(missing));
            ADD_FAILURE() << missing;
        } catch (const HttpError& e) {
            EXPECT_EQ(e.status(), 404) << missing;
        }
    }
}

TEST(WorkspaceServiceStandIn, pagesAreServedFromTheirFolderOnly)
{
    StandIn standIn;
    standIn.pageFile("ayuda.html", "<html>Ayuda</html>");
    standIn.updateFile("version_actual.html", "1.0.0.2");
    HttpClient client;
    // The query string plays no part in picking the page, and the page comes back as UTF-8 HTML.
    const HttpResponse page = client.get(standIn.url("/paginas/ayuda.html?usuario=2"));
    EXPECT_EQ(page.body, "<html>Ayuda</html>");
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    // Only the pages folder is reachable. An encoded climb into the updates folder answers 404
    // even though the file exists there.
    for (const char* missing : { "/paginas/otra.html", "/paginas/..%2Fupdates%2Fversion_actual.html" }) {
        try {
            client.get(standIn.url(missing));
            ADD_FAILURE() << missing;
        } catch (const HttpError& e) {
            EXPECT_EQ(e.status(), 404) << missing;
        }
    }
}

TEST(WorkspaceServiceStandIn, configuredErrorStatusLetsTheCallerFailOver)
{
    WorkspaceEntry demo;
    demo.code = "DEMO";
    demo.databaseName = "central.db";
    // The primary is built to answer with status 503, while the secondary serves normally.
    StandIn primary({ demo }, 503);
    StandIn secondary({ demo });
    HttpClient client;
    const QString primaryUrl = primary.url(WorkspaceService::WorkspacePath);
    try {
        client.post(primaryUrl, loginForm("DEMO"));
        FAIL() << "the primary answered";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.status(), 503);
        // The `HttpError` carries both the status and the failing URL, which is what a caller
        // needs to move on to the next server.
        EXPECT_EQ(e.url(), primaryUrl);
    }
    EXPECT_TRUE(client.post(secondary.url(WorkspaceService::WorkspacePath), loginForm("DEMO"))
                    .body.contains("ParametrosConexionMN="));
    // The refused login is still recorded by the primary.
    EXPECT_EQ(primary.service->requests().size(), 1u);

    // Setting the status to 0 turns the configured error off, and the same primary then answers
    // the login.
    primary.service->setErrorStatus(0);
    EXPECT_TRUE(client.post(primaryUrl, loginForm("DEMO")).body.contains("ParametrosConexionMN="));
}

// Posts one statement to the query service and reads the answer.
struct QueryAnswer {
    RecordingSink sink;
    // Holds the inserted key, affected rows and error number as the reader parsed them.
    ResultStatus status;
    // Holds the `CorvelError` text raised while reading the answer; it stays empty on success.
    QString error;
};

QueryAnswer query(const StandIn& standIn, const QString& sql, const QString& databaseName,
    const QString& server = {}, const QString& port = {})
{
    const auto db = corvel::test::mariaDbServer();
    HttpForm form;
    form.addField("servidor", server).addField("puerto", port);
    form.addField("usuario", server.isEmpty() ? QString() : db.user);
    form.addField("clave", server.isEmpty() ? QString() : db.password);
    form.addField("nombre_base", databaseName).addField("sentencia", sql).addField("sesion", standIn.session);
    HttpClient client;
    QueryAnswer a;
    ResultTextReader reader(a.sink);
    try {
        reader.read(client.post(standIn.service->queryUrl(), form).body);
    } catch (const CorvelError& e) {
        a.error = e.message();
    }
    a.status = reader.status();
    return a;
}

TEST(WorkspaceServiceStandIn, queryServiceAnswersFromSqliteFiles)
{
    StandIn standIn;
    standIn.sqlite("central.db",
        "create table cliente(Id integer primary key, Nombre varchar(80), Alta datetime, Dia date,"
        " Saldo real, Foto blob);"
        "insert into cliente values(1, 'Ana;María', '2023-03-04 10:30:00', '2023-03-04', 1.5, "
        "x'000a0d09ff');");
    // The schema yields one wire type per column: integer as int, varchar as string, then
    // datetime, date, real and blob. The ';' inside "Ana;María" and the blob's bytes must survive
    // the text answer.
    QueryAnswer a = query(standIn, "select * from cliente", "central.db");
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.sink.columnText(), "Id:int,Nombre:string,Alta:datetime,Dia:date,Saldo:real,Foto:blob");
    ASSERT_EQ(a.sink.rows.size(), 1u);
    EXPECT_EQ(a.sink.rows[0][1].toString(), QString::fromUtf8("Ana;María"));
    EXPECT_EQ(a.sink.rows[0][2].toDateTime(), QDateTime(QDate(2023, 3, 4), QTime(10, 30)));
    EXPECT_EQ(a.sink.rows[0][3].toDate(), QDate(2023, 3, 4));
    EXPECT_EQ(a.sink.rows[0][4].toDouble(), 1.5);
    EXPECT_EQ(a.sink.rows[0][5].toByteArray(), QByteArray("\0\n\r\t\xff", 5));

    // Row 1 already exists, so this insert reports key 2 and one affected row.
    a = query(standIn, "insert into cliente(Nombre) values('Eva')", "central.db");
    EXPECT_EQ(a.status.insertedKey, 2);
    EXPECT_EQ(a.status.affectedRows, 1);

    // An empty result still carries its column list.
    a = query(standIn, "select Nombre from cliente where Nombre like 'C:%'", "central.db");
    EXPECT_TRUE(a.sink.rows.empty());
    EXPECT_EQ(a.sink.columnText(), "Nombre:string");

    // This row is written straight into the file, and reading it back must fail with a database
    // error that names column `Nombre`.
    standIn.sqlite("central.db", "insert into cliente(Nombre) values('C:\\');");
    a = query(standIn, "select Nombre from cliente where Id = 3", "central.db");
    EXPECT_TRUE(a.error.startsWith("Error de base de datos [El valor de la columna Nombre no puede viajar"))
        << a.error.toStdString();

    // A bad column, a missing file and a name climbing out with "../" each produce an exact
    // database error text.
    for (const auto& [sql, base, message] : std::vector<std::tuple<QString, QString, QString>> {
             { "select nada from cliente", "central.db", "Error de base de datos [no such column: nada]" },
             { "select 1", "falta.db", "Error de base de datos [la base falta.db no existe]" },
             { "select 1", "../central.db",
                 "Error de base de datos [nombre de base no valido: ../central.db]" } }) {
        EXPECT_EQ(query(standIn, sql, base).error, message);
    }
}

TEST(WorkspaceServiceStandIn, queryServiceOpensEncryptedFilesWithTheKey)
{
    StandIn standIn;
    // The third argument gives the key the file is created with, and the same key must be sent as
    // `clave` to read it.
    standIn.sqlite("cache.db", "create table t(x text); insert into t values ('secreto');", "clave-1");
    HttpClient client;
    const auto run = [&](const QString& key) {
        HttpForm form;
        form.addField("clave", key)
            .addField("sesion", standIn.session)
            .addField("nombre_base", "cache.db")
            .addField("sentencia", "select x from t");
        return client.post(standIn.service->queryUrl(), form).body;
    };
    // With the right key the row comes back. With a wrong key the answer opens with a status line
    // instead of a row.
    EXPECT_TRUE(run("clave-1").endsWith("\rsecreto;\r"));
    EXPECT_TRUE(run("otra").startsWith("rc1|26;")) << run("otra").toStdString();
}

TEST(WorkspaceServiceStandIn, queryServiceRefusesServersOtherThanLoopback)
{
    StandIn standIn;
    // A server that is not loopback is refused, and its address is named in the error.
    EXPECT_EQ(query(standIn, "select 1", "x", "10.0.0.1", "3306").error,
        "Error de base de datos [servidor no admitido: 10.0.0.1]");
}

TEST(WorkspaceServiceStandIn, queryServiceAnswersFromMariaDb)
{
    REQUIRE_MARIADB();
    const auto db = corvel::test::mariaDbServer();
    const QString base = corvel::test::createScratchMariaDbDatabase("corvel_ws");
    ASSERT_FALSE(base.isEmpty());
    StandIn standIn;
    const QString port = QString::number(db.port);
    // Even the table is created through the query service. Every call passes the server's host and
    // port.
    QueryAnswer a = query(standIn,
        "create table cliente(Id int auto_increment primary key, Nombre varchar(80), Alta datetime,"
        " Dia date, Hora time, Saldo decimal(10,2), Foto blob, Nota text)",
        base, db.host, port);
    ASSERT_EQ(a.error, "");
    a = query(standIn,
        "insert into cliente(Nombre, Alta, Dia, Hora, Saldo, Foto, Nota) values ('O\\'Brien', "
        "'2023-03-04 10:30:00', '2023-03-04', '10:30:00', 12.5, x'000a0d09ff', 'l1\\nl2')",
        base, db.host, port);
    EXPECT_EQ(a.status.insertedKey, 1);
    a = query(standIn, "select * from cliente", base, db.host, port);
    ASSERT_EQ(a.error, "");
    // Time becomes datetime, decimal becomes real and text becomes string on the wire.
    EXPECT_EQ(a.sink.columnText(),
        "Id:int,Nombre:string,Alta:datetime,Dia:date,Hora:datetime,Saldo:real,Foto:blob,Nota:string");
    ASSERT_EQ(a.sink.rows.size(), 1u);
    const QVariantList& r = a.sink.rows[0];
    EXPECT_EQ(r[1].toString(), "O'Brien");
    EXPECT_EQ(r[2].toDateTime(), QDateTime(QDate(2023, 3, 4), QTime(10, 30)));
    EXPECT_EQ(r[3].toDate(), QDate(2023, 3, 4));
    // A time-only value comes back as a datetime on 1899-12-30.
    EXPECT_EQ(r[4].toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(10, 30)));
    EXPECT_EQ(r[5].toDouble(), 12.5);
    EXPECT_EQ(r[6].toByteArray(), QByteArray("\0\n\r\t\xff", 5));
    EXPECT_EQ(r[7].toString(), "l1\nl2");
    a = query(standIn, "select * from falta", base, db.host, port);
    // A missing table gives the engine's message, and its error number reaches the status.
    EXPECT_TRUE(a.error.startsWith("Error de base de datos [Table '")) << a.error.toStdString();
    EXPECT_EQ(a.status.errorNumber, 1146);
}

TEST(WorkspaceServiceStandIn, startsFromOneCommandOnAFreePort)
{
    StandIn files; // only for its folders
    files.updateFile("version_actual.html", "2.0.0.0");
    QProcess tool;
    const QString record = files.dir.filePath("requests.jsonl");
    // Starts the program with the update folder and a record file and returns its base URL, or an
    // empty string if it could not start.
    const QString base
        = startServiceProgram(tool, { "--updates", files.dir.filePath("updates"), "--record", record });
    ASSERT_FALSE(base.isEmpty()) << tool.readAllStandardError().toStdString();
    {
        HttpClient client; // closes its connection before the tool stops
        EXPECT_EQ(client.get(base + "/servicios/Corvel/version_actual.html").body, "2.0.0.0");
    }
    // After `terminate` the program must finish within 10 s with exit code 0, so the record file
    // is complete.
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(10000));
    EXPECT_EQ(tool.exitCode(), 0);
    QFile log(record);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The record holds one JSON line per request, here the single GET with no parts.
    EXPECT_EQ(log.readAll(),
        "{\"method\":\"GET\",\"parts\":[],\"path\":\"/servicios/Corvel/version_actual.html\"}\n");
}

TEST(WorkspaceServiceStandIn, endsAsAskedWhenStoppedRightAfterAnnouncingItsPort)
{
    // run.sh and the tests may stop the service as soon as they read its port.
    for (int i = 0; i < 5; ++i) {
        // Each of the five rounds stops the program right after its port is known, and each round
        // must end normally with code 0.
        QProcess tool;
        ASSERT_FALSE(startServiceProgram(tool, {}).isEmpty()) << tool.readAllStandardError().toStdString();
        tool.terminate();
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << "start " << i;
        EXPECT_EQ(tool.exitCode(), 0) << "start " << i;
    }
}

TEST(WorkspaceServiceStandIn, refusesBodiesItCannotReadWithoutASession)
{
    WorkspaceEntry demo;
    demo.code = "DEMO";
    demo.databaseName = "central.db";
    StandIn standIn({ demo });
    HttpClient client;
    // HTTP errors now come back as responses instead of exceptions, so the status and body can be
    // checked.
    client.setFailOnHttpError(false);
    HttpForm big = loginForm("DEMO");
    // The filler alone is `MaxBodyBytes` characters, so together with the login fields the body is
    // over the limit.
    big.addField("relleno", QString(qsizetype(WorkspaceService::MaxBodyBytes), QLatin1Char('x')));
    // Both paths answer 413 with the same text. The request is still recorded, but with no parts,
    // because its body was not read.
    for (const char* path : { WorkspaceService::WorkspacePath, WorkspaceService::QueryPath }) {
        const HttpResponse r = client.post(standIn.url(path), big);
        EXPECT_EQ(r.status, 413) << path;
        EXPECT_EQ(r.body, "solicitud demasiado grande: mas de 16 MB") << path;
        ASSERT_FALSE(standIn.service->requests().empty());
        EXPECT_TRUE(standIn.service->requests().back().parts.empty()) << path;
    }

    // A raw client sends a body that lacks the declared boundary and part headers, which the
    // service answers with 400.
    httplib::Client raw("127.0.0.1", standIn.service->port());
    const auto broken = raw.Post(WorkspaceService::WorkspacePath, "--otro\r\nsin cabeceras\r\n",
        "multipart/form-data; boundary=limite");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 400);
    EXPECT_EQ(broken->body, "solicitud no valida");

    // A login just below the limit is answered as usual.
    HttpForm fits = loginForm("DEMO");
    // Half the limit plus the login fields fits, so this login is answered normally.
    fits.addField("relleno", QString(qsizetype(WorkspaceService::MaxBodyBytes / 2), QLatin1Char('x')));
    const HttpResponse ok = client.post(standIn.url(WorkspaceService::WorkspacePath), fits);
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.body.startsWith("Sesion="));
}

TEST(WorkspaceServiceStandIn, queryServiceRunsOnlyTheStatementsTheRequestCarries)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(x integer); insert into t values (7);");
    HttpClient client;
    client.setFailOnHttpError(false);
    // `ci` is sent as given, and `statements` sets how many c1..cn fields follow it.
    struct Case {
        const char* ci;
        int statements; // c1..cn sent
        int status;
        const char* body; // expected for refusals
    };
    // Zero, negative, non-numeric and too-large counts are refused as "ci no valido". A count
    // above the statements sent reports the first missing one. A count matching the statements
    // sent runs them all.
    const Case cases[] = {
        { "1000000", 0, 400, "ci no valido: 1000000" },
        { "1001", 1001, 400, "ci no valido: 1001" },
        { "abc", 1, 400, "ci no valido: abc" },
        { "0", 0, 400, "ci no valido: 0" },
        { "-2", 0, 400, "ci no valido: -2" },
        { "3", 2, 400, "falta c3" },
        { "2", 2, 200, nullptr },
    };
    for (const Case& c : cases) {
        HttpForm form;
        form.addField("sesion", standIn.session).addField("nombre_base", "central.db").addField("ci", c.ci);
        for (int i = 1; i <= c.statements; ++i)
            form.addField(QStringLiteral("c%1").arg(i), "select x from t");
        const HttpResponse r = client.post(standIn.service->queryUrl(), form);
        EXPECT_EQ(r.status, c.status) << c.ci;
        if (c.body)
            EXPECT_EQ(r.body, c.body) << c.ci;
        else
            EXPECT_EQ(r.body.count("7;"), 2) << r.body.toStdString();
    }
}

TEST(WorkspaceServiceStandIn, stopsPromptlyOnTerminateWhileAStatementRuns)
{
    StandIn files; // only for its folders
    files.sqlite("central.db", "create table t(x integer);");
    const QString config = files.dir.filePath("workspaces.json");
    QFile configFile(config);
    ASSERT_TRUE(configFile.open(QIODevice::WriteOnly));
    // The config names the data folder and one workspace, so the login below gets a session for
    // DEMO.
    configFile.write(
        R"({ "data_folder": "data", "workspaces": [ { "codigo": "DEMO", "nombre_base": "central.db" } ] })");
    configFile.close();
    QProcess tool;
    const QString record = files.dir.filePath("requests.jsonl");
    // The program is started from the config file, and each request it receives is written to the
    // record file.
    const QString base = startServiceProgram(tool, { "--config", config, "--record", record });
    ASSERT_FALSE(base.isEmpty()) << tool.readAllStandardError().toStdString();
    const TOParser login(
        QString::fromUtf8(HttpClient().post(base + WorkspaceService::WorkspacePath, loginForm("DEMO")).body),
        false);

    // The recursive query has no end condition, so its request would not finish on its own. The
    // thread only ends once the service stops and the post fails.
    std::thread endless([&] {
        HttpClient client;
        HttpForm form;
        form.addField("sesion", login.Value("Sesion"))
            .addField("nombre_base", "central.db")
            .addField("sentencia",
                "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c");
        try {
            client.post(base + WorkspaceService::QueryPath, form);
        } catch (const HttpError&) {
            // the service went away mid-answer, as it should
        }
    });
    // The statement runs once its request is recorded.
    const auto recorded = [&] {
        // The record file is reopened on each call to see what the program has written so far.
        QFile log(record);
        return log.open(QIODevice::ReadOnly) && log.readAll().contains(WorkspaceService::QueryPath);
    };
    // Polls up to 1200 times at 25 ms, about 30 s, for the query request to appear in the record.
    for (int i = 0; i < 1200 && !recorded(); ++i)
        QThread::msleep(25);
    ASSERT_TRUE(recorded());

    // Terminating while the statement runs must still end the program normally with code 0.
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(30000)) << "the endless statement held the stop";
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    // If the program outlives the wait it is killed, so the thread's connection drops and `join`
    // can return.
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished();
    }
    endless.join();
}

} // namespace
