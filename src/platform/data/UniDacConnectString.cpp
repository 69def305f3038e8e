/*
 * Turns a UniDAC-style connect string into a ConnectionRecipe. The text is parsed once into named
 * values, "Provider Name" (trimmed and upper-cased) picks the branch, and each branch fills only
 * the fields of its own driver. Providers that cannot be served, and an SQLite string naming no
 * database, come back as a recipe carrying an error text.
 */
#include "platform/data/UniDacConnectString.h"

#include "platform/data/ConnectString.h"
#include "platform/data/OleDbConnectString.h"

namespace corvel {

ConnectionRecipe UniDacConnectString::read(const QString& text)
{
    const ConnectString cs = ConnectString::parse(text);
    const QString provider = cs.value(QStringLiteral("Provider Name")).trimmed().toUpper();
    const QString server = cs.value(QStringLiteral("Server"));
    const QString port = cs.value(QStringLiteral("Port"));
    const QString database = cs.value(QStringLiteral("Database"));
    // "Username" is only the fallback value for "User ID".
    const QString user = cs.value(QStringLiteral("User ID"), cs.value(QStringLiteral("Username")));
    const QString password = cs.value(QStringLiteral("Password"));
    ConnectionRecipe r;
    if (provider == QLatin1String("SQLITE")) {
        r.driver = DriverKind::Sqlite;
        r.sqlite.path = database;
        r.sqlite.key = cs.value(QStringLiteral("Encryption Key"));
        r.sqlite.create = cs.isTrue(QStringLiteral("Force Create Database"));
        // The whole recipe is replaced, so the path, key and create flag set just above are
        // dropped along with the driver.
        if (database.isEmpty())
            r = ConnectionRecipe { DriverKind::None, {}, {}, {},
                QStringLiteral("La cadena de conexión no indica un archivo de base de datos") };
    } else if (provider == QLatin1String("MYSQL") || provider == QLatin1String("MARIADB")) {
        r.driver = DriverKind::MariaDb;
        r.mariaDb.host = server;
        // A missing port means MariaDB's usual 3306. A port that is not a number becomes toInt's
        // 0.
        r.mariaDb.port = port.isEmpty() ? 3306 : port.toInt();
        r.mariaDb.user = user;
        r.mariaDb.password = password;
        r.mariaDb.database = database;
    } else if (provider == QLatin1String("SQL SERVER") || provider == QLatin1String("SQLSERVER")) {
        r.driver = DriverKind::Odbc;
        r.odbcString = OleDbConnectString::freeTdsString(server, database, user, password, port);
    } else if (provider == QLatin1String("ACCESS")) {
        r.driver = DriverKind::Odbc;
        r.odbcString = QStringLiteral("Driver={MDBTools};DBQ=") + ConnectString::odbcValue(database);
    } else if (provider == QLatin1String("ODBC")) {
        r.driver = DriverKind::Odbc;
        // A "Server" value holding an '=' is taken as a full ODBC string and passed as is, while a
        // plain name such as "sales" becomes "DSN=sales". User and password are appended to either
        // form.
        r.odbcString = server.contains(QLatin1Char('='))
            ? server
            : QStringLiteral("DSN=") + ConnectString::odbcValue(server);
        if (!user.isEmpty())
            r.odbcString += QStringLiteral(";UID=") + ConnectString::odbcValue(user);
        if (!password.isEmpty())
            r.odbcString += QStringLiteral(";PWD=") + ConnectString::odbcValue(password);
    } else if (provider == QLatin1String("ORACLE")) {
        r.error = QStringLiteral("No hay un controlador de Oracle en este equipo");
    } else {
        // The message quotes the provider as written, not the upper-cased form used for matching.
        r.error = provider.isEmpty() ? QStringLiteral("La cadena de conexión no indica un proveedor")
                                     : QStringLiteral("El proveedor %1 no está disponible en este equipo")
                                           .arg(cs.value(QStringLiteral("Provider Name")));
    }
    return r;
}

} // namespace corvel
