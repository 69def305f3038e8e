#pragma once

#include "shell/CambioClave.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace corvel {

// The password-change dialog of the signed-in user (modal). The rules are CambioClave's.
class TFrmCambioClave : public QDialog {
    Q_OBJECT
public:
    TFrmCambioClave(PasswordStore& store, qint64 userId, QWidget* parent = nullptr);

    QString ClaveActual() const;
    void setClaveActual(const QString& password);
    QString NuevaClave() const;
    void setNuevaClave(const QString& password); // both new-password edits

    QLineEdit* Edit1() const { return m_currentPasswordEdit; }
    QLineEdit* Edit2() const { return m_newPasswordEdit; }
    QLineEdit* Edit3() const { return m_confirmPasswordEdit; }
    QPushButton* Button1() const { return m_acceptButton; }

    // What the last "Aceptar" answered (for callers and tests).
    CambioClave::Result lastResult() const { return m_last; }

signals:
    // Every message the dialog shows, before it shows it.
    void message(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void display(const QString& text);

    CambioClave m_rules;
    qint64 m_userId;
    QLineEdit* m_currentPasswordEdit;
    QLineEdit* m_newPasswordEdit;
    QLineEdit* m_confirmPasswordEdit;
    QPushButton* m_acceptButton;
    QPushButton* m_cancelButton;
    CambioClave::Result m_last = CambioClave::Result::Blank;
    bool m_silent = false;

public:
    // Tests answer messages through the signal instead of a message box.
    void setSilent(bool on) { m_silent = on; }
};

} // namespace corvel
