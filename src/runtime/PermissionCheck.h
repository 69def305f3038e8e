#pragma once

#include <QtGlobal>

namespace corvel {

// Whether the signed-in user may use a functionality of one definition. The main window's
// permission table answers it; the viewers reach it through the program state.
class PermissionCheck {
public:
    virtual ~PermissionCheck() = default;
    virtual bool allowed(qint64 objectType, qint64 objectId, qint64 code) const = 0;
};

} // namespace corvel
