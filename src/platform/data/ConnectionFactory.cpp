/*
 * Picks a driver for a connection string: read hands the text to the reader for its kind, and
 * create builds the unopened Connection that the resulting recipe names.
 */
#include "platform/data/ConnectionFactory.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MariaDbConnection.h"
#include "platform/data/OdbcConnection.h"
#include "platform/data/OleDbConnectString.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/UniDacConnectString.h"

namespace corvel {

ConnectionRecipe ConnectionFactory::read(ConnectStringKind kind, const QString& connectString)
{
    return kind == ConnectStringKind::OleDb ? OleDbConnectString::read(connectString)
                                            : UniDacConnectString::read(connectString);
}

std::unique_ptr<Connection> ConnectionFactory::create(ConnectStringKind kind, const QString& connectString)
{
    const ConnectionRecipe r = read(kind, connectString);
    switch (r.driver) {
    case DriverKind::Sqlite:
        // Each driver keeps the original string alongside its own options from the recipe.
        return std::make_unique<SqliteConnection>(connectString, r.sqlite);
    case DriverKind::MariaDb:
        return std::make_unique<MariaDbConnection>(connectString, r.mariaDb);
    case DriverKind::Odbc:
        return std::make_unique<OdbcConnection>(connectString, r.odbcString);
    case DriverKind::None:
        break;
    }
    // DriverKind::None lands here, and the reader's own reason is used when it gave one.
    throw CorvelError(
        r.error.isEmpty() ? QStringLiteral("No hay un controlador para la cadena de conexión") : r.error);
}

} // namespace corvel
