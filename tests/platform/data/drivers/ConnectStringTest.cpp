/*
 * Tests how connect strings are read and turned into a ConnectionRecipe: generic parsing in
 * ConnectString, translation of OLE DB and UniDAC strings into a driver kind plus its settings or
 * an ODBC string, and ConnectionFactory's reaction to a recipe. Unsupported providers produce a
 * recipe with DriverKind::None and a non-empty error, which the factory raises. The last test
 * opens a real ODBC connection to show the translated string reaches the FreeTDS driver.
 */
#include "platform/data/ConnectString.h"
#include "platform/core/CorvelError.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/OleDbConnectString.h"
#include "platform/data/UniDacConnectString.h"

#include <gtest/gtest.h>

using namespace corvel;

// Each case gives a connect string, the key to ask for, and the value expected back.
TEST(ConnectString, ReadsQuotedBracedAndRepeatedValues)
{
    struct Case {
        const char* text;
        const char* key;
        const char* expected;
    } cases[] = {
        { "Server=db1;Port=3306", "server", "db1" },
        { "  User ID = ana ;Password=x", "USER ID", "ana" },
        { "Password='a;b';Database=d", "Password", "a;b" },
        { "Password=\"say \"\"hi\"\"\";Database=d", "Password", "say \"hi\"" },
        { "Password='it''s'", "Password", "it's" },
        { "PWD={x;}}y};UID=u", "PWD", "x;}y" },
        { "Database=first;database=second", "Database", "second" },
        { "flag;Database=d", "Database", "d" },
        { "Database=", "Database", "" },
        { "Password= 'spaced' ;x=1", "Password", "spaced" },
    };
    // Keys match regardless of case and spacing, and quoted values keep their separators. A
    // doubled quote or doubled closing brace stands for one. A repeated key keeps its last value,
    // a bare token with no "=" is dropped, and an empty value is still a value.
    for (const Case& c : cases) {
        const ConnectString cs = ConnectString::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(cs.value(QString::fromUtf8(c.key)).toStdString(), c.expected) << c.text;
    }
    EXPECT_FALSE(ConnectString::parse(QStringLiteral("flag;Database=d")).contains(QStringLiteral("flag")));
    EXPECT_EQ(ConnectString::odbcValue(QStringLiteral("plain")), QStringLiteral("plain"));
    // A value holding ";" or "}" is wrapped in braces, and each "}" inside is doubled: "a;b}"
    // becomes "{a;b}}}".
    EXPECT_EQ(ConnectString::odbcValue(QStringLiteral("a;b}")), QStringLiteral("{a;b}}}"));
}

// An empty expected string marks a provider that must fail with an error instead of an ODBC
// string.
TEST(OleDbConnectString, TranslatesProvidersToOdbc)
{
    struct Case {
        const char* oledb;
        const char* odbc; // empty: an error is expected
    } cases[] = {
        { "Provider=SQLOLEDB.1;Password=s3;Persist Security Info=True;User ID=sa;Initial Catalog=vantix;"
          "Data Source=srv01\\SQL2016",
            "Driver={FreeTDS};Server=srv01\\SQL2016;Database=vantix;UID=sa;PWD=s3;TDS_Version=7.4;"
            "ClientCharset=UTF-8" },
        { "Provider=SQLOLEDB;Data Source=tcp:10.0.0.5,1444;Initial Catalog=crm;User ID=u;Password='p;w'",
            "Driver={FreeTDS};Server=10.0.0.5;Port=1444;Database=crm;UID=u;PWD={p;w};TDS_Version=7.4;"
            "ClientCharset=UTF-8" },
        { "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\datos\\base.mdb",
            "Driver={MDBTools};DBQ=C:\\datos\\base.mdb" },
        { "Provider=MSDASQL.1;Extended Properties=\"DSN=ventas;UID=u\"", "DSN=ventas;UID=u" },
        { "Provider=MSDASQL;Data Source=ventas;User ID=u;Password=p", "DSN=ventas;UID=u;PWD=p" },
        { "Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=srv", "" },
        { "Provider=OraOLEDB.Oracle;Data Source=orcl", "" },
        { "Data Source=srv", "" },
    };
    // Valid strings go to the FreeTDS driver with a fixed TDS version and UTF-8. A "tcp:" prefix
    // is dropped and ",port" becomes Port. A quoted password is re-braced, a Jet file becomes a
    // MDBTools DBQ, and MSDASQL passes on its Extended Properties or turns Data Source into a DSN.
    // Integrated security, the Oracle provider, or a missing provider gives DriverKind::None.
    for (const Case& c : cases) {
        const ConnectionRecipe r = OleDbConnectString::read(QString::fromUtf8(c.oledb));
        // Dereferencing the pointer tests for an empty string, which separates the error cases.
        if (*c.odbc) {
            EXPECT_EQ(r.driver, DriverKind::Odbc) << c.oledb;
            EXPECT_EQ(r.odbcString.toStdString(), c.odbc) << c.oledb;
        } else {
            EXPECT_EQ(r.driver, DriverKind::None) << c.oledb;
            EXPECT_FALSE(r.error.isEmpty()) << c.oledb;
        }
    }
    // The error must name the engine that has no driver, here through another provider name.
    EXPECT_TRUE(OleDbConnectString::read(QStringLiteral("Provider=MSDAORA;Data Source=x"))
                    .error.contains(QStringLiteral("Oracle")));
}

