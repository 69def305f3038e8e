/*
 * Runs a private MariaDB server for tests, with every file inside m_dir and listening on a free
 * loopback port. start() installs the data directory on its first call, launches mariadbd with
 * serverArguments, and waits until the port answers. On that first start it also creates the
 * database and sets the root password over the Unix socket. Later starts reuse the installed data
 * and the port, and skip the setup. Failures carry the tail of error.log, where the server and its
 * standard error both write.
 */
#include "PrivateMariaDbServer.h"

#include "ConnectionParameters.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvel::test {

namespace {

// Binding to port 0 lets the kernel choose a port, which getsockname reads back before the socket
// closes. The function returns 0 when either call fails.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    ::close(fd);
    return bound ? ntohs(addr.sin_port) : 0;
}

// Root may only run the server when it says so.
QStringList userOption()
{
    // getuid 0 means the tests run as root.
    return ::getuid() == 0 ? QStringList { QStringLiteral("--user=root") } : QStringList {};
}

// Small files and memory: the server holds a few rows.
QStringList smallServer()
{
    return { QStringLiteral("--innodb-log-file-size=4M"), QStringLiteral("--innodb-buffer-pool-size=16M") };
}

} // namespace

PrivateMariaDbServer::PrivateMariaDbServer() = default;

// Servers installed side by side in one /tmp have removed each other's temporary tables.
QStringList PrivateMariaDbServer::ownTemporaryFolder() const
{
    return { QStringLiteral("--tmpdir=") + m_dir.path() };
}

PrivateMariaDbServer::~PrivateMariaDbServer()
{
    // Stops the server so the process does not outlive the object.
    stop();
}

bool PrivateMariaDbServer::installed()
{
    // mariadbd is looked up only in /usr/sbin, while mariadb-install-db is looked up on PATH; both
    // have to be present.
    return !QStandardPaths::findExecutable(QStringLiteral("mariadbd"), { QStringLiteral("/usr/sbin") })
                .isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db")).isEmpty();
}

QStringList PrivateMariaDbServer::serverArguments() const
{
    return QStringList { QStringLiteral("--no-defaults") } + userOption()
        + QStringList { QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
              QStringLiteral("--socket=") + socket(), QStringLiteral("--port=%1").arg(m_port),
              QStringLiteral("--bind-address=127.0.0.1"),
              QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("mariadbd.pid")),
              QStringLiteral("--log-error=") + m_dir.filePath(QStringLiteral("error.log")),
              QStringLiteral("--character-set-server=utf8mb4") }
    + smallServer() + ownTemporaryFolder();
}

::testing::AssertionResult PrivateMariaDbServer::install()
{
    if (!m_dir.isValid())
        return ::testing::AssertionFailure() << "no temporary folder";
    // The port is chosen once, at install, and the later starts keep it.
    m_port = freeLoopbackPort();
    if (m_port <= 0)
        return ::testing::AssertionFailure() << "no free port on 127.0.0.1";
    // Uses the same data folder, size options and temporary folder as the server. Normal root
    // authentication is needed for the ALTER USER in start() to give root a password.
    return runProgram(QStringLiteral("mariadb-install-db"),
        QStringList { QStringLiteral("--no-defaults") } + userOption()
            + QStringList { QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
                QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db") }
            + smallServer() + ownTemporaryFolder(),
        120000);
}

::testing::AssertionResult PrivateMariaDbServer::start()
{
    // install() runs only until it first succeeds; after a failure the next start() tries it
    // again.
    const bool first = !m_installed;
    if (first) {
        if (auto made = install(); !made)
            return made;
        m_installed = true;
    }
    const QString program
        = QStandardPaths::findExecutable(QStringLiteral("mariadbd"), { QStringLiteral("/usr/sbin") });
    // Standard error is appended to the same error.log the server writes with --log-error, so
    // errorLog() shows both.
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("error.log")), QIODevice::Append);
    // Falls back to the bare name, which QProcess then looks up on PATH.
    m_server.start(program.isEmpty() ? QStringLiteral("mariadbd") : program, serverArguments());
    if (!m_server.waitForStarted(30000))
        return ::testing::AssertionFailure()
            << "mariadbd did not start: " << m_server.errorString().toStdString();
    if (auto up = waitUntilAnswering(); !up)
        return up;
    if (!first)
        return ::testing::AssertionSuccess();
    return runProgram(QStringLiteral("mariadb"),
        { QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socket(), QStringLiteral("-uroot"),
            QStringLiteral("-e"),
            QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4; "
                           "ALTER USER 'root'@'localhost' IDENTIFIED BY '%2'; "
                           "CREATE OR REPLACE USER 'root'@'127.0.0.1' IDENTIFIED BY '%2'; "
                           "GRANT ALL ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION; FLUSH PRIVILEGES;")
                .arg(database(), password()) },
        30000);
}

::testing::AssertionResult PrivateMariaDbServer::waitUntilAnswering()
{
    // At most 60 s in all; each ping may take up to 10 s, with 100 ms between tries.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // A server that has exited will never answer, so the loop stops at once and reports the
        // log tail.
        if (m_server.state() != QProcess::Running)
            return ::testing::AssertionFailure() << "mariadbd ended: " << errorLog().toStdString();
        // Any answer will do, a refused password too: the server is listening.
        QProcess ping;
        // Pings over TCP on m_port rather than the socket, because the tests connect through the
        // port.
        ping.start(QStringLiteral("mariadb-admin"),
            { QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                QStringLiteral("-h127.0.0.1"), QStringLiteral("-P%1").arg(m_port), QStringLiteral("-uping"),
                QStringLiteral("ping") });
        ping.waitForFinished(10000);
        if (ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0)
            return ::testing::AssertionSuccess();
        QThread::msleep(100);
    }
    return ::testing::AssertionFailure()
        << "mariadbd did not answer on port " << m_port << ": " << errorLog().toStdString();
}

::testing::AssertionResult PrivateMariaDbServer::stop()
{
    // Also succeeds when start() never launched the process, so the destructor can call stop() in
    // every case.
    if (m_server.state() == QProcess::NotRunning)
        return ::testing::AssertionSuccess();
    // terminate() asks mariadbd to shut down; kill() is used only after 60 s without an exit, and
    // that case is reported as a failure.
    m_server.terminate();
    if (m_server.waitForFinished(60000))
        return ::testing::AssertionSuccess();
    m_server.kill();
    m_server.waitForFinished(10000);
    return ::testing::AssertionFailure() << "mariadbd did not stop when asked";
}

QString PrivateMariaDbServer::errorLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("error.log")));
    // Only the last 4000 bytes of the log are read, which keeps failure messages short.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
}

QString PrivateMariaDbServer::connectionText() const
{
    // Port 3307 and database "t" give "...Port=3307;Database=t;..."; the password sits inside
    // double quotes, and unidacParameters escapes the whole text for the document.
    return QStringLiteral(
        "Provider Name=MySQL;Server=127.0.0.1;Port=%1;Database=%2;User ID=%3;Password=\"%4\"")
        .arg(m_port)
        .arg(database(), user(), password());
}

QString PrivateMariaDbServer::parameters(const QString& tablePrefix) const
{
    return unidacParameters(QStringLiteral("MYSQL"), connectionText(), tablePrefix);
}

} // namespace corvel::test
