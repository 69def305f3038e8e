#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace corvel {

// The program's one statement stopwatch, on a monotonic clock so that changes of the system
// clock do not bend the times. Every start overwrites the previous one.
class Stopwatch {
public:
    using Clock = std::function<qint64()>; // milliseconds of a monotonic clock

    static Stopwatch& global();

    void start();
    // Elapsed time since the last start as "hh:nn:ss.zzz"; remembers the stop moment.
    QString stop();

    QDateTime startTime() const { return m_startTime; }
    QDateTime stopTime() const { return m_stopTime; }
    qint64 lastElapsedMs() const { return m_lastElapsedMs; }

    // Tests: replace the monotonic clock (an empty function restores the real one).
    void setClock(Clock clock);

    // "hh:nn:ss.zzz" of a duration; whole days are dropped (25 hours read 01:00:00.000).
    static QString format(qint64 milliseconds);

private:
    Stopwatch();
    qint64 now() const;

    Clock m_clock;
    qint64 m_startMs = 0;
    qint64 m_lastElapsedMs = 0;
    QDateTime m_startTime;
    QDateTime m_stopTime;
};

void IniciarCronometro();
QString DetenerCronometro();
// The time since `start` (wall clock) in the stopwatch's format.
QString TiempoTranscurrido(const QDateTime& start);

} // namespace corvel
