#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QDialogButtonBox;
class QPushButton;

namespace corvel {

class MessageService;

// A definition editor's window. Its buttons run their steps through `guarded`, the program's
// one entry guard: a failure shows the standard error box ("Excepcion: ...") and the dialog
// stays open.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorDialog(QWidget* parent = nullptr);
    ~EditorDialog() override;

    // Where errors, notices and questions go; none: message boxes over this window.
    void setMessages(MessageService* messages) { m_messages = messages; }
    MessageService& messages();

protected:
    // False when the step failed (its error was shown).
    bool guarded(const std::function<void()>& step);

    struct TextButtons {
        QDialogButtonBox* box;
        QPushButton* external;
    };
    // The buttons under a text: "Editar externo" runs `edit` (its hint tells how to set an
    // editor up where none is), "Aceptar" runs `save` and closes once it succeeded, "Cancelar"
    // closes.
    TextButtons addTextButtons(std::function<void()> save, std::function<void()> edit);

private:
    MessageService* m_messages = nullptr;
    std::unique_ptr<MessageService> m_boxes;
};

} // namespace corvel
