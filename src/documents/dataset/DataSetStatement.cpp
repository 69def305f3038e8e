#include "documents/dataset/DataSetStatement.h"

#include "runtime/SqlLexicon.h"
#include "runtime/TOParser.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

QString prepareStatement(const QString& sentencia, const QString& prefijoTablas, const QString& tipoBaseDatos)
{
    QString texto = ReemplazarVariables(sentencia, SqlLexicon::forEngine(tipoBaseDatos));
    texto.replace(QStringLiteral("<Prefijo_tablas>"), prefijoTablas, Qt::CaseInsensitive);
    return texto;
}

QString setVariables(const QString& variables, const QList<QPair<QString, QString>>& items)
{
    TOParser parser(variables, false);
    for (const auto& [nombre, valor] : items)
        parser.ReplaceFieldByName(nombre, valor);
    return parser.Text();
}

} // namespace corvel
