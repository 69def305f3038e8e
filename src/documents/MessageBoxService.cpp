#include "documents/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>

namespace corvel {

QString MessageBoxService::title() const
{
    return m_title.isNull() ? QApplication::applicationDisplayName() : m_title;
}

void MessageBoxService::showMessage(const QString& text)
{
    QMessageBox::information(m_parent, title(), text);
}

void MessageBoxService::showError(const QString& text)
{
    QMessageBox::critical(m_parent, title(), text);
}

void MessageBoxService::showWarning(const QString& text)
{
    QMessageBox::warning(m_parent, title(), text);
}

bool MessageBoxService::askYesNo(const QString& text)
{
    return QMessageBox::question(m_parent, title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool MessageBoxService::askPlain(const QString& text, Refusal refusal)
{
    const QMessageBox::StandardButton other
        = refusal == Refusal::Cancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Yes | other, m_parent);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxService::showNotice(const QString& text)
{
    QMessageBox::information(m_parent, title(), text, QMessageBox::Yes);
}

} // namespace corvel
