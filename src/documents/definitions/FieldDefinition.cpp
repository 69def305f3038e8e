#include "documents/definitions/FieldDefinition.h"

#include "runtime/TableText.h"

namespace corvel {

QString FieldDefinition::caption() const
{
    return descripcion.trimmed().isEmpty() ? name : descripcion;
}

std::optional<FieldKind> FieldDefinition::kind() const
{
    return TipoCampoDesdeNombre(tipo);
}

QString FieldDefinition::fieldTypeOf(const QString& tipo)
{
    if (tipo == QLatin1String("entero") || tipo == QLatin1String("logico"))
        return QStringLiteral("entero");
    if (tipo == QLatin1String("real"))
        return QStringLiteral("real");
    if (tipo == QLatin1String("texto") || tipo == QLatin1String("memo"))
        return QStringLiteral("caracter");
    if (tipo == QLatin1String("fecha-hora") || tipo == QLatin1String("fecha")
        || tipo == QLatin1String("hora"))
        return QStringLiteral("fecha-hora");
    if (tipo == QLatin1String("blob"))
        return QStringLiteral("blob");
    return QString();
}

} // namespace corvel
