#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CORVEL_ADDRESS_SANITIZER
#define CORVEL_ADDRESS_SANITIZER 0
#endif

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
    // Where the caller's frame is.
    [[gnu::always_inline]] static std::uintptr_t here()
    {
#if CORVEL_ADDRESS_SANITIZER
        // The sanitizer may keep locals on a stack of its own: the frame address is the real one.
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#else
        volatile char probe = 0; // a local's address costs less than making a frame for the address
        return reinterpret_cast<std::uintptr_t>(&probe);
#endif
    }
};

} // namespace corvel::script
