#pragma once

#include "platform/data/Connection.h"

#include <QString>
#include <memory>

namespace corvel::test {

// MariaDB Connector/ODBC, by its registered name when the system lists it, else by its library.
QString mariaDbOdbcDriver();
// A DSN-less ODBC string for a database of the private MariaDB server; updates report matched rows.
QString mariaDbOdbcString(const QString& database);
// A UniDAC string for a database of the private MariaDB server.
QString mariaDbUniDacString(const QString& database);

} // namespace corvel::test
