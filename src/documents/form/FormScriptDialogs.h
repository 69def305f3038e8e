#pragma once

#include "platform/script/api/ScriptServices.h"

#include <functional>

namespace corvel {

class MessageService;

// The dialogs of a form's scripts: ShowMessage goes where the form shows its messages; a
// question or an input box goes to the form's message service, and without one answers as the
// script engine does alone (the first affirmative button, the default text).
class FormScriptDialogs : public script::ScriptDialogs {
public:
    explicit FormScriptDialogs(std::function<void(const QString&)> display)
        : m_showMessage(std::move(display))
    {
    }
    // Not owned; null: no one to ask.
    void setMessages(MessageService* messages) { m_messages = messages; }

    void showMessage(const QString& text) override;
    int messageDlg(const QString& text, int dialogType, int buttons) override;
    bool inputBox(const QString& caption, const QString& prompt, QString& value) override;

private:
    std::function<void(const QString&)> m_showMessage;
    MessageService* m_messages = nullptr;
};

} // namespace corvel
