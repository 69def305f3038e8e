#pragma once

#include <cstddef>

namespace corvel::script {

// The native stack of the running thread. Compiling and running check it where scripts can nest
// without bound (calls, nested expressions and statements), so that a deep script ends with a
// script error while the thread still has room, whatever its stack size.
class NativeStack {
public:
    // What must stay free below a check: room for the deepest walk between two checks.
    static constexpr std::size_t kReserve = 256 * 1024;

    // True when less than `reserve` bytes are left below the caller.
    static bool low(std::size_t reserve = kReserve);
};

} // namespace corvel::script
