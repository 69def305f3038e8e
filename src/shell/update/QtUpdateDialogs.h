#pragma once

#include "shell/update/UpdateDialogs.h"

#include <QPointer>
#include <QWidget>

namespace corvel {

// The update check's boxes on QMessageBox, parented to a window that may go away first.
class QtUpdateDialogs : public UpdateDialogs {
public:
    explicit QtUpdateDialogs(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    bool preguntar(const QString& texto) override;
    void informar(const QString& texto) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace corvel
