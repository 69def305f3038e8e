#include "documents/form/FormScriptDialogs.h"

#include "platform/script/api/DialogCodes.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

namespace corvel {

using namespace script::DialogCodes;

namespace {

const std::pair<int, QMessageBox::StandardButton> kBotones[] = { { mbYes, QMessageBox::Yes },
    { mbNo, QMessageBox::No }, { mbOK, QMessageBox::Ok }, { mbCancel, QMessageBox::Cancel },
    { mbAbort, QMessageBox::Abort }, { mbRetry, QMessageBox::Retry }, { mbIgnore, QMessageBox::Ignore },
    { mbAll, QMessageBox::YesToAll }, { mbNoToAll, QMessageBox::NoToAll },
    { mbYesToAll, QMessageBox::YesToAll }, { mbHelp, QMessageBox::Help }, { mbClose, QMessageBox::Close } };

const std::pair<QMessageBox::StandardButton, int> kRespuestas[]
    = { { QMessageBox::Yes, mrYes }, { QMessageBox::No, mrNo }, { QMessageBox::Ok, mrOk },
          { QMessageBox::Cancel, mrCancel }, { QMessageBox::Abort, mrAbort }, { QMessageBox::Retry, mrRetry },
          { QMessageBox::Ignore, mrIgnore }, { QMessageBox::NoToAll, mrNoToAll },
          { QMessageBox::YesToAll, mrYesToAll }, { QMessageBox::Close, mrClose } };

int primeraAfirmativa(int buttons)
{
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbRetry)
        return mrRetry;
    return mrOk;
}

} // namespace

void FormScriptDialogs::setVentana(QWidget* ventana)
{
    m_ventana = ventana;
}

void FormScriptDialogs::showMessage(const QString& text)
{
    m_mostrar(text);
}

int FormScriptDialogs::messageDlg(const QString& text, int dialogType, int buttons)
{
    if (!m_ventana) {
        m_mostrar(text);
        return primeraAfirmativa(buttons);
    }
    QMessageBox::StandardButtons botones;
    for (const auto& [bit, boton] : kBotones) {
        if (buttons & bit)
            botones |= boton;
    }
    if (!botones)
        botones = QMessageBox::Ok;
    const QMessageBox::Icon icono = dialogType == mtWarning ? QMessageBox::Warning
        : dialogType == mtError                             ? QMessageBox::Critical
        : dialogType == mtConfirmation                      ? QMessageBox::Question
                                                            : QMessageBox::Information;
    QMessageBox caja(icono, m_ventana->window()->windowTitle(), text, botones, m_ventana);
    const auto respuesta = QMessageBox::StandardButton(caja.exec());
    for (const auto& [boton, codigo] : kRespuestas) {
        if (boton == respuesta)
            return codigo;
    }
    return mrCancel;
}

bool FormScriptDialogs::inputBox(const QString& caption, const QString& prompt, QString& value)
{
    if (!m_ventana)
        return true;
    bool ok = false;
    const QString texto = QInputDialog::getText(m_ventana, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = texto;
    return ok;
}

} // namespace corvel
