#pragma once

#include "shell/MessageService.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

// MessageService on QMessageBox, parented to a window that may go away first.
class MessageBoxService : public MessageService {
public:
    explicit MessageBoxService(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace corvel
