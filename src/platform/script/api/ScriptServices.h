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

// Screen.Cursor: the busy cursor of the client.
class ScriptCursor {
public:
    virtual ~ScriptCursor() = default;
    virtual int cursor() const = 0;
    virtual void setCursor(int cursor) = 0;
};

} // namespace corvel::script
