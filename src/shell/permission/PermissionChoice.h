#pragma once

#include <optional>

namespace corvel {

// What the permission editor shows: the four numbers that name a permission (nothing where a
// list has no selection) and its two switches.
struct PermissionChoice {
    std::optional<int> grupo;
    std::optional<int> tipo;
    std::optional<int> objeto;
    std::optional<int> funcionalidad;
    bool habilitado = false;
    bool habilitadoWeb = false;
    bool operator==(const PermissionChoice&) const = default;
};

} // namespace corvel
