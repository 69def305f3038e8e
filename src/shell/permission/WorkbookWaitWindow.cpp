#include "shell/permission/WorkbookWaitWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace corvel {

WorkbookWaitWindow::WorkbookWaitWindow(QWidget* parent)
    : m_parent(parent)
{
}

WorkbookWaitWindow::~WorkbookWaitWindow()
{
    end();
}

void WorkbookWaitWindow::begin(const QString& path)
{
    end();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busy = true;
    auto* window
        = new QProgressDialog(QStringLiteral("Leyendo la planilla %1...").arg(QFileInfo(path).fileName()),
            QStringLiteral("Cancelar"), 0, 0, m_parent);
    window->setObjectName(QStringLiteral("LecturaPlanilla"));
    window->setWindowTitle(QStringLiteral("Planilla"));
    window->setWindowModality(Qt::ApplicationModal);
    window->setAutoReset(false);
    window->setAutoClose(false);
    // Escape or closing the window cancels as "Cancelar" does.
    QObject::connect(window, &QDialog::rejected, window, &QProgressDialog::cancel);
    m_window = window;
    m_clock.start();
}

bool WorkbookWaitWindow::cancelled()
{
    if (!m_window)
        return false;
    // Shown once the read has lasted a moment: a quick read shows nothing.
    if (!m_window->isVisible() && m_clock.elapsed() >= ShowAfterMs) {
        m_window->show();
        m_window->activateWindow();
    }
    // Input is taken only once the window that blocks every other is up.
    QCoreApplication::processEvents(
        m_window->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return m_window && m_window->wasCanceled();
}

void WorkbookWaitWindow::end()
{
    delete m_window.data();
    m_window = nullptr;
    if (m_busy)
        QApplication::restoreOverrideCursor();
    m_busy = false;
}

} // namespace corvel
