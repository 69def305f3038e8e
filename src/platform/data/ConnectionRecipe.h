#pragma once

#include "platform/data/MariaDbConnection.h"
#include "platform/data/SqliteConnection.h"

#include <QString>

namespace corvel {

enum class DriverKind { None, Sqlite, MariaDb, Odbc };

// What a connection string asks for: which driver and how to configure it, or why no driver
// here can serve it (`error`).
struct ConnectionRecipe {
    DriverKind driver = DriverKind::None;
    SqliteOptions sqlite;
    MariaDbOptions mariaDb;
    QString odbcString;
    QString error;
};

} // namespace corvel
