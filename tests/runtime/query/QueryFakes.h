#pragma once

#include "platform/data/Connection.h"
#include "platform/data/MemTable.h"
#include "runtime/HttpQueryBackend.h"

#include <QStringList>
#include <memory>

namespace corvel::test {

// A driver that records each statement ("exec|query|insert: sql [values]") and answers queries
// with `rows` (copied), inserts with `key`.
class RecordingConnection : public Connection {
public:
    RecordingConnection(const QString& cs, const ConnectionBehaviour& b);
    QStringList log;
    std::shared_ptr<MemTable> rows;
    qint64 key = 0;
    QString failWith; // a statement raising this text when not empty

protected:
    void doOpen() override { }
    void doClose() override { }
    qint64 doExec(const QString& sql, const SqlParams& params) override;
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override;
    qint64 doDriverInsertId() override { return key; }
};

// The HTTP back end as the query object sees it, recording statements.
class FakeHttpBackend : public HttpQueryBackend {
public:
    explicit FakeHttpBackend(QStringList* log)
        : m_log(log)
    {
    }
    void setConnectionString(const QString& text) override { connectionString = text; }
    void open(const BoundStatement& s) override { record(QStringLiteral("open"), s); }
    qint64 exec(const BoundStatement& s) override
    {
        record(QStringLiteral("exec"), s);
        return rows;
    }
    qint64 insert(const BoundStatement& s) override
    {
        record(QStringLiteral("insert"), s);
        return 0; // the key travels in the result header
    }
    void close() override { m_rows.close(); }
    MemTable* dataSet() override { return &m_rows; }
    void setProxy(int type, const QString& server, int port, const QString&, const QString&) override
    {
        proxy = QStringLiteral("%1:%2:%3").arg(type).arg(server).arg(port);
    }
    void setMultiQuery(bool) override { }
    QString MensajeError() const override { return QStringLiteral("último error"); }
    void setMensajeError(const QString&) override { }
    qint64 LlaveInsertada() const override { return 17; }
    qint64 FilasAfectadas() const override { return rows; }
    void sendScript(const QString& script) override { m_log->append(QStringLiteral("script: ") + script); }

    QString connectionString;
    QString proxy;
    qint64 rows = 1; // what the service reports as changed

private:
    void record(const QString& what, const BoundStatement& s)
    {
        m_log->append(what + QStringLiteral(": ") + s.sql
            + (s.params.isEmpty() ? QString() : QStringLiteral(" [values]")));
    }
    QStringList* m_log; // not owned
    MemTable m_rows;
};

QString describeParams(const SqlParams& params);

} // namespace corvel::test
