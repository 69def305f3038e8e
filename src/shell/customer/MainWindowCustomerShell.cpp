/*
 * Gives the customer code the main window's services. Openers forward to the MainWindowController
 * set by attach after construction; until then they throw. Questions and messages use
 * MessageBoxService over the window, external targets go to the desktop through EjecutarArchivo,
 * alerts use a modal TFrmQuendaMostrarAlerta, and tab changes go to the RibbonModel.
 */
#include "shell/customer/MainWindowCustomerShell.h"

#include "documents/MessageBoxService.h"
#include "platform/core/CorvelError.h"
#include "platform/model/RibbonModel.h"
#include "runtime/SystemEnvironment.h"
#include "shell/controller/MainWindowController.h"
#include "shell/customer/TFrmQuendaMostrarAlerta.h"

namespace corvel {

MainWindowCustomerShell::MainWindowCustomerShell(QWidget* window, RibbonModel& ribbon)
    : m_window(window)
    , m_ribbon(ribbon)
{
}

MainWindowController& MainWindowCustomerShell::controller() const
{
    // Null until attach has been called.
    if (!m_controller)
        throw CorvelError(QStringLiteral("La ventana principal no tiene su controlador"));
    return *m_controller;
}

void MainWindowCustomerShell::MostrarConjuntoDeDatos(qint64 id)
{
    controller().MostrarConjuntoDeDatos(id);
}

void MainWindowCustomerShell::MostrarObjeto(int type, qint64 id)
{
    controller().MostrarObjeto(type, id);
}

void MainWindowCustomerShell::MostrarPaginaWebURL(const QString& url, const QString& caption)
{
    controller().MostrarPaginaWebURL(url, caption);
}

void MainWindowCustomerShell::showGeneratedPage(const QString& file, const QString& caption)
{
    controller().showGeneratedPage(file, caption);
}

void MainWindowCustomerShell::openExternal(const QString& target)
{
    // A false result from EjecutarArchivo becomes an error naming the target.
    if (!EjecutarArchivo(target, QString(), QString()))
        throw CorvelError(QStringLiteral("no se pudo abrir %1").arg(target));
}

bool MainWindowCustomerShell::ask(const QString& question)
{
    // Cancel is the refusing button, so only Yes returns true.
    return MessageBoxService(m_window).askPlain(question, MessageService::Refusal::Cancel);
}

void MainWindowCustomerShell::inform(const QString& text)
{
    MessageBoxService(m_window).showMessage(text);
}

void MainWindowCustomerShell::showAlert(const QString& note)
{
    TFrmQuendaMostrarAlerta alert;
    alert.setNota(note);
    // exec blocks until the window closes, so several alerts appear one after another.
    alert.exec();
}

void MainWindowCustomerShell::setActiveRibbonTab(const QString& tab)
{
    m_ribbon.setActiveTab(tab);
}

} // namespace corvel
