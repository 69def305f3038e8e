#pragma once

#include "runtime/ScriptStopDialog.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

namespace corvel {

// The stop window of a long script run: a small modal window with "Detener". While it is open
// it alone takes the user's input: it is application modal, and input that reaches another
// window anyway (clicks made before it opened, waiting in the queue) is dropped. Each look at
// it lets the program handle what is waiting, so windows draw and its button answers while
// the script runs. Pressing "Detener" or closing the window asks for the stop. Without a widget
// application (tests of the logic) it shows nothing. A class used from one thread.
class ScriptStopWindow : public ScriptStopDialog {
public:
    ScriptStopWindow() = default;
    ~ScriptStopWindow() override;
    ScriptStopWindow(const ScriptStopWindow&) = delete;
    ScriptStopWindow& operator=(const ScriptStopWindow&) = delete;

    void open() override;
    bool stopPressed() override;
    void close() override;

    QDialog* window() const { return m_window; } // while open

private:
    QPointer<QDialog> m_window;
    std::unique_ptr<QObject> m_gate; // drops input meant for other windows while open
    bool m_pressed = false;
};

} // namespace corvel
