#include "platform/script/limits/NativeStack.h"

#include <cstdint>
#include <pthread.h>

namespace corvel::script {

namespace {

// Lowest usable address of this thread's stack; 1 when the system does not tell.
std::uintptr_t stackFloor()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return 1;
    void* base = nullptr;
    std::size_t size = 0;
    int failed = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    return failed || !base ? 1 : reinterpret_cast<std::uintptr_t>(base);
}

} // namespace

std::uintptr_t NativeStack::limit(std::size_t reserve)
{
    static thread_local std::uintptr_t floor = 0; // asking the system may read /proc: once per thread
    if (!floor)
        floor = stackFloor();
    return floor + reserve;
}

} // namespace corvel::script
