#include "documents/form/FormScriptDialogs.h"

#include "platform/script/api/DialogCodes.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

namespace corvel {

using namespace script::DialogCodes;

namespace {

const std::pair<int, QMessageBox::StandardButton> kButtons[] = { { mbYes, QMessageBox::Yes },
    { mbNo, QMessageBox::No }, { mbOK, QMessageBox::Ok }, { mbCancel, QMessageBox::Cancel },
    { mbAbort, QMessageBox::Abort }, { mbRetry, QMessageBox::Retry }, { mbIgnore, QMessageBox::Ignore },
    { mbAll, QMessageBox::YesToAll }, { mbNoToAll, QMessageBox::NoToAll },
    { mbYesToAll, QMessageBox::YesToAll }, { mbHelp, QMessageBox::Help }, { mbClose, QMessageBox::Close } };

const std::pair<QMessageBox::StandardButton, int> kRespuestas[]
    = { { QMessageBox::Yes, mrYes }, { QMessageBox::No, mrNo }, { QMessageBox::Ok, mrOk },
          { QMessageBox::Cancel, mrCancel }, { QMessageBox::Abort, mrAbort }, { QMessageBox::Retry, mrRetry },
          { QMessageBox::Ignore, mrIgnore }, { QMessageBox::NoToAll, mrNoToAll },
          { QMessageBox::YesToAll, mrYesToAll }, { QMessageBox::Close, mrClose } };

int firstAffirmative(int buttons)
{
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbRetry)
        return mrRetry;
    return mrOk;
}

} // namespace

void FormScriptDialogs::setWindow(QWidget* window)
{
    m_window = window;
}

void FormScriptDialogs::showMessage(const QString& text)
{
    m_showMessage(text);
}

int FormScriptDialogs::messageDlg(const QString& text, int dialogType, int buttons)
{
    if (!m_window) {
        m_showMessage(text);
        return firstAffirmative(buttons);
    }
    QMessageBox::StandardButtons buttonSet;
    for (const auto& [bit, boton] : kButtons) {
        if (buttons & bit)
            buttonSet |= boton;
    }
    if (!buttonSet)
        buttonSet = QMessageBox::Ok;
    const QMessageBox::Icon icono = dialogType == mtWarning ? QMessageBox::Warning
        : dialogType == mtError                             ? QMessageBox::Critical
        : dialogType == mtConfirmation                      ? QMessageBox::Question
                                                            : QMessageBox::Information;
    QMessageBox box(icono, m_window->window()->windowTitle(), text, buttonSet, m_window);
    const auto reply = QMessageBox::StandardButton(box.exec());
    for (const auto& [boton, code] : kRespuestas) {
        if (boton == reply)
            return code;
    }
    return mrCancel;
}

bool FormScriptDialogs::inputBox(const QString& caption, const QString& prompt, QString& value)
{
    if (!m_window)
        return true;
    bool ok = false;
    const QString texto = QInputDialog::getText(m_window, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = texto;
    return ok;
}

} // namespace corvel
