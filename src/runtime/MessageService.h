#pragma once

#include "platform/script/api/DialogCodes.h"

#include <QString>

namespace corvel {

// The message boxes logic asks for, so that tests answer them without a window.
class MessageService {
public:
    virtual ~MessageService() = default;
    // An information box with the text as it stands.
    virtual void showMessage(const QString& text) = 0;
    // The application's standard error box.
    virtual void showError(const QString& text) = 0;
    // A warning box; by default an information box.
    virtual void showWarning(const QString& text) { showMessage(text); }
    // A confirmation with Yes and No; true on Yes. Without a way to ask, the answer is No.
    virtual bool askYesNo(const QString& text)
    {
        (void)text;
        return false;
    }
    // The button beside Yes in a plain question.
    enum class Refusal { No, Cancel };
    // A question without icon, with Yes and `refusal`; true on Yes. By default a confirmation.
    virtual bool askPlain(const QString& text, Refusal refusal = Refusal::No)
    {
        (void)refusal;
        return askYesNo(text);
    }
    // An information box whose only button is Yes; by default an information box.
    virtual void showNotice(const QString& text) { showMessage(text); }
    // A script's box: its kind and buttons are the script's codes (script::DialogCodes, mt*
    // and mb*), the answer the code of the button pressed (mr*). By default the text is shown
    // and the first affirmative button answers, as a script run without a window does.
    virtual int askButtons(const QString& text, int dialogType, int buttons)
    {
        (void)dialogType;
        showMessage(text);
        return firstAffirmative(buttons);
    }
    static int firstAffirmative(int buttons)
    {
        using namespace script::DialogCodes;
        return (buttons & mbYes) ? mrYes : (buttons & mbRetry) ? mrRetry : mrOk;
    }
    // A script's input box over `value`; false on Cancel. By default accepted as it is.
    virtual bool askText(const QString& caption, const QString& prompt, QString& value)
    {
        (void)caption;
        (void)prompt;
        (void)value;
        return true;
    }
};

} // namespace corvel
