#pragma once

namespace corvel {

// The small window that lets the user stop a long script run with "Detener". The script host
// opens it once a run has lasted a few seconds and closes it when the run ends. While it is open
// it alone takes the user's input, as a modal progress window does.
class ScriptStopDialog {
public:
    virtual ~ScriptStopDialog() = default;
    virtual void open() = 0;
    // Lets the window handle what is waiting for it; true once the user pressed "Detener".
    virtual bool stopPressed() = 0;
    virtual void close() = 0;
};

} // namespace corvel
