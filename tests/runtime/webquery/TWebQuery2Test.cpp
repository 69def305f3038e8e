/*
 * Tests TWebQuery2 against the in-process StandIn service and against hand-written result texts.
 * It covers connection-string parsing, the form posted for each request, and the parsing of "rc1|"
 * results into typed fields behind a leading RecId column. It also covers server and client
 * failures, byte counters and log lines, proxy use, script upload, parameter substitution, and
 * round trips of edge values written by ResultTextWriter. The fixture resets PControl around every
 * test and points the log at a temporary file, which logTexts reads back.
 */
#include "StandIn.h"

#include "platform/core/WallClock.h"
#include "platform/data/HttpError.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TWebQuery2.h"
#include "runtime/webquery/ResultTextWriter.h"
#include "support/LoopbackServer.h"
#include "support/SkippedMidnights.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <limits>

using namespace corvel;
using corvel::test::StandIn;

namespace {

class TWebQuery2Test : public ::testing::Test {
protected:
    QTemporaryDir logDir;

    void SetUp() override
    {
        // PControl is global, so it is reset first; the log is then switched on and sent to this
        // test's own folder, so logTexts sees only this test's lines.
        resetPControl();
        PControl.GrabarLog = true;
        PControl.ArchivoLog = logDir.filePath("corvel.log");
    }
    void TearDown() override { resetPControl(); }

    // Splits the log on CRLF, drops empty lines and keeps everything after the first " - " of each
    // line. "x - Bytes enviados 5 - ..." keeps "Bytes enviados 5 - ...", because later sections
    // are kept.
    QStringList logTexts() const
    {
        QFile f(PControl.ArchivoLog);
        f.open(QIODevice::ReadOnly);
        QStringList texts;
        for (const QString& line : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
            texts << line.section(" - ", 1);
        return texts;
    }

    static QString sqliteConnection(const StandIn& s, const QString& base = "central.db")
    {
        return QStringLiteral("URL=%1;Servidor=;Puerto=;Usuario=;Clave=;Nombre_base=%2;")
            .arg(s.service->queryUrl(), base);
    }
};

// Field names in table order, RecId included.
QStringList fieldNames(const MemTable& t)
{
    QStringList names;
    for (int i = 0; i < t.fieldCount(); ++i)
        names << t.fieldDef(i).name;
    return names;
}

TEST_F(TWebQuery2Test, connectionStringKeysIgnoreCase)
{
    TWebQuery2 q;
    // Keys match whatever their case, and "a\\;b" in the text is an escaped semicolon, read as
    // "a;b"; the missing Nombre_base reads as empty.
    q.setConnectionString("url=http://127.0.0.1:1/q;SERVIDOR=127.0.0.1;Puerto=3306;usuario=ana;Clave=a\\;b;");
    EXPECT_EQ(q.ConnectionUrl(), "http://127.0.0.1:1/q");
    EXPECT_EQ(q.ConnectionServer(), "127.0.0.1");
    EXPECT_EQ(q.ConnectionPort(), "3306");
    EXPECT_EQ(q.ConnectionUser(), "ana");
    EXPECT_EQ(q.ConnectionPassword(), "a;b");
    EXPECT_EQ(q.ConnectionDatabaseName(), "");
}

TEST_F(TWebQuery2Test, requestFormIsBuiltAfreshForEveryRequest)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(Id integer);");
    TWebQuery2 q;
    q.setConnectionString(sqliteConnection(standIn));
    // Joins the parts of the current form as name=data with '|', so a repeated or leftover part
    // would show in the string.
    const auto formText = [&q] {
        QStringList items;
        for (const auto& p : q.Formulario().parts())
            items << p.name + '=' + QString::fromUtf8(p.data);
        return items.join('|');
    };
    q.setSQL("select *\nfrom t");
    q.Open();
    // A second Open on the same query must not add a second set of parts; c1 keeps the line break
    // of the statement, and ci counts the statements.
    q.Open();
    EXPECT_EQ(formText(),
        "servidor=|puerto=|usuario=|clave=|nombre_base=central.db|accion=1|ci=1|c1=select *\nfrom t");
    q.setMultiQuery(true);
    // In multi-query mode the text is split on ';', and the blank statement between the two ';'
    // and the empty tail are dropped, giving ci=2.
    q.setSQL("insert into t values (1); ;select * from t;");
    q.Open();
    EXPECT_EQ(formText(),
        "servidor=|puerto=|usuario=|clave=|nombre_base=central.db|accion=1|ci=2|"
        "c1=insert into t values (1)|c2=select * from t");
}

TEST_F(TWebQuery2Test, resultTextBecomesTypedFieldsAfterRecId)
{
    TWebQuery2 q;
    // After "rc1|" come six status fields: the first is the error number, the third the inserted
    // key, the fourth the column count in every text here and the fifth the stated row count.
    // Names, types and "||\r" follow, then rows ending in '\r' with ';' between values.
    q.ReadResult("rc1|0;0;0;5;1;OK|Id;Nombre;Nota;Foto;Alta|int;string;memo;blob;datetime||\r"
                 "5;Ana;"
        + QByteArray(300, 'n') + ";a\\tb\xff;20231304\r");
    // RecId is put in front as field 0, so the server's columns start at index 1.
    EXPECT_EQ(fieldNames(q).join(','), "RecId,Id,Nombre,Nota,Foto,Alta");
    EXPECT_EQ(q.fieldDef(1).kind, FieldKind::Int64);
    EXPECT_EQ(q.fieldDef(2).kind, FieldKind::Text);
    EXPECT_EQ(q.fieldDef(2).size, 0);
    EXPECT_EQ(q.fieldDef(2).displayLabel(), "Nombre");
    EXPECT_TRUE(q.fieldDef(2).visible);
    EXPECT_EQ(q.fieldDef(4).kind, FieldKind::Blob);
    EXPECT_EQ(q.fieldDef(5).kind, FieldKind::DateTime);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.fieldByName("Id").asInteger(), 5);
    EXPECT_EQ(q.fieldByName("Nombre").asString(), "Ana");
    EXPECT_EQ(q.fieldByName("Nota").asString(), QString(300, 'n'));
    // The blob "a\\tb" decodes its backslash-t to a tab and keeps the 0xff byte.
    EXPECT_EQ(q.fieldByName("Foto").asBytes(), QByteArray("a\tb\xff"));
    // "20231304" has month 13, so the value becomes null and nothing is raised.
    EXPECT_TRUE(q.fieldByName("Alta").isNull());

