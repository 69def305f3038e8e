/*
 * Shows the update check's question and notice as QMessageBox dialogs, titled with the
 * application's display name and parented to the window while it exists.
 */
#include "shell/update/QtUpdateDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace corvel {

bool QtUpdateDialogs::preguntar(const QString& texto)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), texto,
        QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

void QtUpdateDialogs::informar(const QString& texto)
{
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), texto, QMessageBox::Yes);
}

} // namespace corvel
