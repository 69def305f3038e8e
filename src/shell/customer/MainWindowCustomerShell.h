#pragma once

#include "shell/customer/CustomerShell.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

class MainWindowController;
class RibbonModel;

// CustomerShell on the main window: its controller's openers, message boxes over the window,
// the desktop's programs and the alert window.
class MainWindowCustomerShell : public CustomerShell {
public:
    MainWindowCustomerShell(QWidget* window, RibbonModel& ribbon);
    void attach(MainWindowController* controller) { m_controller = controller; }

    void MostrarConjuntoDeDatos(qint64 id) override;
    void MostrarObjeto(int type, qint64 id) override;
    void MostrarPaginaWebURL(const QString& url, const QString& caption) override;
    void showGeneratedPage(const QString& file, const QString& caption) override;
    void openExternal(const QString& target) override;
    bool ask(const QString& question) override;
    void inform(const QString& text) override;
    void showAlert(const QString& note) override;
    void setActiveRibbonTab(const QString& tab) override;

private:
    MainWindowController& controller() const;

    QPointer<QWidget> m_window;
    RibbonModel& m_ribbon; // not owned
    MainWindowController* m_controller = nullptr; // not owned
};

} // namespace corvel