    // A result with no columns leaves only RecId, an active table with no rows, and the key 17
    // from the third status field.
    q.ReadResult("rc1|0;1;17;0;0;OK||||");
    EXPECT_EQ(fieldNames(q).join(','), "RecId");
    EXPECT_TRUE(q.isActive());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(q.LlaveInsertada(), 17);
}

TEST_F(TWebQuery2Test, serverErrorRaisesAndLeavesNoRows)
{
    TWebQuery2 q;
    // Two rows are loaded first, so the next step shows that an error empties them.
    q.ReadResult("rc1|0;0;0;1;1;OK|Id|int||\r1\r2\r");
    ASSERT_EQ(q.recordCount(), 2);
    try {
        // A non-zero first field, 1045, raises with the server text in brackets and is kept in
        // NumeroError.
        q.ReadResult("rc1|1045;0;0;0;0;Access denied||||");
        FAIL();
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), "Error de base de datos [Access denied]");
    }
    EXPECT_EQ(q.NumeroError(), 1045);
    EXPECT_EQ(q.recordCount(), 0);
}

// One round of select, insert with key, update with an apostrophe and a failing statement.
void roundTrip(TWebQuery2& q, const QString& apostrophe)
{
    q.setSQL("insert into cliente(Nombre, Saldo) values ('Ana', 1.5)");
    q.ExecSQL();
    // Both callers start from an empty table, so the keys are 1 and then 2.
    EXPECT_EQ(q.LlaveInsertada(), 1);
    q.setSQL("insert into cliente(Nombre, Saldo) values ('Eva', 2)");
    q.ExecSQL();
    EXPECT_EQ(q.LlaveInsertada(), 2);

    // SQLite is given "''" and MariaDB "\\'" as the apostrophe; both must store O'Brien.
    q.setSQL("update cliente set Nombre = 'O" + apostrophe + "Brien' where Id = 2");
    q.ExecSQL();
    EXPECT_EQ(q.FilasAfectadas(), 1);

    // A comment that would swallow the rest if line breaks became blanks.
    q.setSQL("select Id, Nombre, Saldo -- columnas\nfrom cliente\norder by Id");
    q.Open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("Nombre").asString(), "Ana");
    EXPECT_EQ(q.fieldByName("Saldo").asFloat(), 1.5);
    q.next();
    EXPECT_EQ(q.fieldByName("Id").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("Nombre").asString(), "O'Brien");

    // A failing statement throws, leaves a non-zero NumeroError and empties the rows read before
    // it.
    q.setSQL("select * from no_existe");
    EXPECT_THROW(q.Open(), CorvelError);
    EXPECT_NE(q.NumeroError(), 0);
    EXPECT_EQ(q.recordCount(), 0);
}

