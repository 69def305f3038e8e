#pragma once

#include "ResultBlock.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>

namespace corvel::tools {

// Where the HTTP query service runs a statement: a SQLite file of the data folder when
// `server` is empty, otherwise a database of the MariaDB server at servidor:puerto
// (loopback only).
struct QueryTarget {
    QString server, port, usuario, key, databaseName;
};

// When the statements of one request must have ended: a statement still running then is
// stopped and answers an error block, so that no request holds the service for long.
struct StatementDeadline {
    using Clock = std::chrono::steady_clock;

    explicit StatementDeadline(std::chrono::seconds seconds)
        : limit(seconds)
        , at(Clock::now() + seconds)
    {
    }

    bool passed() const { return Clock::now() >= at; }
    std::chrono::milliseconds left() const
    {
        return std::max(std::chrono::milliseconds(0),
            std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()));
    }
    ResultBlock exceeded() const;

    std::chrono::seconds limit;
    Clock::time_point at;
};

class QueryRunner {
public:
    static constexpr std::chrono::seconds DefaultTimeout { 30 };

    explicit QueryRunner(QString dataFolder, std::chrono::seconds timeout = DefaultTimeout)
        : m_dataFolder(std::move(dataFolder))
        , m_timeout(timeout)
    {
    }

    // One result block per statement, stopping after the first that fails, passes the budget or
    // runs past the time limit of all of them.
    QByteArray run(
        const QueryTarget& target, const QStringList& statements, AnswerBudget budget = AnswerBudget()) const;

private:
    QString m_dataFolder;
    std::chrono::seconds m_timeout;
};

// Engine sessions: each runs one statement text (which may hold several statements; the last
// one with columns gives the rows) and reports errors, rows past the budget and statements past
// the deadline as error blocks.
std::vector<ResultBlock> runOnSqlite(const QString& file, const QString& key, const QStringList& statements,
    AnswerBudget& budget, const StatementDeadline& deadline);
std::vector<ResultBlock> runOnMariaDb(const QueryTarget& target, const QStringList& statements,
    AnswerBudget& budget, const StatementDeadline& deadline);

} // namespace corvel::tools
