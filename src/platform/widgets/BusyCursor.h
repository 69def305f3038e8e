#pragma once

#include <QApplication>

namespace corvel {

// The hourglass while a load or a run blocks the window. The cursor is shown at once: without
// a pass of the event loop it would change only after the work is done.
class BusyCursor {
public:
    BusyCursor() { begin(); }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // The same for work that starts and ends in different calls; each begin() needs its end().
    static void begin()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    static void end() { QApplication::restoreOverrideCursor(); }
};

} // namespace corvel
