#pragma once

#include <QApplication>
#include <functional>

namespace corvel {

// The program's application object. Its construction starts the program: the C library's
// numeric locale back to "C", the name "Corvel" (its per-user data folder) and PControl's start
// values; its destruction releases PControl. Its notify() is the last-resort guard: an
// exception that an event handler lets out is logged and shown in the standard error box, and
// the event counts as handled, so no exception ever crosses the event loop.
class CorvelApplication : public QApplication {
    Q_OBJECT
public:
    using ShowError = std::function<void(const QString& text)>;

    CorvelApplication(int& argc, char** argv);
    ~CorvelApplication() override;

    // Where the guard shows its text; by default a message box over the active window.
    void setShowError(ShowError showError) { m_showError = std::move(showError); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ShowError m_showError;
};

} // namespace corvel
