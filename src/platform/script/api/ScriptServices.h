#pragma once

#include <QString>

namespace corvel::script {

// The dialogs a script may open (ShowMessage, MessageDlg, InputBox). The client gives one that
// shows message boxes; tests give one that answers.
class ScriptDialogs {
public:
    virtual ~ScriptDialogs() = default;
    virtual void showMessage(const QString& text) = 0;
    // dialogType is one of mtWarning..mtCustom, buttons a set of mb* bits; answers an mr* value.
    virtual int messageDlg(const QString& text, int dialogType, int buttons) = 0;
    // Answers false when the user cancels; value holds the default on entry.
    virtual bool inputBox(const QString& caption, const QString& prompt, QString& value) = 0;
};

// Watches runs so that a host can stop one that takes too long. `started` comes when an
// outermost run begins and `finished` when it ends, however it ends. In between, every few
// thousand steps (loop turns and routine calls), and at least every few tens of milliseconds
// however long a step takes, the running thread asks `check`: a non-empty
// answer stops the run with that text as its error, at the routine and line where it stood.
// The script's `except` blocks do not catch a stop; its `finally` blocks run.
class ScriptWatch {
public:
    virtual ~ScriptWatch() = default;
    virtual void started() = 0;
    virtual QString check() = 0;
    virtual void finished() = 0;
};

// Screen.Cursor: the busy cursor of the client.
class ScriptCursor {
public:
    virtual ~ScriptCursor() = default;
    virtual int cursor() const = 0;
    virtual void setCursor(int cursor) = 0;
};

} // namespace corvel::script
