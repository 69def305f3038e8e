/*
 * Builds the Parametros_conexion documents the tests hand to the program's data access.
 * connectionParameters fills the four elements, unidacParameters and httpParameters only fix the
 * kind, and sqliteParameters assembles a SQLite connection text and passes it on as a UNIDAC one.
 * Only the connection text is escaped; kind, engine and prefix go in exactly as given.
 */
#include "ConnectionParameters.h"

namespace corvel::test {

QString connectionParameters(
    const QString& kind, const QString& engine, const QString& connectionText, const QString& tablePrefix)
{
    // The four-argument arg fills %1 to %4 in one pass, so a "%2" inside the connection text stays
    // literal.
    return QStringLiteral("<Parametros_conexion><Tipo_conexion>%1</Tipo_conexion><Tipo_base_datos>%2"
                          "</Tipo_base_datos><Cadena_conexion>%3</Cadena_conexion><Prefijo_tablas>%4"
                          "</Prefijo_tablas></Parametros_conexion>")
        .arg(kind, engine, connectionText.toHtmlEscaped(), tablePrefix);
}

QString unidacParameters(const QString& engine, const QString& connectionText, const QString& tablePrefix)
{
    return connectionParameters(QStringLiteral("UNIDAC"), engine, connectionText, tablePrefix);
}

QString httpParameters(const QString& engine, const QString& connectionText, const QString& tablePrefix)
{
    return connectionParameters(QStringLiteral("HTTP"), engine, connectionText, tablePrefix);
}

QString sqliteParameters(const QString& file, const QString& tablePrefix, const QString& key)
{
    // For "/t/c.db" with key "k": "Provider Name=SQLite;Database=/t/c.db;Encryption Key=k;Force
    // Create Database=True".
    QString text = QStringLiteral("Provider Name=SQLite;Database=%1;").arg(file);
    if (!key.isEmpty())
        text += QStringLiteral("Encryption Key=%1;").arg(key);
    text += QStringLiteral("Force Create Database=True");
    return unidacParameters(QStringLiteral("SQLITE"), text, tablePrefix);
}

} // namespace corvel::test
