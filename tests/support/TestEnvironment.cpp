/*
 * Reads the private MariaDB server's settings from environment variables on each call, and builds
 * from them the connection texts, ODBC strings and parameter documents that tests hand to the code
 * under test. Scratch databases are made by running the mariadb command-line client over TCP. Each
 * name goes into a process-wide list guarded by a mutex, and the first creation registers an exit
 * handler that drops every listed database. runProgram is the shared way to run an external
 * program and turn its outcome into a gtest assertion.
 */
#include "TestEnvironment.h"

#include "ConnectionParameters.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace corvel::test {

MariaDbServer mariaDbServer()
{
    MariaDbServer s;
    s.socket = qEnvironmentVariable("CORVEL_TEST_MARIADB_SOCKET");
    s.host = QStringLiteral("127.0.0.1");
    s.port = qEnvironmentVariableIntValue("CORVEL_TEST_MARIADB_PORT");
    s.user = qEnvironmentVariable("CORVEL_TEST_MARIADB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("CORVEL_TEST_MARIADB_PASSWORD");
    return s;
}

bool runningInCi()
{
    // Any case of "true" counts, so CI=TRUE also makes missing tools fail tests instead of
    // skipping them.
    return qEnvironmentVariable("CI").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QString sourceDir()
{
    return qEnvironmentVariable("CORVEL_SOURCE_DIR");
}

::testing::AssertionResult runProgram(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess p;
    // A program that cannot be started is also reported as "did not finish", since waitForFinished
    // then returns false.
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs))
        return ::testing::AssertionFailure() << program.toStdString() << " did not finish";
    // A crash and a non-zero exit code both fail; only standard error is carried, and standard
    // output is dropped.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return ::testing::AssertionFailure()
            << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

namespace {

// g_mutex guards g_scratch, the names to drop at exit: createScratchMariaDbDatabase appends to it
// and dropScratch walks it.
std::mutex g_mutex;
std::vector<QString> g_scratch;

bool runClient(const QString& sql)
{
    const MariaDbServer s = mariaDbServer();
    // Always TCP to host and port; the socket setting is not used here.
    QStringList args { QStringLiteral("--protocol=TCP"), QStringLiteral("-h"), s.host, QStringLiteral("-P"),
        QString::number(s.port), QStringLiteral("-u"), s.user };
    // The password shares one argument with -p, because a separate argument would be read as a
    // database name and the client would prompt; with an empty password no -p is given at all.
    if (!s.password.isEmpty())
        args << QStringLiteral("-p") + s.password;
    args << QStringLiteral("-e") << sql;
    // Failures are reduced to a bool, and the client's error output is not kept.
    return bool(runProgram(QStringLiteral("mariadb"), args, 30000));
}

void dropScratch()
{
    // Runs once at exit; every drop is attempted and its result ignored, so one failure does not
    // stop the rest.
    std::lock_guard lock(g_mutex);
    for (const QString& db : g_scratch)
        runClient(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
}

} // namespace

QString createScratchMariaDbDatabase(const QString& prefix)
{
    // The suffix is random and below 10^9, so prefix "informes" gives something like
    // "informes_123456789"; if the name is already taken, CREATE DATABASE fails and an empty name
    // is returned.
    const QString name
        = QStringLiteral("%1_%2").arg(prefix).arg(QRandomGenerator::system()->generate() % 1000000000u);
    if (!runClient(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name)))
        return {};
    std::lock_guard lock(g_mutex);
    // atexit is registered only with the first name, so dropScratch runs once however many
    // databases are made; a failed CREATE returns earlier and registers nothing.
    if (g_scratch.empty())
        std::atexit(dropScratch);
    g_scratch.push_back(name);
    return name;
}

QString mariaDbOdbcDriver()
{
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    // The registered name wins when odbcinst.ini mentions it, then the first library path that
    // exists, and otherwise the registered name anyway.
    if (ini.open(QIODevice::ReadOnly) && ini.readAll().contains("[MariaDB Unicode]"))
        return QStringLiteral("{MariaDB Unicode}");
    for (const char* path :
        { "/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libmaodbc.so" }) {
        if (QFileInfo::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    }
    return QStringLiteral("{MariaDB Unicode}");
}

QString mariaDbOdbcString(const QString& database)
{
    const MariaDbServer s = mariaDbServer();
    // Option 2: the server reports matched rows, as the native driver is asked to.
    return QStringLiteral("Driver=%1;Server=%2;Port=%3;Database=%4;UID=%5;PWD=%6;Option=2")
        .arg(mariaDbOdbcDriver(), s.host)
        .arg(s.port)
        .arg(database, s.user, s.password);
}

QString mariaDbConnectionText(const QString& database)
{
    const MariaDbServer s = mariaDbServer();
    // Only the password is quoted; the other values go in as they are.
    return QStringLiteral("Provider Name=MySQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=\"%5\"")
        .arg(s.host)
        .arg(s.port)
        .arg(database, s.user, s.password);
}

QString mariaDbQueryServiceText(const QString& queryUrl, const QString& database)
{
    const MariaDbServer s = mariaDbServer();
    // A ';' inside a value of the text is written "\\;".
    return QStringLiteral("URL=%1;Servidor=%2;Puerto=%3;Usuario=%4;Clave=%5;Nombre_base=%6;")
        .arg(queryUrl, s.host, QString::number(s.port), s.user, QString(s.password).replace(';', "\\;"),
            database);
}

QString mariaDbParameters(const QString& database, const QString& tablePrefix)
{
    // Checking first means no text is built for a server that was never started.
    if (!mariaDbServer().available())
        return QString();
    return unidacParameters(QStringLiteral("MYSQL"), mariaDbConnectionText(database), tablePrefix);
}

QString scratchMariaDbParameters(const QString& prefix, const QString& tablePrefix)
{
    // Without a server the client is never run, so no database is attempted and no exit handler is
    // registered.
    if (!mariaDbServer().available())
        return QString();
    const QString database = createScratchMariaDbDatabase(prefix);
    return database.isEmpty() ? QString() : mariaDbParameters(database, tablePrefix);
}

} // namespace corvel::test
