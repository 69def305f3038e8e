/*
 * Runs bound statements for the "ADO" and "UNIDAC" back ends over one Connection that connection()
 * fetches on first use and keeps until the string changes. open fills the owned MemTable with
 * rows, while exec and insert return the driver's count. Each of them goes through connection(),
 * so the timeout is applied again before every statement.
 */
#include "runtime/SqlQueryBackend.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"

namespace corvel {

SqlQueryBackend::SqlQueryBackend(const QString& connectionType)
    : m_type(connectionType)
    , m_timeout(connectionType == QLatin1String("ADO") ? 300 : -1)
{
}

void SqlQueryBackend::setConnectionString(const QString& text)
{
    m_connectionString = text;
    // Dropping the held connection makes the next connection() look up the new string.
    m_connection.reset();
}

Connection& SqlQueryBackend::connection()
{
    if (!m_connection) {
        if (m_type == QLatin1String("UNIDAC")) {
            auto it = PControl.ConexionesUniDAC.constFind(m_connectionString);
            // A cached entry that is null counts as absent and is replaced by a new connection.
            if (it != PControl.ConexionesUniDAC.constEnd() && *it) {
                m_connection = *it;
            } else {
                m_connection = ConnectionFactory::create(ConnectStringKind::UniDac, m_connectionString);
                PControl.ConexionesUniDAC.insert(m_connectionString, m_connection);
            }
        } else {
            m_connection
                = ConnectionCache::session().connection(ConnectStringKind::OleDb, m_connectionString);
        }
    }
    // Set on every call, so a changed timeout reaches the driver before the next statement.
    if (m_type == QLatin1String("ADO"))
        m_connection->setCommandTimeout(m_timeout);
    return *m_connection;
}

void SqlQueryBackend::open(const BoundStatement& s)
{
    connection().query(s.sql, s.params, m_rows);
}

qint64 SqlQueryBackend::exec(const BoundStatement& s)
{
    return connection().exec(s.sql, s.params);
}

qint64 SqlQueryBackend::insert(const BoundStatement& s)
{
    return connection().insert(s.sql, s.params);
}

void SqlQueryBackend::close()
{
    m_rows.close();
}

int SqlQueryBackend::commandTimeOut() const
{
    return m_timeout;
}

void SqlQueryBackend::setCommandTimeOut(int seconds)
{
    if (m_type == QLatin1String("ADO"))
        m_timeout = seconds;
}

} // namespace corvel
