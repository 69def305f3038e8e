#pragma once

// Header only: the grants of a test that runs viewers without a main window.

#include "runtime/PControl.h"
#include "runtime/PermissionCheck.h"

#include <set>
#include <tuple>

namespace corvel::test {

// The rows (type, Id, code) a test grants, answered as the main window's table answers them.
// install() makes them the program's until the program state is reset.
class GrantedPermissions : public PermissionCheck {
public:
    void grant(qint64 objectType, qint64 objectId, qint64 code)
    {
        m_rows.insert({ objectType, objectId, code });
    }
    void clear() { m_rows.clear(); }
    void install() const { PControl.permissions = this; }
    bool allowed(qint64 objectType, qint64 objectId, qint64 code) const override
    {
        return m_rows.count({ objectType, objectId, code }) > 0;
    }

private:
    std::set<std::tuple<qint64, qint64, qint64>> m_rows;
};

} // namespace corvel::test
