#pragma once

#include "platform/script/api/ScriptServices.h"
#include "support/QtPrinters.h"

#include <QStringList>

namespace corvel::test {

// Message boxes answered without a person: texts are recorded, questions get their first button.
class RecordingDialogs : public script::ScriptDialogs {
public:
    QStringList messages;
    void showMessage(const QString& text) override { messages << text; }
    int messageDlg(const QString& text, int, int) override
    {
        messages << text;
        return 1;
    }
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
};

} // namespace corvel::test
