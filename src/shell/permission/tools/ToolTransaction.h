#pragma once

#include <QString>

namespace corvel {

// One transaction on a data source's shared connection: every statement run on that data source
// until commit() belongs to it; leaving the scope without commit() rolls it back.
class ToolTransaction {
public:
    explicit ToolTransaction(int source);
    ~ToolTransaction();
    ToolTransaction(const ToolTransaction&) = delete;
    ToolTransaction& operator=(const ToolTransaction&) = delete;

    void commit();

    // The statements for an engine: begin, commit, rollback.
    static QString start(const QString& engine);
    static QString confirmation(const QString& engine);
    static QString cancellation(const QString& engine);

private:
    void run(const QString& sql);
    int m_source;
    QString m_engine;
    bool m_open = false;
};

} // namespace corvel
