/*
 * Builds the substitution rules for the cubes of two customer workspaces and prepares a cube's
 * statement text with them. customerRules gives no rules outside those workspaces, the hierarchy
 * rule inside them, and two date rules as well for cube 19 there. prepare applies the rules
 * through ReemplazarVariables and then replaces the table-prefix marker.
 */
#include "documents/definitions/CubeStatement.h"

#include "runtime/VariableSubstitution.h"

namespace corvel {

bool CubeStatement::customerWorkspace(const QString& workspace)
{
    // Upper-casing lets the workspace name match in any letter case.
    const QString w = workspace.toUpper();
    return w == QLatin1String("QUENDA-CHILE") || w == QLatin1String("QUENDA-DESARROLLO");
}

bool CubeStatement::showsDatePanel(const QString& workspace, qint64 cubeId)
{
    return cubeId == 19 && customerWorkspace(workspace);
}

QString CubeStatement::dateDigits(const QDate& date)
{
    // Each part is zero-padded to 4, 2 and 2 digits; for example, year 5, month 3, day 7 gives
    // "00050307".
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QList<QPair<QString, QString>> CubeStatement::customerRules(
    const QString& workspace, qint64 cubeId, const QString& hierarchy, const QDate& from, const QDate& to)
{
    QList<QPair<QString, QString>> rules;
    if (!customerWorkspace(workspace))
        return rules;
    // The hierarchy rule comes before any date rule in the list.
    rules.append({ QStringLiteral("Jerarquia"), hierarchy });
    if (showsDatePanel(workspace, cubeId)) {
        rules.append({ QStringLiteral("Fecha_inicial"), dateDigits(from) });
        rules.append({ QStringLiteral("Fecha_final"), dateDigits(to) });
    }
    return rules;
}

QString CubeStatement::prepare(
    const QString& statement, const QList<QPair<QString, QString>>& rules, const QString& tablePrefix)
{
    // The rules run first, so a "<Prefijo_tablas>" that a rule value brings in is also replaced by
    // the prefix.
    QString text = ReemplazarVariables(statement, TargetText::SqlStatement, rules);
    text.replace(QStringLiteral("<Prefijo_tablas>"), tablePrefix, Qt::CaseInsensitive);
    return text;
}

} // namespace corvel
