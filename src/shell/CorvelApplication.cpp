#include "shell/CorvelApplication.h"

#include "documents/MessageBoxService.h"
#include "platform/core/EntryGuard.h"
#include "platform/text/ValueLocale.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "shell/QtTranslations.h"

#include <QLocale>
#include <clocale>

namespace corvel {

CorvelApplication::CorvelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Qt has just given the C library the user's locale; the libraries we call print numbers
    // with printf (a decimal comma would corrupt the spreadsheets they write). What the user
    // reads follows QLocale, not this.
    std::setlocale(LC_NUMERIC, "C");
    // What grids, charts and editors show and read is decided once, from the start's locale.
    ValueLocale::setUser(QLocale());
    // The name names the per-user data folder, where the log of this start goes.
    setApplicationName(QStringLiteral("Corvel"));
    initPControl();
    // The program speaks Spanish until a login or the preferences say otherwise.
    QtTranslations::follow(QStringLiteral("Español"));
}

CorvelApplication::~CorvelApplication()
{
    releasePControl();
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
