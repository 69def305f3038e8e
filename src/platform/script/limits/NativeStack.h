#pragma once

#include <cstddef>
#include <cstdint>

namespace corvel::script {

// The native stack of the running thread. Compiling and running check it where scripts can nest
// without bound (calls, nested expressions and statements), so that a deep script ends with a
// script error while the thread still has room, whatever its stack size.
class NativeStack {
public:
    // What must stay free below a check: room for the deepest walk between two checks.
    static constexpr std::size_t kReserve = 256 * 1024;

    // True when less than `reserve` bytes are left below the caller.
    static bool low(std::size_t reserve = kReserve) { return here() < limit(reserve); }

    // The address under which fewer than `reserve` bytes are left on this thread's stack, for
    // callers that keep it and compare `here()` with it.
    static std::uintptr_t limit(std::size_t reserve = kReserve);
    // The frame address, not a local's: sanitizers may keep locals on a stack of their own.
    [[gnu::always_inline]] static std::uintptr_t here()
    {
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    }
};

} // namespace corvel::script
