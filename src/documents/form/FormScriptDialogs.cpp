/*
 * Implements a form script's dialogs: a plain message goes through the display callback given at
 * construction, while a question or an input box goes to the MessageService when one is set.
 */
#include "documents/form/FormScriptDialogs.h"

#include "runtime/MessageService.h"

namespace corvel {

void FormScriptDialogs::showMessage(const QString& text)
{
    m_showMessage(text);
}

int FormScriptDialogs::messageDlg(const QString& text, int dialogType, int buttons)
{
    if (!m_messages) {
        // Shown where the form's messages go, and logged.
        m_showMessage(text);
        return MessageService::firstAffirmative(buttons);
    }
    return m_messages->askButtons(text, dialogType, buttons);
}

bool FormScriptDialogs::inputBox(const QString& caption, const QString& prompt, QString& value)
{
    // With no service the input box counts as accepted and `value` keeps the text it came with.
    if (!m_messages)
        return true;
    return m_messages->askText(caption, prompt, value);
}

} // namespace corvel
