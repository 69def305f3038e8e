#pragma once

#include "shell/permission/PermissionListItem.h"

#include <optional>

namespace corvel {

// The kinds of definition a permission can name: their captions, type codes, definition tables
// and functionality lists.
class PermissionObjectTypes {
public:
    // The six types in the order they are offered ("Conjunto de Datos" first).
    static PermissionList types();
    // The definition table of a type code; nothing for an unknown code.
    static std::optional<QString> tabla(int type);
    // The functionality line of a type: the viewers' own lists and the fixed report line; charts
    // have none, since nothing in the program checks a chart's grant.
    static QString functionalityLine(int type);
    // Why a type's list is empty.
    static QString emptyListReason();
    // The items "Nombre%d" / "Codigo%d" for 1 .. "Items" of a functionality line, in order.
    static PermissionList readFunctionalities(const QString& line);
    static PermissionList functionalities(int type) { return readFunctionalities(functionalityLine(type)); }
};

} // namespace corvel
