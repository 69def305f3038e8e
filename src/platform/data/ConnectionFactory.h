#pragma once

#include "platform/data/Connection.h"
#include "platform/data/ConnectionRecipe.h"

#include <memory>

namespace corvel {

// Which reader a connection string goes through.
enum class ConnectStringKind {
    OleDb, // strings of "ADO" data sources
    UniDac, // strings of "UNIDAC" data sources
};

class ConnectionFactory {
public:
    static ConnectionRecipe read(ConnectStringKind kind, const QString& connectString);
    // A closed connection for the string; raises CorvelError when no driver here can serve it.
    static std::unique_ptr<Connection> create(ConnectStringKind kind, const QString& connectString);
};

} // namespace corvel
