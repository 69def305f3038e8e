#pragma once

#include "platform/data/MemTable.h"
#include "runtime/QueryBackend.h"

#include <memory>

namespace corvel {

class Connection;

// The "ADO" and "UNIDAC" back ends: statements with bound values on our drivers. The
// connection is looked up by its exact string when the first statement needs it and shared
// for the session: "UNIDAC" strings in PControl.ConexionesUniDAC, "ADO" (OLE DB) strings in the
// session's ConnectionCache.
class SqlQueryBackend : public QueryBackend {
public:
    explicit SqlQueryBackend(const QString& connectionType);

    QString TipoConexion() const override { return m_type; }
    void setConnectionString(const QString& text) override;

    void open(const BoundStatement& statement) override;
    qint64 exec(const BoundStatement& statement) override;
    qint64 insert(const BoundStatement& statement) override;
    void close() override;
    MemTable* dataSet() override { return &m_rows; }

    // "ADO": seconds (300 from creation, 0 = none); "UNIDAC": -1, and writing does nothing.
    int commandTimeOut() const override;
    void setCommandTimeOut(int seconds) override;

    // The shared connection for the current string (raises when no driver can serve it).
    Connection& connection();

private:
    QString m_type;
    QString m_connectionString;
    int m_timeout;
    std::shared_ptr<Connection> m_connection;
    MemTable m_rows;
};

} // namespace corvel
