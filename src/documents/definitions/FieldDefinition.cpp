/*
 * Derives a field's caption, the kind of record field a form builds for it, and the stored
 * relational type name, all from the type name and description read from the table definition.
 */
#include "documents/definitions/FieldDefinition.h"

#include "runtime/TableText.h"

namespace corvel {

QString FieldDefinition::caption() const
{
    // A description of only blanks counts as none, but a description with blanks around text is
    // returned untrimmed.
    return description.trimmed().isEmpty() ? name : description;
}

std::optional<FieldKind> FieldDefinition::kind() const
{
    return TipoCampoDesdeNombre(type);
}

QString FieldDefinition::fieldTypeOf(const QString& type)
{
    // Several type names share one stored type: "logico" stores as "entero", "memo" as "caracter",
    // "fecha" and "hora" as "fecha-hora". Comparison is exact, so "Texto" gives "".
    if (type == QLatin1String("entero") || type == QLatin1String("logico"))
        return QStringLiteral("entero");
    if (type == QLatin1String("real"))
        return QStringLiteral("real");
    if (type == QLatin1String("texto") || type == QLatin1String("memo"))
        return QStringLiteral("caracter");
    if (type == QLatin1String("fecha-hora") || type == QLatin1String("fecha")
        || type == QLatin1String("hora"))
        return QStringLiteral("fecha-hora");
    if (type == QLatin1String("blob"))
        return QStringLiteral("blob");
    return QString();
}

} // namespace corvel
