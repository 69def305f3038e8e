#include "documents/customer/CustomerWorkspaces.h"

#include "runtime/TextRoutines.h"

namespace corvel {

bool CustomerWorkspaces::crmAlInsertar(const QString& espacio)
{
    return EstaEnLista(espacio.toUpper(), QStringLiteral("QUENDA-CHILE;QCH_QA"));
}

bool CustomerWorkspaces::crmAlModificar(const QString& espacio)
{
    const QString nombre = espacio.toUpper();
    return nombre == QLatin1String("QUENDA-CHILE") || nombre == QLatin1String("QUENDA-CHILE-DESA");
}

bool CustomerWorkspaces::chileno(const QString& espacio)
{
    return espacio.toUpper() == QLatin1String("QUENDA-CHILE");
}

bool CustomerWorkspaces::argentino(const QString& espacio)
{
    return EstaEnLista(espacio.toUpper(),
        QStringLiteral("QUENDA-ARGENTINA;QUENDA-ARGENTINA-QA;QUENDA-ARGENTINA-DESARROLLO"));
}

} // namespace corvel
