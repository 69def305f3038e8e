#include "TestEnvironment.h"

#include "ConnectionParameters.h"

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
    return qEnvironmentVariable("CI").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QString sourceDir()
{
    return qEnvironmentVariable("CORVEL_SOURCE_DIR");
}

namespace {

std::mutex g_mutex;
std::vector<QString> g_scratch;

bool runClient(const QString& sql)
{
    const MariaDbServer s = mariaDbServer();
    QStringList args { QStringLiteral("--protocol=TCP"), QStringLiteral("-h"), s.host, QStringLiteral("-P"),
        QString::number(s.port), QStringLiteral("-u"), s.user };
    if (!s.password.isEmpty())
        args << QStringLiteral("-p") + s.password;
    args << QStringLiteral("-e") << sql;
    QProcess p;
    p.start(QStringLiteral("mariadb"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void dropScratch()
{
    std::lock_guard lock(g_mutex);
    for (const QString& db : g_scratch)
        runClient(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
}

} // namespace

QString createScratchMariaDbDatabase(const QString& prefix)
{
    const QString name
        = QStringLiteral("%1_%2").arg(prefix).arg(QRandomGenerator::system()->generate() % 1000000000u);
    if (!runClient(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name)))
        return {};
    std::lock_guard lock(g_mutex);
    if (g_scratch.empty())
        std::atexit(dropScratch);
    g_scratch.push_back(name);
    return name;
}

QString mariaDbConnectionText(const QString& database)
{
    const MariaDbServer s = mariaDbServer();
    return QStringLiteral("Provider Name=MySQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=\"%5\"")
        .arg(s.host)
        .arg(s.port)
        .arg(database, s.user, s.password);
}

QString mariaDbParameters(const QString& database, const QString& tablePrefix)
{
    if (!mariaDbServer().available())
        return QString();
    return unidacParameters(QStringLiteral("MYSQL"), mariaDbConnectionText(database), tablePrefix);
}

} // namespace corvel::test
