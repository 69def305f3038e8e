// Clients that try to wear the stand-in service out or read what is not theirs. Loopback only;
// every loop is bounded in count and in time.
#include "GuardedServer.h"
#include "ServiceProgram.h"
#include "StandIn.h"

#include "platform/core/CorvelError.h"
#include "platform/data/HttpClient.h"
#include "runtime/TOParser.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace corvel;
using corvel::test::StandIn;
using corvel::tools::AnswerBudget;
using corvel::tools::QueryRunner;
using corvel::tools::QueryTarget;
using corvel::tools::WorkspaceEntry;
using corvel::tools::WorkspaceService;

namespace {

// A plain TCP connection to 127.0.0.1, for the bytes no well-behaved client sends.
class RawConnection {
public:
    // Connects at once. A failed connect leaves m_connected false, which makes every send report
    // false, so tests treat a refused connection like a dropped one.
    explicit RawConnection(int port)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        const timeval bound { 30, 0 }; // a send the service never takes fails instead of hanging
        setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closes the descriptor even when the connect failed. Copying is deleted so that only one
    // owner closes it.
    ~RawConnection() { ::close(m_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the service no longer takes the bytes.
    bool send(const QByteArray& bytes) const
    {
        // Loops because send may take only part of the buffer. MSG_NOSIGNAL turns a write to a
        // closed peer into an error return, instead of SIGPIPE ending the test process.
        for (qsizetype sent = 0; m_connected && sent < bytes.size();) {
            const ssize_t n
                = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            // A return of 0 or -1, including a send timeout after 30 s, means the service stopped
            // taking bytes.
            if (n <= 0)
                return false;
            sent += n;
        }
        return m_connected;
    }

    // Whether the service answered or closed the connection within `ms`.
    bool heardWithin(int ms) const
    {
        pollfd p { m_fd, POLLIN, 0 };
        // The socket is readable on data and on a close alike, so this is true for either. A poll
        // error returns -1 and counts as not heard.
        return ::poll(&p, 1, ms) > 0;
    }

    // What the service sends until its answer's headers are complete or it closes the
    // connection, 30 s at most.
    QByteArray answerHead() const
    {
        QByteArray answer;
        char buffer[4096];
        // 300 tries of 100 ms make the 30 s bound. The loop stops early once a blank line ends the
        // headers, or on a close or an error.
        for (int i = 0; i < 300 && !answer.contains("\r\n\r\n"); ++i) {
            if (!heardWithin(100))
                continue;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            answer.append(buffer, n);
        }
        return answer;
    }

private:
    int m_fd;
    bool m_connected = false;
};

// The workspace the tests log into: code DEMO over the database file central.db.
WorkspaceEntry demoWorkspace()
{
    WorkspaceEntry demo;
    demo.code = "DEMO";
    demo.databaseName = "central.db";
    return demo;
}

// Logs in with accion 2 for the given workspace and reads the Sesion value from the parsed answer.
QString sessionOf(const StandIn& standIn, const QString& workspace)
{
    HttpForm login;
    login.addField("accion", "2").addField("espacio_trabajo", workspace);
    const QByteArray answer = HttpClient().post(standIn.url(WorkspaceService::WorkspacePath), login).body;
    return TOParser(QString::fromUtf8(answer), false).Value("Sesion");
}

// A query request of the test's own session; the client gives up after `timeoutMs`.
HttpResponse query(const StandIn& standIn, const QString& database, const QString& statement,
    int timeoutMs = 30000, const QueryTarget& server = {})
{
    // Sends the StandIn's own session, plus the server fields, which are empty when no QueryTarget
    // is given. HTTP errors come back as a response instead of an exception.
    HttpForm form;
    form.addField("sesion", standIn.session)
        .addField("nombre_base", database)
        .addField("sentencia", statement);
    form.addField("servidor", server.server).addField("puerto", server.port);
    form.addField("usuario", server.usuario).addField("clave", server.key);
    HttpClient client;
    client.setFailOnHttpError(false);
    client.setTimeoutMs(timeoutMs);
    return client.post(standIn.service->queryUrl(), form);
}

// The login's answer, or the error of a login that did not come back within `timeoutMs`.
QString loginWithin(const StandIn& standIn, int timeoutMs)
{
    HttpForm login;
    login.addField("accion", "2").addField("espacio_trabajo", "DEMO");
    HttpClient client;
    client.setTimeoutMs(timeoutMs);
    try {
        return QString::fromUtf8(client.post(standIn.url(WorkspaceService::WorkspacePath), login).body);
    } catch (const CorvelError& e) {
        return e.message();
    }
}

// Resident memory in kB from the VmRSS line of /proc/<pid>/status, or -1 when the file or the line
// is missing.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Sends 48 chunks of 1 MiB after the headers. The service may stop reading early, so sends fail,
// or answer 413 once the body passes its limit. It must never answer 200, which would mean it read
// the whole body.
TEST(HostileClients, aChunkedBodyPastTheLimitIsRefusedWithoutBeingReadWhole)
{
    StandIn standIn({ demoWorkspace() });
    RawConnection connection(standIn.service->port());
    ASSERT_TRUE(connection.send("POST /servicios/Corvel_espacio_trabajo.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n"));
    // Chunk sizes are hexadecimal in chunked encoding: 100000 hex is 1048576, matching the 1 << 20
    // bytes that follow.
    const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, 'x') + "\r\n";
    constexpr int Chunks = 48; // three times the limit
    int sent = 0;
    while (sent < Chunks && connection.send(chunk))
        ++sent;
    // The closing zero-size chunk goes out only if every chunk was taken.
    if (sent == Chunks)
        connection.send("0\r\n\r\n");
    const QByteArray answer = connection.answerHead();
    // Either the service stopped reading (sent < 48) or it refused with 413.
    EXPECT_TRUE(sent < Chunks || answer.startsWith("HTTP/1.1 413")) << answer.left(100).toStdString();
    EXPECT_FALSE(answer.startsWith("HTTP/1.1 200")) << "read whole";

    // A fresh login after the refused upload shows the upload did not tie up the service.
    EXPECT_FALSE(sessionOf(standIn, "DEMO").isEmpty()) << "the service answers the next client";
}

// Eight clients each send a request line and then a header at one byte per 100 ms. With a
// one-second request timeout the service must cut off each of them, while a normal GET sent
// meanwhile is answered.
TEST(HostileClients, tricklingClientsAreCutOffWhileOthersAreServed)
{
    StandIn standIn;
    standIn.updateFile("version_actual.html", "1.0.0.2");
    standIn.service->setRequestTimeout(std::chrono::seconds(1));
    constexpr int Clients = 8;
    constexpr int Bytes = 300; // one every 100 ms: 30 s at most
    std::atomic<int> cut = 0;
    std::vector<std::thread> tricklers;
    for (int c = 0; c < Clients; ++c)
        tricklers.emplace_back([&] {
            RawConnection connection(standIn.service->port());
            if (!connection.send("GET /servicios/Corvel/version_actual.html HTTP/1.1\r\nX-Relleno: "))
                return;
            for (int i = 0; i < Bytes; ++i)
                if (!connection.send("x") || connection.heardWithin(100)) {
                    ++cut;
                    return;
                }
        });
    QByteArray version;
    try {
        // The well-behaved request runs while the tricklers still hold their connections.
        version = HttpClient().get(standIn.url("/servicios/Corvel/version_actual.html")).body;
    } catch (const CorvelError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    for (auto& t : tricklers)
        t.join();
    EXPECT_EQ(version, "1.0.0.2");
    // Every trickler must be cut before its 30 s run out.
    EXPECT_EQ(cut, Clients) << "clients kept their connection for as long as they trickled";
}

// Runs the service program as its own process with --record and posts ten 15 MiB bodies. Resident
// memory must grow little after the first two, and the record file must hold one line per request.
TEST(HostileClients, theProgramKeepsWhatItReceivesInItsRecordFileOnly)
{
    StandIn files; // only for its folder
    const QString record = files.dir.filePath("requests.jsonl");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Memory the allocator keeps for reuse is not memory the service holds on to.
    environment.insert("MALLOC_ARENA_MAX", "1");
    // quarantine_size_mb=0 keeps AddressSanitizer from holding freed blocks, which would otherwise
    // still count as resident.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":quarantine_size_mb=0");
    tool.setProcessEnvironment(environment);
    // Returns the base URL, or an empty text when the program did not start; its stderr then says
    // why.
    const QString base = corvel::test::startServiceProgram(tool, { "--record", record });
    ASSERT_FALSE(base.isEmpty()) << tool.readAllStandardError().toStdString();

    HttpForm form;
    form.addField("accion", "2").addField("relleno", QString(15 << 20, QLatin1Char('x')));
    HttpClient client;
    constexpr int Bodies = 10;
    qint64 settled = 0;
    for (int i = 0; i < Bodies; ++i) {
        EXPECT_EQ(client.post(base + WorkspaceService::WorkspacePath, form).status, 200);
        // Memory is measured after the second body, once buffers for a body of this size exist, so
        // the comparison covers the eight later bodies.
        if (i == 1)
            settled = residentKb(tool.processId());
    }
    // kB shifted by 10 gives MiB. 64 is well under the 120 MiB that eight more 15 MiB bodies would
    // add if they were kept.
    const qint64 grownMb = (residentKb(tool.processId()) - settled) >> 10;
    EXPECT_LT(grownMb, 64) << "eight more 15 MB bodies stayed in memory";

    QFile log(record);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    qint64 lines = 0;
    // Counts newline bytes, one per recorded request.
    for (char c = 0; log.getChar(&c);)
        lines += c == '\n';
    EXPECT_EQ(lines, Bodies);
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(30000));
}

// Only sessions the service handed out may query. No session, a made-up one, or one from a login
// to an unknown workspace gets 403 with a fixed text. A login to demo in lower case and the
// StandIn's own session both get the rows.
TEST(HostileClients, queryServiceAnswersOnlyTheSessionsItGaveOut)
{
    StandIn standIn({ demoWorkspace() });
    standIn.sqlite("central.db",
        "create table usuario(Nombre text, Clave text); insert into usuario values ('ANA', 'f00d');");
    HttpClient client;
    client.setFailOnHttpError(false);
    struct Case {
        const char* what;
        QString session;
        int status;
    };
    const Case cases[] = {
        { "none", {}, 403 },
        { "made up", "0123456789abcdef", 403 },
        { "of a workspace the service does not know", sessionOf(standIn, "OTRO"), 403 },
        { "of a login", sessionOf(standIn, "demo"), 200 },
        { "opened for a caller that does not log in", standIn.session, 200 },
    };
    for (const Case& c : cases) {
        HttpForm form;
        form.addField("nombre_base", "central.db").addField("sentencia", "select Nombre, Clave from usuario");
        if (!c.session.isNull())
            form.addField("sesion", c.session);
        const HttpResponse r = client.post(standIn.service->queryUrl(), form);
        EXPECT_EQ(r.status, c.status) << c.what;
        // Rows come back as Nombre;Clave; and must appear exactly when access is granted.
        EXPECT_EQ(r.body.contains("ANA;f00d;"), c.status == 200) << c.what << ": " << r.body.toStdString();
        if (c.status == 403) {
            EXPECT_EQ(r.body, "sesion no valida") << c.what;
        }
    }
}

// Two statements in one request (ci = 2, c1 and c2). The first answers normally. The second,
// 100000 rows of 2000 hex characters, passes the 128 MB budget and is replaced by an error record
// instead of being sent.
TEST(HostileClients, anAnswerPastItsBudgetIsAnErrorInsteadOfTheWholeTable)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(x integer); insert into t values (7);");
    HttpForm form;
    form.addField("sesion", standIn.session).addField("nombre_base", "central.db").addField("ci", "2");
    form.addField("c1", "select x from t");
    // About 200 MB of rows against a budget of 128.
    form.addField("c2",
        "with recursive c(x) as (select 1 union all select x + 1 from c limit 100000)"
        " select x, hex(zeroblob(1000)) from c");
    const QByteArray answer = HttpClient().post(standIn.service->queryUrl(), form).body;
    // The first result starts with code 0. The second follows a \r separator and carries -1 and
    // the budget message.
    EXPECT_TRUE(answer.startsWith("rc1|0;")) << answer.left(100).toStdString();
    EXPECT_TRUE(answer.contains("\rrc2|-1;0;0;0;0;respuesta demasiado grande: mas de 128 MB;|"))
        << answer.left(200).toStdString();
    // Under 1 MiB in all shows the oversized rows were left out.
    EXPECT_LT(answer.size(), 1 << 20);
}

// The same budget, checked while rows are read from a MariaDB server: 5000 rows of 1000 characters
// pass a 1 MiB budget, while three short rows fit.
TEST(HostileClients, aMariaDbAnswerIsCutAtItsBudgetWhileItIsRead)
{
    REQUIRE_MARIADB();
    const auto db = corvel::test::mariaDbServer();
    const QueryRunner runner({});
    const QueryTarget target { db.host, QString::number(db.port), db.user, db.password, "mysql" };
    const QByteArray cut
        = runner.run(target, { "select seq, repeat('x', 1000) from seq_1_to_5000" }, AnswerBudget(1 << 20));
    EXPECT_TRUE(cut.startsWith("rc1|-1;0;0;0;0;respuesta demasiado grande: mas de 1 MB;|"))
        << cut.left(200).toStdString();
    const QByteArray fits = runner.run(target, { "select seq from seq_1_to_3" }, AnswerBudget(1 << 20));
    // The answer that fits carries code 0, then OK and the column name seq.
    EXPECT_TRUE(fits.startsWith("rc1|0;3;0;1;3;OK;|seq;|")) << fits.toStdString();
}

} // namespace

