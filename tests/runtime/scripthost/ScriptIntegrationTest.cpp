/*
 * Runs scripts end to end through TFrmEjecutarScript. They work against a SQLite file or a scratch
 * MariaDB database, a local SMTP sink, a local archive server and a local POP3 box. Values reach a
 * routine as RunRoutine arguments and come back as its result. WriteLn lines arrive through
 * Scripter().setOutput, and messages through the host's dialogs. The database tests share a
 * fixture that resets PControl and clears the session connection cache. Their prepare step fills a
 * three-row cliente table, one of whose names holds both separators of the table text.
 */
#include "ScriptHostSupport.h"
#include "runtime/LocaleScope.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/LoopbackServer.h"
#include "support/Pop3Sink.h"
#include "support/SmtpSink.h"
#include "support/TestEnvironment.h"

#include "platform/data/ConnectionCache.h"
#include "platform/data/MailClient.h"
#include "runtime/CorvelConfig.h"
#include "runtime/PControl.h"
#include "runtime/ShellService.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using script::ScriptError;
using script::Value;

namespace {

// A script as a data-set viewer would run it: reads a query, passes the rows through a
// TvxTable as text, and mails them.
const char* const kReport = R"(
function Informe(parametros, servidor: string; puerto: Integer): string;
var
  q: TvxQuery;
  t, copia: TvxTable;
  texto, salida: string;
  smtp: TIdSMTP;
  m: TIdMessage;
begin
  q := TvxQuery.Create;
  try
    q.ParametrosConexion := parametros;
    q.SQL := 'select Id, Nombre, Saldo from cliente order by Id';
    q.Open;
    texto := 'Id;Nombre;Saldo;|entero;texto;real;|0;40;0;|';
    q.First;
    while not q.Eof do
    begin
      texto := texto + q.FieldByName('Id').AsString + ';'
        + StringReplace(StringReplace(q.FieldByName('Nombre').AsString, ';', '\;', [rfReplaceAll]),
            '|', '\|', [rfReplaceAll]) + ';'
        + q.FieldByName('Saldo').AsString + ';|';
      q.Next;
    end;
  finally
    q.Destroy;
  end;

  t := TvxTable.Create;
  t.LoadFromString(texto);
  t.SaveToString(salida);
  t.Destroy;
  copia := TvxTable.Create;
  copia.LoadFromString(salida);

  m := TIdMessage.Create(nil);
  m.From.Address := 'informes@corvel.test';
  m.From.Name := 'Informes';
  m.Recipients.EMailAddresses := 'gerencia@corvel.test, ventas@corvel.test';
  m.BccList.Add.Address := 'archivo@corvel.test';
  m.Subject := 'Saldos de ' + IntToStr(copia.RecordCount) + ' clientes';
  copia.First;
  while not copia.Eof do
  begin
    m.Body.Add(copia.FieldByName('Nombre').AsString + ': ' + FormatFloat('0.00', copia.FieldByName('Saldo').AsFloat));
    copia.Next;
  end;
  copia.Destroy;

  smtp := TIdSMTP.Create(nil);
  try
    smtp.Host := servidor;
    smtp.Port := puerto;
    smtp.Username := 'informes';
    smtp.Password := 'clave';
    smtp.Connect;
    try
      smtp.Send(m);
    finally
      smtp.Disconnect;
    end;
  finally
    smtp.Free;
    m.Free;
  end;
  Result := salida;
end;
)";

// name labels the generated test. engine goes to unidacParameters and chooses between a SQLite
// file and a MariaDB database.
struct Source {
    const char* name;
    const char* engine;
};

