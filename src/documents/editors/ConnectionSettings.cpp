/*
 * Translates between a stored connection string and the fields the connection builder edits for
 * each back end. parse classifies the string into a Kind from the back-end name, the engine name
 * and the provider keys, then rebuilds an ordered key list headed by that kind's provider pair.
 * value, setValue and connectString work on that list with keys matched in any letter case, and
 * setKind restarts it. The static tables map each Kind to its display name, editable keys,
 * back-end name and engine name. testConnection opens a connection through the ADO or UNIDAC
 * factory, or for HTTP runs a trivial query through TvxQuery.
 */
#include "documents/editors/ConnectionSettings.h"

#include "platform/core/CorvelError.h"
#include "platform/data/ConnectString.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionFactory.h"
#include "runtime/TvxQuery.h"

#include <QXmlStreamWriter>

namespace corvel {

namespace {

using Kind = ConnectionSettings::Kind;

// The key and value that name each kind's driver in the string; HTTP has none and gets an empty
// pair, which callers detect by its empty key.
QPair<QString, QString> providerOf(Kind kind)
{
    switch (kind) {
    case Kind::Sqlite:
        return { QStringLiteral("Provider Name"), QStringLiteral("SQLite") };
    case Kind::MySql:
        return { QStringLiteral("Provider Name"), QStringLiteral("MySQL") };
    case Kind::SqlServer:
        return { QStringLiteral("Provider"), QStringLiteral("SQLOLEDB.1") };
    case Kind::Access:
        return { QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0") };
    case Kind::Odbc:
        return { QStringLiteral("Provider"), QStringLiteral("MSDASQL") };
    case Kind::Http:
        break;
    }
    return {};
}

// The order of checks settles conflicts: HTTP wins outright, then the named provider, then the
// provider's prefix, and only a string with neither key falls back to the engine name. Provider
// values are trimmed and upper-cased before comparing, but the back-end and engine names must
// match exactly in upper case. Examples: Provider=Microsoft.ACE.OLEDB.12.0 gives Access whatever
// the engine; no provider key with engine MYSQL gives MySql.
Kind kindOf(const QString& connectionType, const QString& databaseType, const ConnectString& cs)
{
    if (connectionType == QLatin1String("HTTP"))
        return Kind::Http;
    const QString named = cs.value(QStringLiteral("Provider Name")).trimmed().toUpper();
    const QString provider = cs.value(QStringLiteral("Provider")).trimmed().toUpper();
    if (named == QLatin1String("SQLITE"))
        return Kind::Sqlite;
    if (named == QLatin1String("MYSQL"))
        return Kind::MySql;
    if (provider.startsWith(QLatin1String("MICROSOFT.JET"))
        || provider.startsWith(QLatin1String("MICROSOFT.ACE")))
        return Kind::Access;
    if (provider.startsWith(QLatin1String("MSDASQL")))
        return Kind::Odbc;
    // Any other provider, or a named provider other than SQLite and MySQL, is taken as SQL Server,
    // which is also the final fallback.
    if (!provider.isEmpty() || !named.isEmpty())
        return Kind::SqlServer;
    if (databaseType == QLatin1String("SQLITE"))
        return Kind::Sqlite;
    if (databaseType == QLatin1String("MYSQL"))
        return Kind::MySql;
    if (databaseType == QLatin1String("ACCESS"))
        return Kind::Access;
    return Kind::SqlServer;
}

// A value the string reader would misread is quoted, a quote inside doubled.
QString quoted(const QString& value)
{
    // A value stays bare only without a semicolon, without a leading double quote, apostrophe or
    // brace, and without blanks at either end. Examples: a;b is written wrapped in double quotes;
    // a value that starts with a double quote has that quote doubled and is then wrapped; x"y
    // stays bare because its quote is not leading.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"'))
        && !value.startsWith(QLatin1Char('\'')) && !value.startsWith(QLatin1Char('{'))
        && value.trimmed() == value;
    if (plain)
        return value;
    QString v = value;
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

} // namespace

QList<Kind> ConnectionSettings::kinds()
{
    // This order is the order of the dialog's type list.
    return { Kind::Sqlite, Kind::MySql, Kind::SqlServer, Kind::Access, Kind::Odbc, Kind::Http };
}

QString ConnectionSettings::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Sqlite:
        return QStringLiteral("SQLite (archivo)");
    case Kind::MySql:
        return QStringLiteral("MySQL / MariaDB");
    case Kind::SqlServer:
        return QStringLiteral("SQL Server");
    case Kind::Access:
        return QStringLiteral("Access (archivo, solo lectura)");
    case Kind::Odbc:
        return QStringLiteral("ODBC");
    case Kind::Http:
        return QStringLiteral("Servicio HTTP");
    }
    return {};
}

QList<ConnectionSettings::Field> ConnectionSettings::fields(Kind kind)
{
    switch (kind) {
    // The third member marks a value the dialog masks as a password; each key is the exact key
    // written into the string, so two kinds that share a key, such as User ID, share its value.
    case Kind::Sqlite:
        return { { QStringLiteral("Archivo"), QStringLiteral("Database") },
            { QStringLiteral("Clave de cifrado"), QStringLiteral("Encryption Key"), true } };
    case Kind::MySql:
        return { { QStringLiteral("Servidor"), QStringLiteral("Server") },
            { QStringLiteral("Puerto"), QStringLiteral("Port") },
            { QStringLiteral("Base de datos"), QStringLiteral("Database") },
            { QStringLiteral("Usuario"), QStringLiteral("User ID") },
            { QStringLiteral("Clave"), QStringLiteral("Password"), true } };
    case Kind::SqlServer:
        return { { QStringLiteral("Servidor (equipo\\instancia,puerto)"), QStringLiteral("Data Source") },
            { QStringLiteral("Base de datos"), QStringLiteral("Initial Catalog") },
            { QStringLiteral("Usuario"), QStringLiteral("User ID") },
            { QStringLiteral("Clave"), QStringLiteral("Password"), true } };
    case Kind::Access:
        return { { QStringLiteral("Archivo"), QStringLiteral("Data Source") } };
    case Kind::Odbc:
        return { { QStringLiteral("Cadena ODBC"), QStringLiteral("Extended Properties") } };
    case Kind::Http:
        return { { QStringLiteral("URL"), QStringLiteral("URL") },
            { QStringLiteral("Servidor"), QStringLiteral("Servidor") },
            { QStringLiteral("Puerto"), QStringLiteral("Puerto") },
            { QStringLiteral("Usuario"), QStringLiteral("Usuario") },
            { QStringLiteral("Clave"), QStringLiteral("Clave"), true },
            { QStringLiteral("Base de datos"), QStringLiteral("Nombre_base") } };
    }
    return {};
}

// SQLite and MySQL use UNIDAC, HTTP its own back end, and SQL Server, Access and ODBC use ADO.
QString ConnectionSettings::connectionType(Kind kind)
{
    switch (kind) {
    case Kind::Sqlite:
    case Kind::MySql:
        return QStringLiteral("UNIDAC");
    case Kind::Http:
        return QStringLiteral("HTTP");
    default:
        return QStringLiteral("ADO");
    }
}

// ODBC and HTTP give the empty text, which the dialog reads as keeping the data source's own
// engine.
QString ConnectionSettings::databaseType(Kind kind)
{
    switch (kind) {
    case Kind::Sqlite:
        return QStringLiteral("SQLITE");
    case Kind::MySql:
        return QStringLiteral("MYSQL");
    case Kind::SqlServer:
        return QStringLiteral("MSSQL");
    case Kind::Access:
        return QStringLiteral("ACCESS");
    default:
        return {};
    }
}

ConnectionSettings ConnectionSettings::parse(
    const QString& connectionType, const QString& databaseType, const QString& connectString)
{
    const ConnectString cs = ConnectString::parse(connectString);
    ConnectionSettings s;
    s.m_kind = kindOf(connectionType, databaseType, cs);
    // A UNIDAC string for SQL Server or ODBC keeps its own provider keys.
    const bool ownProvider = s.m_kind == Kind::SqlServer && connectionType == QLatin1String("UNIDAC");
    // For every other kind with a provider, that pair is placed first, so it leads the list
    // whatever position it had in the stored string.
    const auto provider = ownProvider ? QPair<QString, QString>() : providerOf(s.m_kind);
    if (!provider.first.isEmpty())
        s.m_items.append(provider);
    // Stored items are copied in their order through setValue, so keys the kind does not show are
    // kept, and a key repeated in the string keeps its first position and its last value.
    for (const auto& item : cs.items()) {
        // A stored provider key in any letter case fills the first item's value, while the key
        // keeps the default spelling.
        if (!provider.first.isEmpty() && item.first.compare(provider.first, Qt::CaseInsensitive) == 0) {
            s.m_items.first().second = item.second; // the stored provider's own spelling and version
            continue;
        }
        s.setValue(item.first, item.second);
    }
    return s;
}

void ConnectionSettings::setKind(Kind kind)
{
    // Choosing the current kind does nothing, so typed values survive; a different kind drops
    // every item, unshown keys included, and keeps only the new provider pair.
    if (kind == m_kind)
        return;
    m_kind = kind;
    m_items.clear();
    const auto provider = providerOf(kind);
    if (!provider.first.isEmpty())
        m_items.append(provider);
}

QString ConnectionSettings::value(const QString& key) const
{
    // An absent key gives the empty text, the same as a key present with an empty value.
    for (const auto& item : m_items)
        if (item.first.compare(key, Qt::CaseInsensitive) == 0)
            return item.second;
    return {};
}

void ConnectionSettings::setValue(const QString& key, const QString& value)
{
    // An existing key keeps its position and its original spelling; only a new key is appended at
    // the end.
    for (auto& item : m_items)
        if (item.first.compare(key, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    m_items.append({ key, value });
}

QString ConnectionSettings::connectString() const
{
    QStringList parts;
    // Items with empty values are left out, so clearing a field removes its key; e.g. provider
    // SQLOLEDB.1, Data Source srv and an empty Password give Provider=SQLOLEDB.1;Data Source=srv.
    for (const auto& item : m_items)
        if (!item.second.isEmpty())
            parts << item.first + QLatin1Char('=') + quoted(item.second);
    return parts.join(QLatin1Char(';'));
}

void ConnectionSettings::testConnection(
    const QString& connectionType, const QString& databaseType, const QString& connectString)
{
    // ADO strings are opened as OLE DB strings and UNIDAC ones as UniDac; returning from open is
    // the whole test.
    if (connectionType == QLatin1String("ADO") || connectionType == QLatin1String("UNIDAC")) {
        const auto connection = ConnectionFactory::create(
            connectionType == QLatin1String("ADO") ? ConnectStringKind::OleDb : ConnectStringKind::UniDac,
            connectString);
        connection->open();
        return;
    }
    if (connectionType != QLatin1String("HTTP"))
        throw CorvelError(QStringLiteral("Tipo de conexion desconocido: \"%1\"").arg(connectionType));
    // For HTTP the three values are wrapped in a Parametros_conexion document passed as the
    // query's connection parameters, and a one-row query is opened so the service is actually
    // reached; QXmlStreamWriter escapes the texts.
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Parametros_conexion"));
    w.writeTextElement(QStringLiteral("Tipo_conexion"), connectionType);
    w.writeTextElement(QStringLiteral("Tipo_base_datos"), databaseType);
    w.writeTextElement(QStringLiteral("Cadena_conexion"), connectString);
    w.writeEndElement();
    TvxQuery q;
    q.setParametrosConexion(xml);
    q.setSQL(QStringLiteral("select 1 as Total"));
    q.Open();
}

} // namespace corvel