namespace {

// A recursive CTE with no stopping condition, so count(*) never finishes.
constexpr const char* Endless
    = "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c";

// With a one-second statement limit, an endless statement alone, one after others in the same
// text, and one that yields no row while it scans must each end with the time-limit record within
// 10 s.
TEST(HostileClients, aStatementPastTheTimeLimitIsStoppedWithAClearAnswer)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(x integer); insert into t values (1);");
    standIn.service->setStatementTimeout(std::chrono::seconds(1));
    const QByteArray limit = "rc1|-1;0;0;0;0;consulta demasiado larga: mas de 1 s;|";
    struct Case {
        const char* what;
        QString statement;
    };
    const Case cases[] = {
        { "a recursive statement without end", Endless },
        { "the last of several in one text", QStringLiteral("select 1; select 2; ") + Endless },
        { "rows taken one by one, endlessly",
            "with recursive c(x) as (select 1 union all select x + 1 from c) select x from c where x < 0" },
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        // The client waits 20 s, so the answer must come from the service's limit and not from a
        // client timeout.
        const HttpResponse r = query(standIn, "central.db", c.statement, 20000);
        EXPECT_TRUE(r.body.startsWith(limit)) << c.what << ": " << r.body.left(200).toStdString();
        EXPECT_LT(clock.elapsed(), 10000) << c.what;
    }
    // The service is whole afterwards: the next statement runs.
    const QByteArray after = query(standIn, "central.db", "select x from t").body;
    // A quick statement still runs after the stops.
    EXPECT_TRUE(after.startsWith("rc1|0;")) << after.toStdString();