class ScriptAgainstDatabase : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override { resetPControl(); }
    void TearDown() override
    {
        // The session cache is cleared so a connection opened by one engine's case doesn't outlive
        // the database it points to.
        ConnectionCache::session().clear();
        resetPControl();
    }

    // A cliente table with three rows; "" when the server is missing.
    QString prepare()
    {
        QString connectString;
        // SQLite creates its file inside the fixture's temporary directory. For MariaDB an empty
        // scratch-database name means no server, which prepare passes on as an empty string.
        if (QLatin1String(GetParam().engine) == QLatin1String("SQLITE")) {
            connectString = QStringLiteral(
                "Provider Name=SQLite;Database=%1;Encryption Key=s3;Force Create Database=True")
                                .arg(m_dir.filePath(QStringLiteral("datos.db")));
        } else {
            const QString db = test::createScratchMariaDbDatabase(QStringLiteral("corvel_script"));
            if (db.isEmpty())
                return {};
            connectString = test::mariaDbConnectionText(db);
        }
        const QString parameters = test::unidacParameters(QLatin1String(GetParam().engine), connectString);
        // The second name carries both ';' and '|', so the rows test the escaping on the way into
        // the table text.
        test::executeAll(parameters,
            { "create table cliente (Id int primary key, Nombre varchar(40), Saldo double precision)",
                "insert into cliente values (1, 'Ana', 10.5)",
                "insert into cliente values (2, 'Pérez; Hijos | Cía', -2.25)",
                "insert into cliente values (3, 'Luis', 0)" });
        return parameters;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_P(ScriptAgainstDatabase, QueryRowsTravelThroughATableTextAndAMail)
{
    if (QLatin1String(GetParam().engine) != QLatin1String("SQLITE"))
        REQUIRE_MARIADB();
    const QString parameters = prepare();
    ASSERT_FALSE(parameters.isEmpty());
    test::SmtpSink sink;
    // The sink's port reaches the script as Informe's third argument.
    const int port = sink.start();
    // Numbers keep "." whatever the user's locale.
    test::LocaleScope locale("es_CL.UTF-8");

    TFrmEjecutarScript host;
    host.setCode(QString::fromUtf8(kReport));
    // The three Values line up with Informe's parameters: the connection text, the mail server and
    // the port.
    const Value output = host.RunRoutine(
        QStringLiteral("Informe"), { Value(parameters), Value(QStringLiteral("127.0.0.1")), Value(port) });

    // The script escapes ';' and '|' itself, and loading and saving give the same text back. So
    // the result equals the hand-built text, with 10.5 and -2.25 written with '.' under es_CL.
    EXPECT_EQ(output.toString(),
        QStringLiteral(
            "Id;Nombre;Saldo;|entero;texto;real;|0;40;0;|1;Ana;10.5;|2;Pérez\\; Hijos \\| Cía;-2.25;|"
            "3;Luis;0;|"));
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "informes@corvel.test");
    // The Bcc address is an envelope recipient, listed after the two To addresses.
    EXPECT_EQ(mails[0].recipients,
        (std::vector<std::string> { "gerencia@corvel.test", "ventas@corvel.test", "archivo@corvel.test" }));
    const QByteArray data = QByteArray::fromStdString(mails[0].data);
    EXPECT_TRUE(data.contains("Subject: Saldos de 3 clientes\r\n"));
    // The body starts after the first blank line. Line breaks are stripped from the base64 before
    // decoding, and the decoded lines end in CRLF. FormatFloat('0.00') gives 10.50 and 0.00 with
    // '.' even under es_CL.
    QByteArray body = data.mid(data.indexOf("\r\n\r\n") + 4);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(body.replace("\r\n", ""))),
        QStringLiteral("Ana: 10.50\nPérez; Hijos | Cía: -2.25\nLuis: 0.00\n")
            .replace(QLatin1String("\n"), QLatin1String("\r\n")));
}

