#pragma once

#include "platform/data/ConnectionFactory.h"

#include <QHash>
#include <functional>
#include <memory>

namespace corvel {

// The connections of the session, one per exact connection string (letter case counts), shared
// by every query that uses the string and kept until the cache is cleared. No fixed limit.
// A class used from one thread.
class ConnectionCache {
public:
    using Factory = std::function<std::unique_ptr<Connection>(ConnectStringKind, const QString&)>;

    explicit ConnectionCache(Factory factory = &ConnectionFactory::create);

    // The cached connection for the string, made (not yet opened) on first use.
    std::shared_ptr<Connection> connection(ConnectStringKind kind, const QString& connectString);
    // Puts a connection made elsewhere under the string (tests, connections opened by hand).
    void adopt(ConnectStringKind kind, const QString& connectString, std::shared_ptr<Connection> connection);
    int size() const { return int(m_connections.size()); }
    void clear();

    // The cache of this run of the program.
    static ConnectionCache& session();

private:
    Factory m_factory;
    QHash<QString, std::shared_ptr<Connection>> m_connections;
};

} // namespace corvel
