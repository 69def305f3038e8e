#pragma once

#include <QString>

namespace corvel {

// The lock a running copy of the program holds on its local cache file, so that a second copy
// for the same user does not delete the file under the first. Kept until released or until
// the process ends (a lock left by a process that died is taken over).
class CacheLock {
public:
    // Takes the lock of `file` for this process; taking it again does nothing. Raises
    // CorvelError with a message for the user when another running copy holds it.
    static void acquire(const QString& file);
    static bool taken(const QString& file);
    static void release(const QString& file);
    static void releaseAll();
    // "<archivo>.lock"
    static QString lockFile(const QString& file);
};

} // namespace corvel