TEST_F(TWebQuery2Test, roundTripOnSqlite)
{
    StandIn standIn;
    standIn.sqlite(
        "central.db", "create table cliente(Id integer primary key, Nombre varchar(80), Saldo real);");
    TWebQuery2 q;
    q.setConnectionString(sqliteConnection(standIn));
    roundTrip(q, "''");
    // Even after the failing select in roundTrip, MensajeError stays empty; the client failures
    // below are the ones that fill it.
    EXPECT_EQ(q.MensajeError(), "");

    const auto requests = standIn.service->requests();
    ASSERT_FALSE(requests.empty());
    QStringList names;
    for (const auto& p : requests[0].parts)
        names << p.name;
    // The first request, from ExecSQL, carries these parts in this order, with a sentencia part
    // instead of the ci and c parts of the Open form.
    EXPECT_EQ(names.join(','), "servidor,puerto,usuario,clave,nombre_base,sentencia,sesion");
    EXPECT_EQ(requests[0].field("nombre_base"), "central.db");
    EXPECT_EQ(requests[0].field("sesion"), standIn.session) << "the session the login got";
}

TEST_F(TWebQuery2Test, roundTripOnMariaDb)
{
    REQUIRE_MARIADB();
    // An empty name means no scratch database could be made, and the test stops there.
    const QString base = corvel::test::createScratchMariaDbDatabase("corvel_webquery");
    ASSERT_FALSE(base.isEmpty());
    StandIn standIn;
    TWebQuery2 q;
    q.setConnectionString(corvel::test::mariaDbQueryServiceText(standIn.service->queryUrl(), base));
    // auto_increment gives MariaDB the same keys 1 and 2 that roundTrip expects from SQLite.
    q.setSQL("create table cliente(Id int auto_increment primary key, Nombre varchar(80), Saldo double)");
    q.ExecSQL();
    roundTrip(q, "\\'");
}

