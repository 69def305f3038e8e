#pragma once

#include "platform/data/Connection.h"

#include <QElapsedTimer>

typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;

namespace corvel {

struct MariaDbOptions {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;
    QString socket; // a Unix socket instead of host and port
};

// MariaDB and MySQL servers through MariaDB Connector/C: utf8mb4, prepared statements with
// bound values, updates that report the rows they matched.
class MariaDbConnection : public Connection {
public:
    MariaDbConnection(const QString& connectString, const MariaDbOptions& options);
    ~MariaDbConnection() override;

    const MariaDbOptions& options() const { return m_options; }

protected:
    void doOpen() override;
    void doClose() override;
    bool doIsAlive() override;
    qint64 doExec(const QString& sql, const SqlParams& params) override;
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override;
    qint64 doDriverInsertId() override { return m_insertId; }
    void doApplyTimeout() override;

private:
    [[noreturn]] void fail() const;
    MYSQL_STMT* prepare(const QByteArray& text);
    MYSQL_STMT* execute(const QString& sql, const SqlParams& params);

    MariaDbOptions m_options;
    MYSQL* m_mysql = nullptr; // owned
    qint64 m_insertId = 0;
    // Since the server last answered a statement; a link that answered moments ago is not
    // pinged again, one whose last statement failed always is.
    QElapsedTimer m_sinceAnswer;
};

} // namespace corvel
