#pragma once

#include "platform/data/ConnectionRecipe.h"

namespace corvel {

// Reads the connect strings of "UNIDAC" data sources: "Provider Name" chooses the driver
// (SQLite -> SQLCipher, MySQL -> MariaDB, SQL Server -> ODBC through FreeTDS, Access -> mdbtools,
// ODBC -> a DSN or ODBC string given as "Server").
class UniDacConnectString {
public:
    static ConnectionRecipe read(const QString& text);
};

} // namespace corvel
