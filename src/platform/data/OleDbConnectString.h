#pragma once

#include "platform/data/ConnectionRecipe.h"

namespace corvel {

// Reads the OLE DB strings of "ADO" data sources: SQL Server providers become FreeTDS, the
// Access providers mdbtools, the ODBC provider its own ODBC string.
class OleDbConnectString {
public:
    static ConnectionRecipe read(const QString& text);
    // "host\instance,port" or "tcp:host,port" into FreeTDS keys.
    static QString freeTdsString(const QString& dataSource, const QString& database, const QString& user,
        const QString& password, const QString& port = {});
};

} // namespace corvel
