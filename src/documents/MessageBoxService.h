#pragma once

#include "runtime/MessageService.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

// MessageService on QMessageBox, parented to a window that may go away first. The boxes carry
// the given title, or the application's display name.
class MessageBoxService : public MessageService {
public:
    explicit MessageBoxService(QWidget* parent = nullptr, QString title = {})
        : m_parent(parent)
        , m_title(std::move(title))
    {
    }
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askPlain(const QString& text, Refusal refusal) override;
    void showNotice(const QString& text) override;
    int askButtons(const QString& text, int dialogType, int buttons) override;
    bool askText(const QString& caption, const QString& prompt, QString& value) override;

private:
    QString title() const;

    QPointer<QWidget> m_parent;
    QString m_title;
};

} // namespace corvel
