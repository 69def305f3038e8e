#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace corvel::test {

// The private MariaDB server that ./test.sh starts. Tests that need it call
// REQUIRE_MARIADB(): under CI=true a missing server fails the test; elsewhere it skips.
struct MariaDbServer {
    QString socket; // CORVEL_TEST_MARIADB_SOCKET
    QString host; // 127.0.0.1
    int port = 0; // CORVEL_TEST_MARIADB_PORT
    QString user; // CORVEL_TEST_MARIADB_USER (root)
    QString password; // CORVEL_TEST_MARIADB_PASSWORD (may be empty)
    bool available() const { return port > 0 || !socket.isEmpty(); }
};

MariaDbServer mariaDbServer();
bool runningInCi();

// A fresh database on the private server, dropped when the process ends; returns its name.
QString createScratchMariaDbDatabase(const QString& prefix);

// MariaDB Connector/ODBC, by its registered name when the system lists it, else by its library.
QString mariaDbOdbcDriver();
// A DSN-less ODBC string for a database of the private server; updates report matched rows.
QString mariaDbOdbcString(const QString& database);

// The connection text of a database on the private server.
QString mariaDbConnectionText(const QString& database);

// The connection text of the HTTP query service at `queryUrl` for a database on the private server.
QString mariaDbQueryServiceText(const QString& queryUrl, const QString& database);

// The Parametros_conexion document of a database on the private server ("UNIDAC", "MYSQL",
// the given table prefix); empty when no server runs.
QString mariaDbParameters(const QString& database, const QString& tablePrefix);

// The same for a fresh database (see createScratchMariaDbDatabase); empty when no server runs or
// the database cannot be made.
QString scratchMariaDbParameters(const QString& prefix, const QString& tablePrefix);

QString sourceDir(); // the checkout (CORVEL_SOURCE_DIR)

// Runs `program` to its end; a failure says what went wrong, with the program's error output.
::testing::AssertionResult runProgram(const QString& program, const QStringList& arguments, int timeoutMs);

} // namespace corvel::test

// A skip for want of something that scripts/install-deps.sh installs (a package, a locale): ctest
// counts a skip as a pass, so ./test.sh lists every skip with its reason after the run and, under
// CI=true, fails on those whose reason begins with this prefix.
#define SKIP_MISSING_FROM_INSTALL(what) GTEST_SKIP() << "missing from the install: " << what

#define REQUIRE_MARIADB()                                                                                    \
    do {                                                                                                     \
        if (!::corvel::test::mariaDbServer().available()) {                                                  \
            if (::corvel::test::runningInCi())                                                               \
                FAIL() << "the private MariaDB server is not running (see ./test.sh)";                       \
            else                                                                                             \
                GTEST_SKIP() << "no private MariaDB server (run ./test.sh)";                                 \
        }                                                                                                    \
    } while (0)