TEST_F(TWebQuery2Test, clientFailureRaisesEmptiesTheTableAndKeepsTheMessage)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(Id integer primary key); insert into t values (7);");
    // Starting and then stopping a loopback server gives a URL on which nothing listens, so
    // connecting fails.
    corvel::test::LoopbackServer closed;
    closed.start();
    const QString closedUrl = closed.url("/servicios/Corvel_consulta.php");
    closed.stop();

    TWebQuery2 q;
    const auto failOn = [&q, &closedUrl] {
        // Only the URL and base are set, which replaces the working connection string until it is
        // set again.
        q.setConnectionString("URL=" + closedUrl + ";Nombre_base=central.db;");
        try {
            q.Open();
            ADD_FAILURE() << "no error";
        } catch (const CorvelError& e) {
            // MensajeError keeps its form; the raised text, which the standard box prefixes with
            // "Excepcion: ", puts libcurl's text once inside our sentence.
            EXPECT_TRUE(q.MensajeError().startsWith("Excepcion: ")) << q.MensajeError().toStdString();
            EXPECT_TRUE(q.MensajeError().endsWith(" en " + closedUrl)) << q.MensajeError().toStdString();
            const QString prefix = "No se pudo conectar con el servicio (" + closedUrl + "): ";
            EXPECT_TRUE(e.message().startsWith(prefix)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("Excepcion")) << e.message().toStdString();
            EXPECT_TRUE(q.MensajeError().contains(e.message().mid(prefix.size()) + " en "))
                << "the same outside text";
        }
    };
    q.setConnectionString(sqliteConnection(standIn));
    q.setSQL("select * from t");
    q.Open();
    ASSERT_EQ(q.recordCount(), 1);
    failOn();
    // The client failure empties the row the earlier Open loaded.
    EXPECT_EQ(q.recordCount(), 0);

    q.setConnectionString(sqliteConnection(standIn));
    q.setSQL("insert into t values (8)");
    q.ExecSQL();
    ASSERT_EQ(q.LlaveInsertada(), 8);
    failOn();
    // The failure also resets the key read by the last ExecSQL from 8 to 0.
    EXPECT_EQ(q.LlaveInsertada(), 0);

    corvel::test::LoopbackServer silent; // answers 200 with nothing
    silent.server().Post(
        ".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    silent.start();
    // The service answers 200 with an empty body, which must raise "Respuesta vacia" rather than
    // read as an empty result.
    q.setConnectionString("URL=" + silent.url("/q") + ";");
    EXPECT_THROW(q.ExecSQL(), CorvelError);
    EXPECT_EQ(q.MensajeError(), "Excepcion: Respuesta vacia en " + silent.url("/q"));

    standIn.service->setErrorStatus(500);
    q.setConnectionString(sqliteConnection(standIn));
    EXPECT_THROW(q.Open(), CorvelError);
    EXPECT_EQ(
        q.MensajeError(), "Excepcion: HTTP/1.1 500 Internal Server Error en " + standIn.service->queryUrl());
}

TEST_F(TWebQuery2Test, countersGrowOncePerRequestAndLogTheBytes)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(Nombre text); insert into t values ('una fila');");
    TWebQuery2 q;
    q.setConnectionString(sqliteConnection(standIn));
    q.setSQL("select * from t");
    qint64 sent = 0, received = 0;
    // Each Open adds its own sent and received bytes; the sums must match the PControl totals,
    // which shows every request counts once.
    for (int i = 0; i < 2; ++i) {
        q.Open();
        sent += q.Library().BytesSent();
        received += q.Library().ObtenerResultado().size();
    }
    EXPECT_GT(q.Library().BytesSent(), 0);
    EXPECT_EQ(PControl.TotalBytesEnviados, sent);
    EXPECT_EQ(PControl.TotalBytesRecibidos, received);
    // Decompressed bytes equal received bytes in this exchange, so the log line repeats the
    // received count after "->".
    EXPECT_EQ(PControl.TotalBytesDescomprimidos, received);

    const qint64 one = q.Library().ObtenerResultado().size();
    const QString bytesLine = QStringLiteral("Bytes enviados %1 - Bytes Recibidos %2 -> %2")
                                  .arg(q.Library().BytesSent())
                                  .arg(one);
    // Drops the first four log texts; the rest must be exactly these four, and the byte line
    // carries the last request's figures.
    EXPECT_EQ(logTexts().mid(4),
        (QStringList { "Post", bytesLine, "Actualizando Datos", "Finalizando Validacion" }));
}

TEST_F(TWebQuery2Test, goesThroughTheSessionProxyOnlyWhenActive)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(Id integer);");
    corvel::test::ProxyStub proxy;
    proxy.start();
    PControl.ProxyServidor = "127.0.0.1";
    PControl.ProxyPuerto = proxy.port();
    PControl.ProxyUsuario = "usuario";
    PControl.ProxyClave = "clave";
    TWebQuery2 q;
    q.setConnectionString(sqliteConnection(standIn));
    q.setSQL("select * from t");

    // The proxy settings are filled in but inactive: the request goes directly to the service,
    // while the proxy_puerto parameter still carries the port.
    PControl.ProxyActivo = false;
    q.Open();
    EXPECT_TRUE(proxy.seen().empty());
    EXPECT_EQ(q.Library().Parameter("proxy_puerto"), QString::number(proxy.port()));

    PControl.ProxyActivo = true;
    q.Open();
    ASSERT_EQ(proxy.seen().size(), 1u);
    EXPECT_EQ(QString::fromStdString(proxy.seen()[0].target), standIn.service->queryUrl());
    // The proxy sees one request aimed at the query URL, with Basic credentials as base64 of
    // "usuario:clave"; the service still receives both requests.
    EXPECT_EQ(
        proxy.seen()[0].proxyAuthorization, "Basic " + QByteArray("usuario:clave").toBase64().toStdString());
    EXPECT_EQ(standIn.service->requests().size(), 2u);
}

