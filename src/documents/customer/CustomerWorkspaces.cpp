/*
 * Workspace-name checks: each method upper-cases the name it gets and compares it with a fixed
 * list, either by exact equality or through EstaEnLista on a semicolon-separated list, so a match
 * ignores case. The insert list and the modify list are separate lists with different names.
 */
#include "documents/customer/CustomerWorkspaces.h"

#include "runtime/TextRoutines.h"

namespace corvel {

bool CustomerWorkspaces::crmOnInsert(const QString& workspace)
{
    return EstaEnLista(workspace.toUpper(), QStringLiteral("QUENDA-CHILE;QCH_QA"));
}

bool CustomerWorkspaces::crmOnModify(const QString& workspace)
{
    const QString name = workspace.toUpper();
    return name == QLatin1String("QUENDA-CHILE") || name == QLatin1String("QUENDA-CHILE-DESA");
}

bool CustomerWorkspaces::chilean(const QString& workspace)
{
    return workspace.toUpper() == QLatin1String("QUENDA-CHILE");
}

bool CustomerWorkspaces::argentine(const QString& workspace)
{
    return EstaEnLista(workspace.toUpper(),
        QStringLiteral("QUENDA-ARGENTINA;QUENDA-ARGENTINA-QA;QUENDA-ARGENTINA-DESARROLLO"));
}

} // namespace corvel
