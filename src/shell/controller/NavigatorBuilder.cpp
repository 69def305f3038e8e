/*
 * Lists the three definitions tables the navigator shows and turns their rows into grouped items.
 * sources gives the fixed order, and the caller runs addSource once per source with that source's
 * rows. Only rows the permission table grants with functionality code 1 become items, and groups
 * are made as they are first needed.
 */
#include "shell/controller/NavigatorBuilder.h"

#include "documents/common/ObjectTypeTable.h"
#include "shell/controller/PermissionTable.h"

namespace corvel::NavigatorBuilder {

const QVector<NavigatorSource>& sources()
{
    const auto source = [](ObjectType type, const QString& defaultGroup) {
        return NavigatorSource { objectTypeRow(type).table, typeCode(type), defaultGroup };
    };
    // Static, so it is built on the first call and every later call returns the same list.
    static const QVector<NavigatorSource> list {
        source(ObjectType::Cube, QStringLiteral("Cubos")),
        source(ObjectType::DataSet, QStringLiteral("Conjuntos de dato")),
        source(ObjectType::WebPage, QStringLiteral("Paginas Web")),
    };
    return list;
}

void addSource(NavigatorModel& model, const NavigatorSource& source, const QVector<NavigatorDefinition>& rows,
    const PermissionTable& permissions)
{
    for (const NavigatorDefinition& row : rows) {
        // Lookups use the enabled grants only, so a row stored with Habilitado 0 hides its item.
        if (!permissions.allowed(source.objectType, row.id, 1))
            continue;
        // A group of "  " trims to empty and takes the source's default, such as "Cubos" for a
        // cube.
        QString group = row.quickAccessGroup.trimmed();
        if (group.isEmpty())
            group = source.defaultGroup;
        NavigatorItem item;
        item.caption = row.name;
        item.name = row.name;
        // Type code 5 and Id 42 give "Tipo=5;Id=42".
        item.hint = QStringLiteral("Tipo=%1;Id=%2").arg(source.objectType).arg(row.id);
        item.objectType = source.objectType;
        item.objectId = row.id;
        // grupo compares captions exactly, so "Cubos" and "cubos" become two groups.
        model.grupo(group).items.append(item);
    }
}

} // namespace corvel::NavigatorBuilder
