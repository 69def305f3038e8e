#include "documents/editors/EditorDialog.h"

#include "documents/MessageBoxService.h"
#include "platform/core/EntryGuard.h"

namespace corvel {

EditorDialog::EditorDialog(QWidget* parent)
    : QDialog(parent)
{
}

EditorDialog::~EditorDialog() = default;

MessageService& EditorDialog::messages()
{
    if (m_messages)
        return *m_messages;
    if (!m_boxes)
        m_boxes = std::make_unique<MessageBoxService>(this);
    return *m_boxes;
}

bool EditorDialog::guarded(const std::function<void()>& step)
{
    return guardEntry(step, [this](const QString& text) { messages().showError(text); });
}

} // namespace corvel