    // A statement waiting for a lock another holds waits no longer than the limit either.
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open(QDir(standIn.dir.filePath("data")).filePath("central.db").toUtf8().constData(), &holder),
        SQLITE_OK);
    // An exclusive transaction on another connection locks the database file, so the query can
    // only wait.
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    const HttpResponse locked = query(standIn, "central.db", "select x from t", 20000);
    // The lock is released only after the answer arrived, so the answer cannot come from the lock
    // ending.
    sqlite3_close(holder);
    // A lock wait counts against the same limit and gives the same answer.
    EXPECT_TRUE(locked.body.startsWith(limit)) << locked.body.left(200).toStdString();
}

// Through the query service against MariaDB: a sleep, a sleep after another statement, and a
// statement that first lifts max_statement_time must each return the time-limit record.
TEST(HostileClients, aMariaDbStatementPastTheTimeLimitIsStopped)
{
    REQUIRE_MARIADB();
    const auto db = corvel::test::mariaDbServer();
    StandIn standIn;
    standIn.service->setStatementTimeout(std::chrono::seconds(1));
    const QueryTarget server { db.host, QString::number(db.port), db.user, db.password, {} };
    struct Case {
        const char* what;
        const char* statement;
        int withinMs;
    };
    const Case cases[] = {
        { "a sleep", "select sleep(60)", 10000 },
        { "the last of several", "select 1; select sleep(60)", 10000 },
        // The server no longer stops it; the service stops waiting a few seconds later.
        { "one that lifts its own limit", "set session max_statement_time = 0; select sleep(60)", 15000 },
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const HttpResponse r = query(standIn, "mysql", c.statement, 30000, server);
        EXPECT_TRUE(r.body.startsWith("rc1|-1;0;0;0;0;consulta demasiado larga: mas de 1 s;|"))
            << c.what << ": " << r.body.left(200).toStdString();
        EXPECT_LT(clock.elapsed(), c.withinMs) << c.what;
    }
    // A quick statement afterwards shows the service still reaches the server.
    const QByteArray after = query(standIn, "mysql", "select 41 + 1", 30000, server).body;
    EXPECT_TRUE(after.startsWith("rc1|0;")) << after.toStdString();
}

