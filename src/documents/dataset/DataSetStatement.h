#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace corvel {

// The statement a data set runs: the variables substituted first, then every
// "<Prefijo_tablas>" (any case) replaced by the data source's table prefix. The substitution
// reads the statement by the lexical rules of the data source's engine (SqlLexicon).
QString prepareStatement(
    const QString& statement, const QString& tablePrefix, const QString& databaseType = QString());

// `variables` with each name=value item set through the parameter-line writer: an item of that
// name is replaced, a missing one appended, the ";" separation kept. Running twice gives the
// same text.
QString setVariables(const QString& variables, const QList<QPair<QString, QString>>& items);

} // namespace corvel
