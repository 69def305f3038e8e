/*
 * Keeps one shared Connection per kind and connection string, made on the first request through
 * the factory and reused afterwards.
 */
#include "platform/data/ConnectionCache.h"

namespace corvel {

ConnectionCache::ConnectionCache(Factory factory)
    : m_factory(std::move(factory))
{
}

namespace {

QString cacheKey(ConnectStringKind kind, const QString& connectString)
{
    // The kind prefixes the key, so the same text read as OLE DB and as UniDAC gives two entries.
    return QString::number(int(kind)) + QLatin1Char('\n') + connectString;
}

} // namespace

void ConnectionCache::adopt(
    ConnectStringKind kind, const QString& connectString, std::shared_ptr<Connection> connection)
{
    // Replaces any connection already under the key.
    m_connections.insert(cacheKey(kind, connectString), std::move(connection));
}

std::shared_ptr<Connection> ConnectionCache::connection(ConnectStringKind kind, const QString& connectString)
{
    const QString key = cacheKey(kind, connectString);
    auto it = m_connections.find(key);
    if (it != m_connections.end())
        return *it;
    // When the factory throws, nothing is stored and the next call tries again.
    std::shared_ptr<Connection> c = m_factory(kind, connectString);
    m_connections.insert(key, c);
    return c;
}

void ConnectionCache::clear()
{
    m_connections.clear();
}

ConnectionCache& ConnectionCache::session()
{
    static ConnectionCache cache;
    return cache;
}

} // namespace corvel