TEST_F(TWebQuery2Test, scriptUploadPostsTheEncodedScriptAndRaisesOnFailure)
{
    // A space becomes '+', while the apostrophe, the UTF-8 bytes of 'ñ', ';' and '+' are
    // percent-encoded, so a literal '+' cannot read as a space.
    EXPECT_EQ(TWebQuery2::StringEncode(QString::fromUtf8("a b'ñ;+")), "a+b%27%C3%B1%3B%2B");
    StandIn standIn;
    TWebQuery2 q;
    q.setConnectionString(sqliteConnection(standIn));
    q.ExecScript("update t set x = 'y'");
    const auto requests = standIn.service->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("sesion"), standIn.session);
    EXPECT_EQ(requests[0].field("accion"), "3");
    // A script goes as accion 3 with its StringEncode text in guion, where '=' becomes %3D.
    EXPECT_EQ(requests[0].field("guion"), "update+t+set+x+%3D+%27y%27");
    EXPECT_EQ(logTexts().mid(logTexts().size() - 3),
        (QStringList { "Validando Datos", "Actualizando Datos", "Finalizando Validacion" }));

    standIn.service->setErrorStatus(503);
    EXPECT_THROW(q.ExecScript("x"), CorvelError);
    EXPECT_EQ(
        q.MensajeError(), "Excepcion: HTTP/1.1 503 Service Unavailable en " + standIn.service->queryUrl());
}

TEST_F(TWebQuery2Test, lesserMembersOfTheQuery)
{
    TWebQuery2 q;
    q.setSQL("select * from t where a = :a and b = :b and c = :a");
    // Only the first ":a" is replaced, a string is put in double quotes with each backslash
    // doubled and the quote written as \", an integer goes in bare, and ":z" is absent, so it
    // changes nothing.
    q.SetParametro(":a", QStringLiteral("x\\\"y"));
    q.SetParametro(":b", qint64(-5));
    q.SetParametro(":z", qint64(1));
    EXPECT_EQ(q.SQL(), "select * from t where a = \"x\\\\\\\"y\" and b = -5 and c = :a");

    // The header is the text before the first '\r' and the data is all after it; a text with no
    // '\r' has no data.
    EXPECT_EQ(TWebQuery2::ObtenerCabecera("rc1|x\r1;\r2;"), "rc1|x");
    EXPECT_EQ(TWebQuery2::ObtenerDatos("rc1|x\r1;\r2;"), "1;\r2;");
    EXPECT_EQ(TWebQuery2::ObtenerDatos("rc1|x"), "");
}

TEST_F(TWebQuery2Test, ejecutarPostsTheFormAndReadsEveryBlock)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(Id integer primary key, Nombre text);");
    TWebQuery2 q;
    q.setConnectionString(sqliteConnection(standIn));
    q.setMultiQuery(true);
    q.setSQL("insert into t(Nombre) values ('Ana'); select Nombre from t");
    q.Ejecutar();
    // After the insert and the select in one request, the table holds the select's single row.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("Nombre").asString(), "Ana");
    EXPECT_EQ(standIn.service->requests().back().field("ci"), "2");

    standIn.service->setErrorStatus(502);
    EXPECT_THROW(q.Ejecutar(), CorvelError);
    // A 502 answer empties the table read by the previous Ejecutar.
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.MensajeError().startsWith("Excepcion: HTTP/1.1 502"));
}

// One row of values that must come back from the table as they were written.
struct RoundTripRow {
    // A null QVariant stands for NULL, and every other value is written to its own column and must
    // come back equal.
    QVariant id, balance, name, alta, hour; // int, real, string, date, datetime; null QVariant = NULL
};

