#pragma once

#include "ResultBlock.h"

#include <QString>
#include <QStringList>

namespace corvel::tools {

// Where the HTTP query service runs a statement: a SQLite file of the data folder when
// `servidor` is empty, otherwise a database of the MariaDB server at servidor:puerto
// (loopback only).
struct QueryTarget {
    QString servidor, puerto, usuario, clave, databaseName;
};

class QueryRunner {
public:
    explicit QueryRunner(QString dataFolder)
        : m_dataFolder(std::move(dataFolder))
    {
    }

    // One result block per statement, stopping after the first that fails or passes the budget.
    QByteArray run(
        const QueryTarget& target, const QStringList& statements, AnswerBudget budget = AnswerBudget()) const;

private:
    QString m_dataFolder;
};

// Engine sessions: each runs one statement text (which may hold several statements; the last
// one with columns gives the rows) and reports errors, and rows past the budget, as error blocks.
std::vector<ResultBlock> runOnSqlite(
    const QString& file, const QString& key, const QStringList& statements, AnswerBudget& budget);
std::vector<ResultBlock> runOnMariaDb(
    const QueryTarget& target, const QStringList& statements, AnswerBudget& budget);

} // namespace corvel::tools
