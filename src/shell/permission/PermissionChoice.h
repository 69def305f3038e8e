#pragma once

#include <optional>

namespace corvel {

// What the permission editor shows: the four numbers that name a permission (nothing where a
// list has no selection) and its two switches.
struct PermissionChoice {
    std::optional<int> grupo;
    std::optional<int> type;
    std::optional<int> object;
    std::optional<int> functionality;
    bool enabled = false;
    bool webEnabled = false;
    bool operator==(const PermissionChoice&) const = default;
};

} // namespace corvel
