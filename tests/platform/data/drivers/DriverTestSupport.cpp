/*
 * Builds connection strings that point tests at the MariaDB server described by mariaDbServer(): a
 * DSN-less ODBC string and a UniDAC string. The ODBC driver is named by its registered name when
 * /etc/odbcinst.ini lists it. Otherwise it is named by the Connector/ODBC library path for x86_64
 * or aarch64. If neither is found, the registered name is used anyway.
 */
#include "DriverTestSupport.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

namespace corvel::test {

QString mariaDbOdbcDriver()
{
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    // A file that cannot be opened counts as not listing the driver, so the search goes on to the
    // library paths.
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

QString mariaDbUniDacString(const QString& database)
{
    const MariaDbServer s = mariaDbServer();
    // Unlike the ODBC string above, this one wraps the password in double quotes.
    return QStringLiteral("Provider Name=MySQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=\"%5\"")
        .arg(s.host)
        .arg(s.port)
        .arg(database, s.user, s.password);
}

} // namespace corvel::test
