/*
 * Turns stored data-set text into what runs. prepareStatement substitutes the variables by the
 * engine's lexical rules, then replaces the table prefix. setVariables rewrites a parameter line
 * item by item through TOParser.
 */
#include "documents/dataset/DataSetStatement.h"

#include "runtime/SqlLexicon.h"
#include "runtime/TOParser.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

QString prepareStatement(const QString& statement, const QString& tablePrefix, const QString& databaseType)
{
    QString text = ReemplazarVariables(statement, SqlLexicon::forEngine(databaseType));
    text.replace(QStringLiteral("<Prefijo_tablas>"), tablePrefix, Qt::CaseInsensitive);
    return text;
}

QString setVariables(const QString& variables, const QList<QPair<QString, QString>>& items)
{
    TOParser parser(variables, false);
    for (const auto& [name, value] : items)
        parser.ReplaceFieldByName(name, value);
    return parser.Text();
}

} // namespace corvel