TEST_P(ScriptAgainstDatabase, TheViewersQueryIsReachedAsConjuntoDeDatos)
{
    if (QLatin1String(GetParam().engine) != QLatin1String("SQLITE"))
        REQUIRE_MARIADB();
    const QString parameters = prepare();
    ASSERT_FALSE(parameters.isEmpty());
    TvxQuery query;
    query.setParametrosConexion(parameters);
    query.setSQL(QStringLiteral("select Id, Nombre from cliente where Id > 1 order by Id"));
    query.Open();
    TFrmEjecutarScript host;
    // setDataSet exposes the query to scripts under that name. ExisteMetodo then finds
    // ClickConjuntoDeDatos from the object name and the event "Click".
    host.setDataSet(&query, QStringLiteral("ConjuntoDeDatos"));
    QStringList lines;
    host.Scripter().setOutput([&](const QString& line) { lines << line; });
    host.setCode(QStringLiteral(R"(
procedure ClickConjuntoDeDatos;
begin
  WriteLn(ConjuntoDeDatos.Name, ' ', ConjuntoDeDatos.RecordCount);
  ConjuntoDeDatos.Last;
  while not ConjuntoDeDatos.DataSet.Bof do
  begin
    WriteLn(ConjuntoDeDatos.FieldByName('Id').AsInteger * 10, ' ', ConjuntoDeDatos.FieldByName('Nombre').AsString);
    ConjuntoDeDatos.Prior;
  end;
end;
)"));
    ASSERT_TRUE(host.ExisteMetodo(QStringLiteral("ConjuntoDeDatos"), QStringLiteral("Click")));
    host.RunRoutine(QStringLiteral("ClickConjuntoDeDatos"));
    // Only Ids 2 and 3 pass the filter, so RecordCount is 2. Walking back from Last prints Id 3
    // and then Id 2, each times 10, until Bof ends the loop.
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("ConjuntoDeDatos 2"), QStringLiteral("30 Luis"),
            QStringLiteral("20 Pérez; Hijos | Cía") }));
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptAgainstDatabase,
    ::testing::Values(Source { "SqlCipher", "SQLITE" }, Source { "MariaDb", "MYSQL" }),
    [](const auto& i) { return std::string(i.param.name); });

