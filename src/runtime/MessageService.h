#pragma once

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
};

} // namespace corvel
