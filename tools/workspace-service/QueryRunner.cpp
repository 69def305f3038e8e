/*
 * Routes one request's statements to an engine chosen by the target and writes their blocks as one
 * result text. An empty server picks a SQLite file inside the data folder, a loopback host picks
 * the MariaDB session, and any other host gets a single error block. Every engine shares one
 * deadline started on entry and the caller's budget, and writing stops after the first error
 * block.
 */
#include "QueryRunner.h"

#include <QDir>
#include <QFileInfo>

namespace corvel::tools {

namespace {

bool isLoopback(const QString& host)
{
    return host == QLatin1String("127.0.0.1")
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

} // namespace

ResultBlock StatementDeadline::exceeded() const
{
    return ResultBlock::error(-1, QStringLiteral("consulta demasiado larga: mas de %1 s").arg(limit.count()));
}

QByteArray QueryRunner::run(
    const QueryTarget& target, const QStringList& statements, AnswerBudget budget) const
{
    // The deadline starts here, so opening the file or connecting to the server also counts
    // against m_timeout.
    const StatementDeadline deadline(m_timeout);
    std::vector<ResultBlock> blocks;
    if (target.server.trimmed().isEmpty()) {
        const QString name = target.databaseName.trimmed();
        // A separator or a leading dot ("../central.db", ".hidden") is refused before any path is
        // built, so the name only ever joins the data folder as one entry.
        if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.'))
            blocks.push_back(
                ResultBlock::error(-1, QStringLiteral("nombre de base no valido: %1").arg(name)));
        else if (!QFileInfo::exists(QDir(m_dataFolder).filePath(name)))
            blocks.push_back(ResultBlock::error(-1, QStringLiteral("la base %1 no existe").arg(name)));
        else
            blocks = runOnSqlite(QDir(m_dataFolder).filePath(name), target.key, statements, budget, deadline);
    } else if (!isLoopback(target.server.trimmed())) {
        blocks.push_back(
            ResultBlock::error(-1, QStringLiteral("servidor no admitido: %1").arg(target.server)));
    } else {
        blocks = runOnMariaDb(target, statements, budget, deadline);
    }
    ResultTextWriter writer;
    // The sessions already stop after a failing statement; this check holds the same rule for the
    // text written here.
    for (const ResultBlock& b : blocks) {
        writeBlock(writer, b);
        if (b.status.errorNumber != 0)
            break;
    }
    return writer.take();
}

} // namespace corvel::tools
