#pragma once

#include "support/TestEnvironment.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvel::test {

// A MariaDB server of the test's own, for tests that stop and start it (the one ./test.sh
// starts is shared by tests running in parallel). Its data folder is made once, in a temporary
// folder, with one database; the server listens on 127.0.0.1 at the same port after every start
// and is reached as root with a password, as a real client would.
class PrivateMariaDbServer {
public:
    PrivateMariaDbServer();
    ~PrivateMariaDbServer();
    PrivateMariaDbServer(const PrivateMariaDbServer&) = delete;
    PrivateMariaDbServer& operator=(const PrivateMariaDbServer&) = delete;

    // Whether this machine has the server's programs (mariadbd, mariadb-install-db).
    static bool installed();

    ::testing::AssertionResult start(); // the first start also makes the data folder
    ::testing::AssertionResult stop(); // waits until the process ended
    int port() const { return m_port; }
    QString socket() const { return m_dir.filePath(QStringLiteral("mysql.sock")); }
    static QString database() { return QStringLiteral("corvel_prueba"); }
    static QString user() { return QStringLiteral("root"); }
    static QString password() { return QStringLiteral("corvel"); }

    // The connection text of its database, and the Parametros_conexion document of it.
    QString connectionText() const;
    QString parameters(const QString& tablePrefix) const;

private:
    ::testing::AssertionResult install();
    ::testing::AssertionResult waitUntilAnswering();
    QStringList serverArguments() const;
    QStringList ownTemporaryFolder() const;
    QString errorLog() const;

    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    bool m_installed = false;
};

} // namespace corvel::test

// Tests with a server of their own: under CI=true missing programs fail the test; elsewhere it
// skips.
#define REQUIRE_MARIADB_PROGRAMS()                                                                           \
    do {                                                                                                     \
        if (!::corvel::test::PrivateMariaDbServer::installed()) {                                            \
            if (::corvel::test::runningInCi())                                                               \
                FAIL() << "mariadbd and mariadb-install-db are missing (scripts/install-deps.sh)";           \
            else                                                                                             \
                SKIP_MISSING_FROM_INSTALL("mariadbd and mariadb-install-db (scripts/install-deps.sh)");      \
        }                                                                                                    \
    } while (0)