TEST(ScriptMail, SendingNeedsAConnectionAndReportsTheServersRefusal)
{
    test::SmtpSink sink;
    // The sink refuses authentication with a 535 reply. Without Connect, Send fails with the
    // no-connection message. With Connect the login is refused and the reply code reaches the
    // ScriptError. No mail arrives in either case.
    sink.setAuthReply("535 5.7.8 bad credentials");
    const int port = sink.start();
    TFrmEjecutarScript host;
    host.setCode(QStringLiteral(R"(
procedure Enviar(conectar: Boolean; puerto: Integer);
var smtp: TIdSMTP; m: TIdMessage;
begin
  m := TIdMessage.Create(nil);
  m.From.Text := '"Avisos" <avisos@corvel.test>';
  m.Recipients.EMailAddresses := 'ana@corvel.test';
  m.Body.Text := 'hola';
  smtp := TIdSMTP.Create(nil);
  smtp.Host := '127.0.0.1';
  smtp.Port := puerto;
  smtp.Username := 'avisos';
  smtp.Password := 'mala';
  if conectar then smtp.Connect;
  smtp.Send(m);
end;
)"));
    const struct {
        bool connect;
        const char* message;
    } cases[] = { { false, "No hay conexión con el servidor de correo" }, { true, "535" } };
    for (const auto& c : cases) {
        try {
            host.RunRoutine(QStringLiteral("Enviar"), { Value(c.connect), Value(port) });
            ADD_FAILURE() << "sent";
        } catch (const ScriptError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(sink.mails().empty());

    // Without authentication the refusing server is never asked to log in.
    host.setCode(QStringLiteral(R"(
procedure Enviar(puerto: Integer);
var smtp: TIdSMTP; m: TIdMessage;
begin
  m := TIdMessage.Create(nil);
  m.From.Text := '"Avisos" <avisos@corvel.test>';
  m.Recipients.EMailAddresses := 'ana@corvel.test; luis@corvel.test';
  m.CCList.EMailAddresses := 'Jefe <jefe@corvel.test>';
  m.Body.Text := 'hola';
  smtp := TIdSMTP.Create(nil);
  smtp.Host := '127.0.0.1';
  smtp.Port := puerto;
  smtp.AuthType := satNone;
  smtp.Username := 'avisos';
  smtp.Connect;
  smtp.Send(m);
  smtp.Disconnect;
end;
)"));
    host.RunRoutine(QStringLiteral("Enviar"), { Value(port) });
    // With satNone no AUTH is sent, so auth is empty. The envelope gets the two ';'-separated To
    // addresses plus the bare address from the display-name CC entry.
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_EQ(sink.mails()[0].auth, "");
    EXPECT_EQ(sink.mails()[0].recipients,
        (std::vector<std::string> { "ana@corvel.test", "luis@corvel.test", "jefe@corvel.test" }));
    // From.Text, given as a display name with an address, is written to the header in that same
    // form.
    EXPECT_NE(sink.mails()[0].data.find("From: \"Avisos\" <avisos@corvel.test>\r\n"), std::string::npos);
}

TEST(ScriptTunnel, AMissingDocumentIsToldThroughTheHostsDialogs)
{
    test::LoopbackServer archive;
    std::string asked;
    // The server answers every request with an empty HTML 200, which the tunnel reports as a
    // missing document.
    archive.server().Post(
        "/Vantix/tunel_Vantix_mysql_2.3.php", [&](const httplib::Request& req, httplib::Response& res) {
            asked = req.get_file_value("nombre_archivo").content;
            res.set_content("", "text/html");
        });
    archive.start();
    qputenv("CORVEL_SERVICES_DOCUMENT_TUNNEL", archive.url().toUtf8());
    test::RecordingDialogs dialogs;
    TFrmEjecutarScript host;
    host.setDialogs(&dialogs);
    // ' F' and '999 ' are trimmed into F999.pdf. The NotFound message goes to the host's dialogs
    // instead of raising, so RecordingDialogs records exactly that one text.
    host.setCode(QStringLiteral("procedure Ver; begin vxQCHMostrarDocumento(' F', '999 '); end;"));
    EXPECT_NO_THROW(host.RunRoutine(QStringLiteral("Ver")));
    // The variable is removed right after the run so later tests don't reach this server.
    qunsetenv("CORVEL_SERVICES_DOCUMENT_TUNNEL");
    EXPECT_EQ(asked, "F999.pdf");
    EXPECT_EQ(
        dialogs.messages, QStringList { QStringLiteral("No existe archivo digital para el documento F999") });
}

TEST(ScriptMail, AMailBoxIsCountedReadAndEmptied)
{
    // The box holds two messages: one composed by MailClient with a display name and a two-line
    // body, and one written raw.
    test::Pop3Sink box("ana", "clave");
    MailMessage notice;
    notice.fromAddress = QStringLiteral("avisos@corvel.test");
    notice.fromName = QStringLiteral("Avisos");
    notice.to = { QStringLiteral("ana@corvel.test") };
    notice.subject = QStringLiteral("Órdenes pendientes");
    notice.body = QStringLiteral("Quedan 3 órdenes.\nRevisar hoy.\n");
    box.addMessage(MailClient::compose(notice).toStdString());
    box.addMessage("Subject: segundo\r\n\r\notro\r\n");
    const int port = box.start();

    TFrmEjecutarScript host;
    QStringList lines;
    host.Scripter().setOutput([&](const QString& line) { lines << line; });
    host.setCode(QStringLiteral(R"(
procedure Leer(puerto: Integer);
var pop: TIdPOP3; m: TIdMessage;
begin
  pop := TIdPOP3.Create(nil);
  m := TIdMessage.Create(nil);
  pop.Host := '127.0.0.1';
  pop.Port := puerto;
  pop.Username := 'ana';
  pop.Password := 'clave';
  pop.Connect;
  WriteLn(pop.CheckMessages);
  if pop.Retrieve(1, m) then
    WriteLn(m.From.Name, ' <', m.From.Address, '> ', m.Recipients.EMailAddresses, ' ', m.Subject, ' ', m.Body.Count, ' ', m.Body[0]);
  pop.Delete(1);
  pop.Disconnect;
  pop.Free;
  m.Free;
end;
)"));
    // CheckMessages prints 2. Message 1 yields the sender's name and address, the To list, the
    // subject, a body of 2 lines and its first line. Delete(1) followed by Disconnect leaves one
    // message in the box.
    host.RunRoutine(QStringLiteral("Leer"), { Value(port) });
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("2"),
            QStringLiteral(
                "Avisos <avisos@corvel.test> ana@corvel.test Órdenes pendientes 2 Quedan 3 órdenes.") }));
    EXPECT_EQ(box.messageCount(), 1u);
}
