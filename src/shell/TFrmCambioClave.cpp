/*
 * Collects the current password and the new one twice, then hands them to CambioClave::Confirm for
 * the given user and shows the answer's message. Every message goes out through the message signal
 * first and then, unless silent, in a message box. The dialog accepts only when the answer asks to
 * close the document, and the last result is kept for callers. Enter moves between the fields
 * instead of pressing a button.
 */
#include "shell/TFrmCambioClave.h"
#include "documents/MessageBoxService.h"
#include "platform/core/ErrorText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

TFrmCambioClave::TFrmCambioClave(PasswordStore& store, qint64 userId, QWidget* parent)
    : QDialog(parent)
    , m_rules(store)
    , m_userId(userId)
    , m_currentPasswordEdit(new QLineEdit(this))
    , m_newPasswordEdit(new QLineEdit(this))
    , m_confirmPasswordEdit(new QLineEdit(this))
    , m_acceptButton(new QPushButton(QStringLiteral("Aceptar"), this))
    , m_cancelButton(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("FrmCambioClave"));
    setWindowTitle(QStringLiteral("Cambio de clave"));
    m_currentPasswordEdit->setObjectName(QStringLiteral("Edit1"));
    m_newPasswordEdit->setObjectName(QStringLiteral("Edit2"));
    m_confirmPasswordEdit->setObjectName(QStringLiteral("Edit3"));
    m_acceptButton->setObjectName(QStringLiteral("Button1"));
    m_cancelButton->setObjectName(QStringLiteral("Button2"));
    for (QLineEdit* edit : { m_currentPasswordEdit, m_newPasswordEdit, m_confirmPasswordEdit })
        edit->setEchoMode(QLineEdit::Password);
    // With no auto-default button, Return reaches keyPressEvent, which moves the focus to the next
    // field rather than submitting.
    m_acceptButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);

    auto* banner = new QLabel(QStringLiteral("Cambio de clave"), this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setStyleSheet(QStringLiteral("background:#2f5f9a;color:white;font-size:16px;padding:10px;"));
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Clave actual"), this), m_currentPasswordEdit);
    form->addRow(new QLabel(QStringLiteral("Nueva clave"), this), m_newPasswordEdit);
    form->addRow(new QLabel(QStringLiteral("Repetir nueva clave"), this), m_confirmPasswordEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_acceptButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_acceptButton, &QPushButton::clicked, this, &TFrmCambioClave::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmCambioClave::ClaveActual() const
{
    return m_currentPasswordEdit->text();
}

void TFrmCambioClave::setClaveActual(const QString& password)
{
    m_currentPasswordEdit->setText(password);
}

QString TFrmCambioClave::NuevaClave() const
{
    return m_newPasswordEdit->text();
}

// Filling the confirmation field too keeps the two new-password fields equal.
void TFrmCambioClave::setNuevaClave(const QString& password)
{
    m_newPasswordEdit->setText(password);
    m_confirmPasswordEdit->setText(password);
}

void TFrmCambioClave::keyPressEvent(QKeyEvent* event)
{
    // Both the main Enter key and the keypad one only advance the focus; submitting takes the
    // Aceptar button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event); // Escape rejects
}

void TFrmCambioClave::display(const QString& text)
{
    // The signal comes first, so a listener gets the text even when the box is suppressed, and
    // before a modal box blocks.
    emit message(text);
    if (!m_silent)
        MessageBoxService(this, windowTitle()).showMessage(text);
}

void TFrmCambioClave::confirm()
{
    // On an exception m_last keeps the previous result and the fields stay as typed.
    CambioClave::Answer r;
    try {
        r = m_rules.Confirm(m_userId, m_currentPasswordEdit->text(), m_newPasswordEdit->text(),
            m_confirmPasswordEdit->text());
    } catch (const std::exception& e) {
        // A failing database leaves the dialog open.
        display(exceptionText(e));
        return;
    }
    m_last = r.result;
    display(r.message);
    if (r.closeDocument)
        accept();
    else
        m_newPasswordEdit->setFocus();
}

} // namespace corvel