// Forty queries, all blocked on a held lock and each running to its four-second limit, must not
// keep a login sent half a second later from being answered within 2 s.
TEST(HostileClients, longStatementsLeaveAWorkerForALogin)
{
    StandIn standIn({ demoWorkspace() });
    standIn.sqlite("central.db", "create table t(x integer); insert into t values (1);");
    standIn.service->setStatementTimeout(std::chrono::seconds(4));
    // Every statement waits for the lock the test holds, to the end of its time.
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open(QDir(standIn.dir.filePath("data")).filePath("central.db").toUtf8().constData(), &holder),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    constexpr int Requests = 40;
    std::vector<QByteArray> answers(Requests);
    std::vector<std::thread> clients;
    for (int i = 0; i < Requests; ++i)
        clients.emplace_back([&, i] {
            try {
                answers[size_t(i)] = query(standIn, "central.db", "select x from t").body;
            } catch (const CorvelError& e) {
                answers[size_t(i)] = e.message().toUtf8();
            }
        });
    // Gives the query threads time to reach the service and take its workers before the login.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // 2 s is half the statement limit, so the login cannot be waiting for a blocked query to free
    // a worker.
    const QString login = loginWithin(standIn, 2000);
    EXPECT_TRUE(login.startsWith("Sesion=") && login.contains("ParametrosConexionMN="))
        << login.toStdString();

    for (auto& t : clients)
        t.join();
    sqlite3_close(holder);
    // As many as there are workers ran to their limit; the others found every worker taken for
    // longer than a request waits for one, and were told so.
    int ran = 0, busy = 0;
    // Each answer is either the time-limit record or the busy text. Counting both checks the split
    // against the worker count.
    for (const QByteArray& a : answers) {
        ran += a.startsWith("rc1|-1;0;0;0;0;consulta demasiado larga: mas de 4 s;|");
        busy += a == "servicio ocupado: intente de nuevo";
    }
    EXPECT_EQ(ran, corvel::tools::GuardedServer::Workers);
    EXPECT_EQ(busy, Requests - corvel::tools::GuardedServer::Workers);
}

