/*
 * Describes the definition kinds a permission can name by reading the shared object type table,
 * with the document kind table taking precedence for functionality lines. Functionality lines are
 * parsed by TOParser into text and code pairs for the editor's lists.
 */
#include "shell/permission/PermissionObjectTypes.h"

#include "documents/common/ObjectTypeTable.h"
#include "runtime/TOParser.h"
#include "shell/controller/DocumentKindTable.h"

namespace corvel {

PermissionList PermissionObjectTypes::types()
{
    PermissionList list;
    // Each row contributes its caption and the code typeCode gives for its type, in the table's
    // own order.
    for (const ObjectTypeRow& row : objectTypes())
        list.append({ row.caption, typeCode(row.type) });
    return list;
}

std::optional<QString> PermissionObjectTypes::tabla(int type)
{
    const ObjectTypeRow* row = objectTypeOfCode(type);
    return row ? std::optional<QString>(row->table) : std::nullopt;
}

QString PermissionObjectTypes::functionalityLine(int type)
{
    // A type that is also a document kind takes its line from the kind's callable, and an unset
    // callable gives an empty line rather than falling back to the object type row.
    if (const DocumentKindRow* kind = documentKindOfType(type))
        return kind->functionalities ? kind->functionalities() : QString();
    const ObjectTypeRow* row = objectTypeOfCode(type);
    return row ? row->functionalities : QString();
}

QString PermissionObjectTypes::emptyListReason()
{
    return QStringLiteral(
        "El programa no controla funcionalidades de este tipo de objeto; no hay nada que otorgar.");
}

PermissionList PermissionObjectTypes::readFunctionalities(const QString& line)
{
    TOParser parser(line);
    PermissionList list;
    // A line without "Items" yields 0 here, so the loop never runs and the list is empty; for
    // "Items" 2 the pairs Nombre1/Codigo1 and Nombre2/Codigo2 are read in that order.
    const int items = parser.Value(QStringLiteral("Items")).toInt();
    for (int i = 1; i <= items; ++i)
        list.append({ parser.Value(QStringLiteral("Nombre%1").arg(i)),
            parser.Value(QStringLiteral("Codigo%1").arg(i)).toInt() });
    return list;
}

} // namespace corvel