// Edge rows: the qint64 limits, the tiniest and largest doubles, -0.0, years 1 and 9999, the zero
// day 1899-12-30, texts with separators, breaks and backslashes, UTF-8 of two, three and four
// bytes, a padded " 0x00 " and an all-null row.
const RoundTripRow kRoundTrips[] = {
    { qlonglong(0), 0.0, "", QDate(2023, 3, 4), WallClock::at(QDate(2023, 3, 4), QTime(10, 30)) },
    { {}, {}, {}, {}, {} },
    { qlonglong(std::numeric_limits<qint64>::min()), -1e-300, "a;b;;c", QDate(1, 1, 1),
        WallClock::at(QDate(1, 1, 1), QTime(0, 0, 1)) },
    { qlonglong(std::numeric_limits<qint64>::max()), 1.7976931348623157e308, "line\rbreak\r",
        QDate(9999, 12, 31), WallClock::at(QDate(9999, 12, 31), QTime(23, 59, 59)) },
    { qlonglong(-1), 0.1, "tab\tand\nnewline\\ C:\\dir", QDate(2000, 2, 29),
        WallClock::at(QDate(2000, 2, 29), QTime(12, 0)) },
    { qlonglong(7), 2.5,
        QString::fromUtf8("Pe\xc3\xb1"
                          "alol\xc3\xa9"
                          "n \xe2\x80\x94 \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80"),
        QDate(2024, 2, 29), WallClock::at(QDate(1899, 12, 30), QTime(10, 30)) },
    { qlonglong(8), -0.0, QString::fromUtf8("0123456789abcdef\xc3\xbc") + QString(300, 'x') + ";",
        QDate(1899, 12, 30), WallClock::at(QDate(1900, 3, 1), QTime(0, 0)) },
    { qlonglong(9), 123456.789, " 0x00 ", QDate(2100, 3, 1),
        WallClock::at(QDate(1970, 1, 1), QTime(0, 0, 0)) },
};

// Values reach the table as they were written: texts with separators, breaks and backslashes,
// empty apart from NULL, non-ASCII of every length, dates at the calendar's edges. The rows
// repeat past the first hundreds so that the table grows and reserves room on the way.
TEST_F(TWebQuery2Test, everyValueComesBackAsItWasWritten)
{
    ResultTextWriter w;
    w.header({},
        { { "Id", "int", ResultType::Int }, { "Saldo", "real", ResultType::Real },
            { "Nombre", "string", ResultType::String }, { "Alta", "date", ResultType::Date },
            { "Hora", "datetime", ResultType::DateTime } });
    // 40 passes over the 8 rows give 320 rows.
    const int repeats = 40;
    for (int i = 0; i < repeats; ++i) {
        for (const RoundTripRow& r : kRoundTrips) {
            w.beginRow();
            r.id.isNull() ? w.null() : w.integer(r.id.toLongLong());
            r.balance.isNull() ? w.null() : w.real(r.balance.toDouble());
            r.name.isNull() ? w.null() : w.text(r.name.toString());
            r.alta.isNull() ? w.null() : w.date(r.alta.toDate());
            r.hour.isNull() ? w.null() : w.dateTime(r.hour.toDateTime());
            w.endRow();
        }
    }
    TWebQuery2 q;
    q.ReadResult(w.result());
    const int n = int(std::size(kRoundTrips));
    ASSERT_EQ(q.recordCount(), repeats * n);
    // Stepping by n-1, 7, visits indexes 0, 7, 6, 5, ... of kRoundTrips, because 7 and 8 share no
    // factor, so every row kind is checked at many depths.
    for (int row = 0; row < q.recordCount(); row += n - 1) {
        const RoundTripRow& r = kRoundTrips[row % n];
        SCOPED_TRACE(row);
        // setRecNo counts from 1.
        q.setRecNo(row + 1);
        EXPECT_EQ(q.fieldByName("Id").value(), r.id);
        EXPECT_EQ(q.fieldByName("Saldo").value(), r.balance);
        EXPECT_EQ(q.fieldByName("Nombre").value(), r.name);
        EXPECT_EQ(q.fieldByName("Alta").value(), r.alta);
        EXPECT_EQ(q.fieldByName("Hora").value(), r.hour);
    }
}