// A hundred connections trickle a header at one byte per 100 ms for up to 4 s, against a 4 s
// request timeout. A login must still be answered within 2 s.
TEST(HostileClients, slowClientsLeaveAThreadForALogin)
{
    StandIn standIn({ demoWorkspace() });
    standIn.service->setRequestTimeout(std::chrono::seconds(4));
    constexpr int Clients = 100;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int c = 0; c < Clients; ++c) {
        slow.push_back(std::make_unique<RawConnection>(standIn.service->port()));
        // The header line is never finished, so the service is left waiting for the rest of the
        // request.
        slow.back()->send("GET /servicios/Corvel/version_actual.html HTTP/1.1\r\nX-Relleno: ");
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        for (int i = 0; i < 40 && !done; ++i) { // a byte each 100 ms for at most 4 s
            for (const auto& connection : slow)
                connection->send("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Lets the slow connections reach the service before the login.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QString login = loginWithin(standIn, 2000);
    // Stops the trickle once the login has its answer.
    done = true;
    trickle.join();
    EXPECT_TRUE(login.startsWith("Sesion=") && login.contains("ParametrosConexionMN="))
        << login.toStdString();
}

// A statement against one database must not touch other files. ATTACH and DETACH get the refusal
// record, vacuum into fails with its own error, and afterwards no new file exists while the
// outside table still has its one row.
TEST(HostileClients, aStatementReachesNoFileOutsideTheDataFolder)
{
    StandIn standIn;
    standIn.sqlite("central.db", "create table t(x integer); insert into t values (1);");
    const QString outside = standIn.dir.filePath("fuera.db");
    {
        sqlite3* db = nullptr;
        sqlite3_open(outside.toUtf8().constData(), &db);
        sqlite3_exec(db, "create table secreto(clave text); insert into secreto values ('f00d');", nullptr,
            nullptr, nullptr);
        sqlite3_close(db);
    }
    const QString created = standIn.dir.filePath("nuevo.db");
    // Wraps paths as SQL string literals.
    const auto quoted = [](const QString& path) { return "'" + path + "'"; };
    const QByteArray refused = "rc1|23;0;0;0;0;ATTACH y DETACH no estan permitidos;|";
    struct Case {
        QString statement;
        QByteArray answer; // how the answer begins
    };
    const Case cases[] = {
        { "attach database " + quoted(outside) + " as fuera; select clave from fuera.secreto", refused },
        { "attach " + quoted(outside) + " as fuera; insert into fuera.secreto values ('escrito')", refused },
        { "attach database " + quoted(created) + " as nuevo; create table nuevo.t(x integer)", refused },
        { "select 1; detach database main", refused },
        // Another way to write a file: an error of its own, so long as it writes nothing.
        { "vacuum into " + quoted(created), "rc1|1;" },
    };
    for (const Case& c : cases) {
        const QByteArray answer = query(standIn, "central.db", c.statement).body;
        EXPECT_TRUE(answer.startsWith(c.answer))
            << c.statement.toStdString() << ": " << answer.left(200).toStdString();
        // The outside row's value appears in no answer.
        EXPECT_FALSE(answer.contains("f00d")) << c.statement.toStdString();
    }
    // Neither attach nor vacuum into created the new file.
    EXPECT_FALSE(QFile::exists(created));
    sqlite3* db = nullptr;
    sqlite3_open(outside.toUtf8().constData(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from secreto", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Still one row, so the insert through an attached name wrote nothing.
    EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "the file outside was written";
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// Runs the service program with its own data folder and sends oversized requests over raw sockets:
// a declared 100 MiB length, a 4 MiB request line with no end, and twenty 20 MiB bodies, half of
// them chunked. Each must be refused, and resident memory must grow by less than 64 MiB.
TEST(HostileClients, largeBodiesAreRefusedAndTheirMemoryGivenBack)
{
    StandIn files; // only for its folder
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":quarantine_size_mb=0");
    tool.setProcessEnvironment(environment);
    const QString base = corvel::test::startServiceProgram(tool, { "--data", files.dir.filePath("data") });
    ASSERT_FALSE(base.isEmpty()) << tool.readAllStandardError().toStdString();
    // The port is the text after the last colon of the base URL.
    const int port = base.section(':', -1).toInt();
    const QByteArray head = "POST /servicios/Corvel_espacio_trabajo.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\n";
    {
        // Refused on its declared length, before the client sends a byte of it.
        RawConnection connection(port);
        // 104857600 bytes is 100 MiB. Only the headers are sent, and the 413 must come anyway.
        ASSERT_TRUE(connection.send(head + "Content-Length: 104857600\r\n\r\n"));
        EXPECT_TRUE(connection.answerHead().startsWith("HTTP/1.1 413"));
    }
    {
        // A request line with no end is not gathered past what any request needs.
        RawConnection connection(port);
        const bool tookAll = connection.send("GET /" + QByteArray(4 << 20, 'x'));
        // Either the service stopped taking the line before 4 MiB, or it answered or closed within
        // 2 s after it.
        EXPECT_TRUE(!tookAll || connection.heardWithin(2000)) << "the service went on reading the line";
    }
    // The baseline is taken after the two probes, so only the twenty bodies are measured.
    const qint64 before = residentKb(tool.processId());
    const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, 'x') + "\r\n";
    constexpr int Bodies = 20;
    int refused = 0;
    for (int i = 0; i < Bodies; ++i) {
        // Chunked bodies, and declared ones sent all the same: their bytes are no next request.
        RawConnection connection(port);
        // Even turns send 1 MiB chunks with chunked encoding. Odd turns declare 20971520 bytes (20
        // MiB) and send them in 1 MiB blocks.
        const bool chunked = i % 2 == 0;
        connection.send(head
            + (chunked ? QByteArray("Transfer-Encoding: chunked\r\n\r\n")
                       : "Content-Length: 20971520\r\n\r\n"));
        // Stops after twenty blocks, or as soon as the service stops taking bytes.
        for (int c = 0; c < 20 && connection.send(chunked ? chunk : QByteArray(1 << 20, 'x')); ++c) { }
        // Each connection must get 413, however its body was framed.
        refused += connection.answerHead().startsWith("HTTP/1.1 413");
    }
    EXPECT_EQ(refused, Bodies);
    const qint64 grownMb = (residentKb(tool.processId()) - before) >> 10;
    EXPECT_LT(grownMb, 64) << "the refused bodies stayed in memory";
    // Ends the program and waits up to 30 s for it to exit.
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(30000));
}

} // namespace
