/*
 * Stops a script run on a time limit or at the user's request. started reads the limit, clears the
 * open flag and restarts the clock. check is called repeatedly and returns a non-empty reason once
 * the run must stop. finished closes the window only if check opened it.
 */
#include "runtime/ScriptRunWatch.h"

#include "runtime/CorvelConfig.h"
#include "runtime/ScriptStopDialog.h"

namespace corvel {

double ScriptRunWatch::maxSeconds()
{
    bool ok = false;
    const double seconds = CorvelConfig::value(QStringLiteral("scripts/max_seconds")).toDouble(&ok);
    // A missing or non-numeric setting gives the 300-second default; a configured 0 or negative
    // value means no limit.
    if (!ok)
        return kDefaultMaxSeconds;
    return seconds > 0 ? seconds : 0;
}

void ScriptRunWatch::started()
{
    m_maxSeconds = maxSeconds();
    m_open = false;
    m_clock.start();
}

QString ScriptRunWatch::check()
{
    const qint64 elapsed = m_clock.elapsed();
    // The limit is checked before the window, so it applies even when no window is set. With 300
    // seconds, check stops the run once 300000 ms have elapsed.
    if (m_maxSeconds > 0 && double(elapsed) >= m_maxSeconds * 1000)
        return QStringLiteral("Script detenido: pasó el límite de %1 segundos ([scripts] max_seconds)")
            .arg(m_maxSeconds);
    if (!m_dialog)
        return {};
    if (!m_open) {
        if (elapsed < m_dialogDelayMs)
            return {};
        m_open = true;
        // The window is asked right after it opens; after that, only once kPumpIntervalMs have
        // passed since the last ask.
        m_dialog->open();
    } else if (elapsed - m_lastPump < kPumpIntervalMs) {
        return {};
    }
    m_lastPump = elapsed;
    return m_dialog->stopPressed() ? QStringLiteral("Script detenido por el usuario") : QString();
}

void ScriptRunWatch::finished()
{
    if (m_open && m_dialog)
        m_dialog->close();
    m_open = false;
}

} // namespace corvel
