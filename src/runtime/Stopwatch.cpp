/*
 * Times statements on a monotonic millisecond clock through one global Stopwatch. start and stop
 * also record wall-clock moments. IniciarCronometro and DetenerCronometro wrap the global
 * instance.
 */
#include "runtime/Stopwatch.h"

#include <QElapsedTimer>

namespace corvel {

namespace {
qint64 monotonicMs()
{
    // Started once on first use, so its readings count from then and only their differences mean
    // anything.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
} // namespace

Stopwatch::Stopwatch() = default;

Stopwatch& Stopwatch::global()
{
    static Stopwatch instance;
    return instance;
}

void Stopwatch::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 Stopwatch::now() const
{
    return m_clock ? m_clock() : monotonicMs();
}

void Stopwatch::start()
{
    m_startMs = now();
    m_startTime = QDateTime::currentDateTime();
}

QString Stopwatch::stop()
{
    m_lastElapsedMs = now() - m_startMs;
    m_stopTime = QDateTime::currentDateTime();
    return format(m_lastElapsedMs);
}

QString Stopwatch::format(qint64 milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    // Whole days are cut off first. For example, 90061001 ms (1 day, 1 h, 1 min, 1 s, 1 ms) keeps
    // 3661001 and reads "01:01:01.001".
    qint64 rest = milliseconds % (24LL * 3600 * 1000);
    const qint64 ms = rest % 1000;
    rest /= 1000;
    const qint64 s = rest % 60;
    rest /= 60;
    const qint64 m = rest % 60;
    const qint64 h = rest / 60;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(ms, 3, 10, QLatin1Char('0'));
}

void IniciarCronometro()
{
    Stopwatch::global().start();
}

QString DetenerCronometro()
{
    return Stopwatch::global().stop();
}

// Uses the wall clock, not the monotonic one, so changes of the system clock do affect this
// result.
QString TiempoTranscurrido(const QDateTime& start)
{
    return Stopwatch::format(start.msecsTo(QDateTime::currentDateTime()));
}

} // namespace corvel
