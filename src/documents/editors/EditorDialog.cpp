/*
 * Base of the editor windows: a message service for errors, a guard that runs a step and reports
 * what it raises, and a button row of external edit, accept and cancel.
 */
#include "documents/editors/EditorDialog.h"

#include "documents/MessageBoxService.h"
#include "documents/editors/ExternalEditor.h"
#include "platform/core/EntryGuard.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace corvel {

EditorDialog::EditorDialog(QWidget* parent)
    : QDialog(parent)
{
}

EditorDialog::~EditorDialog() = default;

MessageService& EditorDialog::messages()
{
    // An injected service wins; otherwise a MessageBoxService parented to this dialog is made on
    // first use and reused after.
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

EditorDialog::TextButtons EditorDialog::addTextButtons(std::function<void()> save, std::function<void()> edit)
{
    auto* box = new QDialogButtonBox(this);
    auto* external = box->addButton(QStringLiteral("Editar externo"), QDialogButtonBox::ActionRole);
    auto* acceptButton = box->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // Without an external command the button stays enabled and only gains the setup hint as its
    // tooltip.
    if (ExternalEditor::command().isEmpty())
        external->setToolTip(ExternalEditor::setupHint());
    // The window closes only when save succeeds, so a failed save keeps the user's edits open.
    connect(acceptButton, &QPushButton::clicked, this, [this, save = std::move(save)] {
        if (guarded(save))
            accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Whether edit succeeds or fails, the dialog stays open.
    connect(external, &QPushButton::clicked, this, [this, edit = std::move(edit)] { guarded(edit); });
    return { box, external };
}

} // namespace corvel
