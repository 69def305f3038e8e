/*
 * Shows information and error boxes titled with the application's display name, parented to the
 * window while it still exists.
 */
#include "shell/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

namespace corvel {

void MessageBoxService::showMessage(const QString& text)
{
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), text);
}

void MessageBoxService::showError(const QString& text)
{
    QMessageBox::critical(m_parent, QApplication::applicationDisplayName(), text);
}

} // namespace corvel
