/*
 * Translates OLE DB connection strings into ODBC connection recipes by provider, matching on a
 * prefix of the upper-cased Provider value. SQLOLEDB, SQLNCLI and MSOLEDBSQL become FreeTDS
 * strings, Jet and ACE become MDBTools strings, and MSDASQL is passed through or has its keys
 * renamed. Any other provider yields a recipe that carries only an error message.
 */
#include "platform/data/OleDbConnectString.h"

#include "platform/data/ConnectString.h"

namespace corvel {

namespace {

QString noOracle()
{
    return QStringLiteral("No hay un controlador de Oracle en este equipo");
}

} // namespace

QString OleDbConnectString::freeTdsString(const QString& dataSource, const QString& database,
    const QString& user, const QString& password, const QString& port)
{
    // E.g. 'tcp:db1, 1433' becomes server 'db1' and port '1433'; a port after a comma overrides
    // the one passed in.
    QString server = dataSource.trimmed();
    if (server.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        server = server.mid(4);
    QString p = port;
    const qsizetype comma = server.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        p = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    // '.' and '(local)' mean this machine.
    if (server == QLatin1String(".") || server.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        server = QStringLiteral("localhost");
    QString s = QStringLiteral("Driver={FreeTDS};Server=") + ConnectString::odbcValue(server);
    // FreeTDS finds a named instance itself; a port and an instance exclude each other.
    if (!p.isEmpty() && !server.contains(QLatin1Char('\\')))
        s += QStringLiteral(";Port=") + ConnectString::odbcValue(p);
    if (!database.isEmpty())
        s += QStringLiteral(";Database=") + ConnectString::odbcValue(database);
    // UID and PWD are always written, even when empty.
    s += QStringLiteral(";UID=") + ConnectString::odbcValue(user);
    s += QStringLiteral(";PWD=") + ConnectString::odbcValue(password);
    s += QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    return s;
}

ConnectionRecipe OleDbConnectString::read(const QString& text)
{
    const ConnectString cs = ConnectString::parse(text);
    // Upper-cased, so 'sqloledb.1' and 'SQLOLEDB.1' match alike.
    const QString provider = cs.value(QStringLiteral("Provider")).trimmed().toUpper();
    ConnectionRecipe r;
    if (provider.startsWith(QLatin1String("SQLOLEDB")) || provider.startsWith(QLatin1String("SQLNCLI"))
        || provider.startsWith(QLatin1String("MSOLEDBSQL"))) {
        const QString integrated = cs.value(QStringLiteral("Integrated Security")).toUpper();
        // Integrated security is refused, whether it is given as SSPI or as a true value of either
        // key.
        if (integrated == QLatin1String("SSPI") || cs.isTrue(QStringLiteral("Integrated Security"))
            || cs.isTrue(QStringLiteral("Trusted_Connection"))) {
            r.error
                = QStringLiteral("La autenticación de Windows no está disponible en este equipo; el origen "
                                 "de datos necesita un usuario y una clave");
            return r;
        }
        r.driver = DriverKind::Odbc;
        // Data Source is used before Server, and Initial Catalog before Database; the second key
        // serves as the fallback when the first is missing.
        r.odbcString
            = freeTdsString(cs.value(QStringLiteral("Data Source"), cs.value(QStringLiteral("Server"))),
                cs.value(QStringLiteral("Initial Catalog"), cs.value(QStringLiteral("Database"))),
                cs.value(QStringLiteral("User ID")), cs.value(QStringLiteral("Password")));
        return r;
    }
    if (provider.startsWith(QLatin1String("MICROSOFT.JET.OLEDB"))
        || provider.startsWith(QLatin1String("MICROSOFT.ACE.OLEDB"))) {
        r.driver = DriverKind::Odbc;
        // Jet and ACE sources go through MDBTools, with the Data Source path as DBQ.
        r.odbcString = QStringLiteral("Driver={MDBTools};DBQ=")
            + ConnectString::odbcValue(cs.value(QStringLiteral("Data Source")));
        return r;
    }
    if (provider.startsWith(QLatin1String("MSDASQL"))) {
        r.driver = DriverKind::Odbc;
        const QString extended = cs.value(QStringLiteral("Extended Properties"));
        if (!extended.isEmpty()) {
            // Extended Properties is taken as a complete ODBC string and used unchanged.
            r.odbcString = extended;
            return r;
        }
        QStringList parts;
        // Otherwise every remaining key is copied, with the four known OLE DB names renamed to
        // ODBC ones; e.g. Data Source=ventas;User ID=u1 gives DSN and UID entries. Provider and
        // Persist Security Info are dropped, and unknown keys keep their original spelling.
        for (const auto& [key, value] : cs.items()) {
            const QString k = key.toUpper();
            if (k == QLatin1String("PROVIDER") || k == QLatin1String("PERSIST SECURITY INFO"))
                continue;
            const QString odbcKey = k == QLatin1String("DATA SOURCE") ? QStringLiteral("DSN")
                : k == QLatin1String("USER ID")                       ? QStringLiteral("UID")
                : k == QLatin1String("PASSWORD")                      ? QStringLiteral("PWD")
                : k == QLatin1String("INITIAL CATALOG")               ? QStringLiteral("Database")
                                                                      : key;
            parts << odbcKey + QLatin1Char('=') + ConnectString::odbcValue(value);
        }
        r.odbcString = parts.join(QLatin1Char(';'));
        return r;
    }
    // Oracle providers always fail with a fixed message.
    if (provider.startsWith(QLatin1String("ORAOLEDB")) || provider.startsWith(QLatin1String("MSDAORA"))) {
        r.error = noOracle();
        return r;
    }
    // The error names the provider as written in the string, not upper-cased.
    r.error = provider.isEmpty() ? QStringLiteral("La cadena de conexión no indica un proveedor")
                                 : QStringLiteral("El proveedor %1 no está disponible en este equipo")
                                       .arg(cs.value(QStringLiteral("Provider")));
    return r;
}

} // namespace corvel
