#pragma once

#include "shell/permission/PermissionChoice.h"
#include "shell/permission/PermissionListItem.h"

#include <optional>

namespace corvel {

// The permission editor's reads and writes: groups and permissions on the application database
// (data source 2), the definitions a permission names on data source 1. Errors raise CorvelError.
class PermissionEditorController {
public:
    // The record to edit as the sender left it in the variables text; 0 for a new permission.
    static qint64 recordId(const QString& variables);

    // The permission row `id`; nothing when there is no such row.
    static std::optional<PermissionChoice> readPermission(qint64 id);
    static PermissionList CargarGrupos(); // every group, deleted ones included
    static PermissionList CargarObjetos(int type); // the type's active definitions
    // A definition a stored permission names that is not active any more, marked so, so that its
    // grant can still be edited or revoked.
    static PermissionListItem inactiveObject(int type, int id);

    struct Saved {
        bool inserted = false;
        qint64 id = 0; // the edited or new row; 0 when rows were updated by their four numbers
    };
    // Stores `choice`: the row `recordId` when it is not 0 (its four numbers and switches are
    // replaced), and every other row with the same four numbers gets the switches; for 0 those
    // rows get the switches, or a new row is inserted with them. Raises when a list has no
    // selection or the edited row is gone.
    static Saved GrabarPermiso(qint64 recordId, const PermissionChoice& choice);
};

} // namespace corvel
