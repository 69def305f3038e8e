#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace corvel::test {

// Threads of this process: a thread left running after a call shows here.
inline int processThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Whether the process is back to `count` threads. A joined thread may stay listed for a moment
// until the system reaps it; one left running never goes.
inline bool threadsBackTo(int count)
{
    const QDeadlineTimer deadline(30000);
    while (processThreads() > count && !deadline.hasExpired())
        QThread::msleep(5);
    return processThreads() == count;
}

} // namespace corvel::test