// The rows a header states only size the table's room: more or fewer rows than it claims
// all arrive, and an absurd claim reserves nothing absurd.
TEST_F(TWebQuery2Test, statedRowCountIsOnlyAHint)
{
    const struct {
        const char* stated;
        int rows;
    } cases[] = { { "1000000000000", 3 }, { "1", 300 }, { "300", 300 }, { "0", 70 }, { "x", 70 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stated);
        // Two columns in the fourth status field, and the tested count in the fifth.
        QByteArray text = "rc1|0;0;0;2;" + QByteArray(c.stated) + ";OK|Id;Nombre|int;string||\r";
        for (int i = 1; i <= c.rows; ++i)
            text += QByteArray::number(i) + ";fila " + QByteArray::number(i) + "\r";
        TWebQuery2 q;
        q.ReadResult(text);
        ASSERT_EQ(q.recordCount(), c.rows);
        q.last();
        // The last row holds Id equal to the row count, so no row was dropped or repeated at the
        // end.
        EXPECT_EQ(q.fieldByName("Id").asInteger(), c.rows);
        EXPECT_EQ(q.fieldByName("Nombre").asString(), QStringLiteral("fila %1").arg(c.rows));
    }
}

// A filter set before the request judges the rows by the values read, not by empty rows.
TEST_F(TWebQuery2Test, filterSeesTheValuesRead)
{
    TWebQuery2 q;
    // Column 1 is Id, behind RecId; even Ids pass, so 200 rows leave 100, starting at Id 2.
    q.setFilter([](const MemTable& t, int row) { return t.int64At(row, 1) % 2 == 0; });
    q.setFiltered(true);
    QByteArray text = "rc1|0;0;0;1;1;OK|Id|int||\r";
    for (int i = 1; i <= 200; ++i)
        text += QByteArray::number(i) + '\r';
    q.ReadResult(text);
    EXPECT_EQ(q.recordCount(), 100);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.fieldByName("Id").asInteger(), 2);
    q.last();
    EXPECT_EQ(q.fieldByName("Id").asInteger(), 200);
}

// Stamps are wall-clock values: they land in the table as written, whatever the time zone, also
// on the days whose midnight the zone skips.
TEST_F(TWebQuery2Test, SkippedMidnightStampsKeepTheirWallClock)
{
    test::expectZoneSkipsMidnightsWhenSet();
    QByteArray text
        = "rc1|0;0;0;3;1;OK|A;D;T|datetime;date;datetime||\r20230304103000;20231231;00000000235959;\r";
    for (const QDate& day : test::skippedMidnights()) {
        const QByteArray digits = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // For each day the zone skips at midnight: A at 00:00:00, D as a bare date and T at 00:30.
        text += digits + "000000;" + digits + ";" + digits + "003000;\r";
    }
    TWebQuery2 q;
    q.ReadResult(text);
    EXPECT_EQ(q.fieldByName("A").asDateTime(), WallClock::at(QDate(2023, 3, 4), QTime(10, 30)));
    // A stamp's asString has the form "yyyy-MM-dd HH:mm:ss.zzz".
    EXPECT_EQ(q.fieldByName("A").asString(), "2023-03-04 10:30:00.000");
    EXPECT_EQ(q.fieldByName("D").value(), QVariant(QDate(2023, 12, 31)));
    EXPECT_EQ(q.fieldByName("T").asDateTime(), WallClock::at(QDate(1899, 12, 30), QTime(23, 59, 59)));
    for (const QDate& day : test::skippedMidnights()) {
        SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
        q.next();
        EXPECT_EQ(q.fieldByName("A").asDateTime(), WallClock::at(day));
        EXPECT_EQ(q.fieldByName("A").asString(), day.toString(Qt::ISODate) + " 00:00:00.000");
        EXPECT_EQ(q.fieldByName("D").value(), QVariant(day));
        // A date field read as a stamp gives that day's wall-clock midnight, even on a day the
        // zone skips.
        EXPECT_EQ(q.fieldByName("D").asDateTime(), WallClock::at(day));
        EXPECT_EQ(q.fieldByName("T").asDateTime(), WallClock::at(day, QTime(0, 30)));
    }
}

} // namespace