// A SQLite recipe carries the path, key and create flag. create is off unless Force Create
// Database is given.
TEST(UniDacConnectString, ChoosesAndConfiguresTheDriver)
{
    const ConnectionRecipe sqlite = UniDacConnectString::read(
        QStringLiteral("Provider Name=SQLite;Database=\"/tmp/cache db.sqlite\";Direct=True;Encryption "
                       "Key='k;1';Force Create Database=True"));
    EXPECT_EQ(sqlite.driver, DriverKind::Sqlite);
    EXPECT_EQ(sqlite.sqlite.path, QStringLiteral("/tmp/cache db.sqlite"));
    EXPECT_EQ(sqlite.sqlite.key, QStringLiteral("k;1"));
    EXPECT_TRUE(sqlite.sqlite.create);
    EXPECT_FALSE(
        UniDacConnectString::read(QStringLiteral("Provider Name=SQLite;Database=a.db")).sqlite.create);

    // A MySQL provider maps to the MariaDb driver kind, and port 3306 is filled in when Port is
    // absent.
    const ConnectionRecipe my = UniDacConnectString::read(
        QStringLiteral("Provider Name=MySQL;Server=db.local;Database=app;User ID=ana;Password='x=y'"));
    EXPECT_EQ(my.driver, DriverKind::MariaDb);
    EXPECT_EQ(my.mariaDb.host, QStringLiteral("db.local"));
    EXPECT_EQ(my.mariaDb.port, 3306);
    EXPECT_EQ(my.mariaDb.database, QStringLiteral("app"));
    EXPECT_EQ(my.mariaDb.user, QStringLiteral("ana"));
    EXPECT_EQ(my.mariaDb.password, QStringLiteral("x=y"));

    // A SQL Server provider goes through ODBC and FreeTDS, keeping an explicit Port.
    const ConnectionRecipe ms = UniDacConnectString::read(
        QStringLiteral("Provider Name=SQL Server;Server=srv;Port=1500;Database=d;User ID=u;Password=p"));
    EXPECT_EQ(ms.driver, DriverKind::Odbc);
    EXPECT_EQ(ms.odbcString,
        QStringLiteral("Driver={FreeTDS};Server=srv;Port=1500;Database=d;UID=u;PWD=p;TDS_Version=7.4;"
                       "ClientCharset=UTF-8"));

    // For the ODBC provider, Server is taken as a DSN name.
    EXPECT_EQ(
        UniDacConnectString::read(QStringLiteral("Provider Name=ODBC;Server=ventas;User ID=u")).odbcString,
        QStringLiteral("DSN=ventas;UID=u"));
    EXPECT_TRUE(UniDacConnectString::read(QStringLiteral("Provider Name=Oracle;Server=x"))
                    .error.contains(QStringLiteral("Oracle")));
    EXPECT_EQ(UniDacConnectString::read(QStringLiteral("Provider Name=Interbase")).driver, DriverKind::None);
}

// The factory raises the recipe's own error text when no driver can serve the string.
TEST(ConnectionFactory, RaisesTheReasonWhenNoDriverServes)
{
    try {
        ConnectionFactory::create(ConnectStringKind::UniDac, QStringLiteral("Provider Name=Oracle;Server=x"));
        FAIL() << "expected an error";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No hay un controlador de Oracle en este equipo"));
    }
    // Creating never connects: a server that does not exist is only reached by a statement.
    EXPECT_NO_THROW(ConnectionFactory::create(
        ConnectStringKind::UniDac, QStringLiteral("Provider Name=MySQL;Server=nowhere.invalid")));
}

// Port 1 on the local host is used so that open fails at once. The message must carry the driver's
// own "[FreeTDS]" tag.
TEST(OleDbConnectString, SqlServerStringsReachTheFreeTdsDriver)
{
    // No SQL Server runs here: a refused connection proves the string reached the driver.
    auto c = ConnectionFactory::create(ConnectStringKind::OleDb,
        QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=x;"
                       "User ID=sa;Password=p"));
    try {
        c->open();
        FAIL() << "expected a refused connection";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("[FreeTDS]"))) << e.message().toStdString();
    }
}
