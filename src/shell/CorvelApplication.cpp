#include "shell/CorvelApplication.h"

#include "documents/MessageBoxService.h"
#include "platform/core/EntryGuard.h"
#include "runtime/EventLog.h"
#include "shell/QtTranslations.h"

namespace corvel {

CorvelApplication::CorvelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The program speaks Spanish until a login or the preferences say otherwise.
    QtTranslations::follow(QStringLiteral("Español"));
}

bool CorvelApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = true;
    guardEntry([&] { handled = QApplication::notify(receiver, event); },
        [this](const QString& text) {
            EscribirLog(text, true);
            if (m_showError)
                m_showError(text);
            else
                MessageBoxService(activeWindow()).showError(text);
        });
    return handled;
}

} // namespace corvel
