#pragma once

#include "platform/script/api/ScriptServices.h"

#include <QElapsedTimer>

namespace corvel {

class ScriptStopDialog;

// Stops a script run that takes too long: past `[scripts] max_seconds` of corvel.ini (default
// 300; 0 or less, no limit), or when the user presses "Detener" in the stop window, which
// opens once a run has lasted the milliseconds of setDialogDelay. The engine asks it every few
// thousand steps and every few tens of milliseconds; between two askings of the window pass at least
// kPumpIntervalMs, so that a fast loop does not spend its time drawing. A class used from one thread.
class ScriptRunWatch : public script::ScriptWatch {
public:
    static constexpr int kDefaultMaxSeconds = 300;
    static constexpr int kDefaultDialogDelayMs = 3000;
    static constexpr int kPumpIntervalMs = 50;

    // The limit of one run in seconds, from the configuration; 0: none.
    static double maxSeconds();

    void setDialog(ScriptStopDialog* dialog) { m_dialog = dialog; } // not owned; none: no window
    void setDialogDelay(int milliseconds) { m_dialogDelayMs = milliseconds; }

    void started() override;
    QString check() override;
    void finished() override;

private:
    ScriptStopDialog* m_dialog = nullptr; // not owned
    int m_dialogDelayMs = kDefaultDialogDelayMs;
    QElapsedTimer m_clock;
    double m_maxSeconds = 0;
    bool m_open = false;
    qint64 m_lastPump = 0;
};

} // namespace corvel
