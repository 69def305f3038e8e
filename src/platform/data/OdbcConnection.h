#pragma once

#include "platform/data/Connection.h"

namespace corvel {

// Any ODBC source through unixODBC: SQL Server through FreeTDS, Access through mdbtools (read
// only), any other driver or DSN. The engine's behaviour (how the inserted key is found, read-only)
// is chosen from the product name the driver reports once connected.
class OdbcConnection : public Connection {
public:
    // `odbcString`: the ODBC connection string handed to the driver manager.
    OdbcConnection(const QString& connectString, const QString& odbcString);
    ~OdbcConnection() override;

    const QString& odbcString() const { return m_odbcString; }

protected:
    void doOpen() override;
    void doClose() override;
    bool doIsAlive() override;
    qint64 doExec(const QString& sql, const SqlParams& params) override;
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override;

private:
    void* execute(const QString& sql, const SqlParams& params);

    QString m_odbcString;
    void* m_env = nullptr; // SQLHENV, owned
    void* m_dbc = nullptr; // SQLHDBC, owned
};

} // namespace corvel
