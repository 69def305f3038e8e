#pragma once

// Header only: the tests that use it link the runtime.

#include "runtime/MessageService.h"

#include <QStringList>
#include <functional>

namespace corvel::test {

// Shows nothing and keeps every text: messages and errors apart, and all of them (questions
// included) in order in `shown`. A question is answered with `answer`.
struct RecordedMessages : MessageService {
    QStringList messages;
    QStringList errors;
    QStringList questions;
    QStringList shown;
    bool answer = false;
    std::function<void()> onMessage; // runs inside showMessage, as a nested event loop would

    void showMessage(const QString& text) override
    {
        messages << text;
        shown << text;
        if (onMessage)
            onMessage();
    }
    void showError(const QString& text) override
    {
        errors << text;
        shown << text;
    }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        shown << text;
        return answer;
    }
};

} // namespace corvel::test
