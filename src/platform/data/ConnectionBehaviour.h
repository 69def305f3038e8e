#pragma once

#include <QString>

namespace corvel {

// How a connection learns the key of the row it has just inserted.
enum class InsertKeyMethod {
    None, // the engine gives none: 0
    DriverCall, // the client library reports it (SQLite, MariaDB Connector/C)
    SameBatch, // the insert and a select of the key run as one batch (SQL Server)
    FollowUpQuery, // a select on the same connection right after the insert
};

// What differs between the engines a connection may reach. Engines differ in data, not in code
// paths: the drivers read this struct instead of testing engine names.
struct ConnectionBehaviour {
    QString engine; // "SQLITE", "MYSQL", "MSSQL", "ACCESS" or empty for another ODBC source
    bool readOnly = false;
    InsertKeyMethod insertKey = InsertKeyMethod::None;
    QString batchPrefix; // SameBatch: text before the insert
    QString batchSuffix; // SameBatch: text after the insert, a select of the key
    QString keyQuery; // FollowUpQuery
    // Text values go as varchar, not nvarchar: compared with a varchar column, an nvarchar value
    // makes SQL Server convert the column and scan instead of using its index (string literals
    // '..' are varchar too).
    bool narrowTextParameters = false;

    static ConnectionBehaviour sqlite();
    static ConnectionBehaviour mariaDb();
    // An ODBC source, by the name the driver gives for its database product.
    static ConnectionBehaviour forOdbcProduct(const QString& dbmsName);
};

} // namespace corvel
