#pragma once

#include <QString>

namespace corvel::test {

// The Parametros_conexion document: the connection kind ("UNIDAC", "HTTP", "ADO"), the engine
// ("SQLITE", "MYSQL"), the connection text as given (escaped for the document) and the table prefix.
QString connectionParameters(const QString& kind, const QString& engine, const QString& connectionText,
    const QString& tablePrefix = {});

// The same for a UNIDAC connection.
QString unidacParameters(
    const QString& engine, const QString& connectionText, const QString& tablePrefix = {});

// The same for a connection through the HTTP query service.
QString httpParameters(const QString& engine, const QString& connectionText, const QString& tablePrefix = {});

// A SQLite file, created when missing; encrypted with `key` when one is given.
QString sqliteParameters(const QString& file, const QString& tablePrefix = {}, const QString& key = {});

} // namespace corvel::test
