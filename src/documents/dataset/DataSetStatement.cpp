#include "documents/dataset/DataSetStatement.h"

#include "runtime/SqlLexicon.h"
#include "runtime/TOParser.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

QString prepareStatement(const QString& sentencia, const QString& tablePrefix, const QString& databaseType)
{
    QString texto = ReemplazarVariables(sentencia, SqlLexicon::forEngine(databaseType));
    texto.replace(QStringLiteral("<Prefijo_tablas>"), tablePrefix, Qt::CaseInsensitive);
    return texto;
}

QString setVariables(const QString& variables, const QList<QPair<QString, QString>>& items)
{
    TOParser parser(variables, false);
    for (const auto& [name, valor] : items)
        parser.ReplaceFieldByName(name, valor);
    return parser.Text();
}

} // namespace corvel
