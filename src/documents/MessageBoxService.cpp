/*
 * Shows the program's messages and questions as QMessageBox and QInputDialog boxes over a parent
 * window held in a QPointer, so a window deleted before the service leaves a null parent instead
 * of a dangling one. Every box takes its title from title(). askButtons translates the script's
 * button bits into Qt buttons through kButtons and translates the pressed button back into a
 * script result code through kAnswers.
 */
#include "documents/MessageBoxService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace corvel {

using namespace script::DialogCodes;

namespace {

// Script button bit to Qt button; askButtons adds the button of each bit set in its mask.
const std::pair<int, QMessageBox::StandardButton> kButtons[] = { { mbYes, QMessageBox::Yes },
    { mbNo, QMessageBox::No }, { mbOK, QMessageBox::Ok }, { mbCancel, QMessageBox::Cancel },
    { mbAbort, QMessageBox::Abort }, { mbRetry, QMessageBox::Retry }, { mbIgnore, QMessageBox::Ignore },
    { mbAll, QMessageBox::YesToAll }, { mbNoToAll, QMessageBox::NoToAll },
    { mbYesToAll, QMessageBox::YesToAll }, { mbHelp, QMessageBox::Help }, { mbClose, QMessageBox::Close } };

// Qt button to script result; a reply with no row here, such as Help, answers mrCancel.
const std::pair<QMessageBox::StandardButton, int> kAnswers[]
    = { { QMessageBox::Yes, mrYes }, { QMessageBox::No, mrNo }, { QMessageBox::Ok, mrOk },
          { QMessageBox::Cancel, mrCancel }, { QMessageBox::Abort, mrAbort }, { QMessageBox::Retry, mrRetry },
          { QMessageBox::Ignore, mrIgnore }, { QMessageBox::NoToAll, mrNoToAll },
          { QMessageBox::YesToAll, mrYesToAll }, { QMessageBox::Close, mrClose } };

} // namespace

// Only a null title falls back to the display name; a title given as an empty but non-null string
// stays empty.
QString MessageBoxService::title() const
{
    return m_title.isNull() ? QApplication::applicationDisplayName() : m_title;
}

void MessageBoxService::showMessage(const QString& text)
{
    QMessageBox::information(m_parent, title(), text);
}

void MessageBoxService::showError(const QString& text)
{
    QMessageBox::critical(m_parent, title(), text);
}

void MessageBoxService::showWarning(const QString& text)
{
    QMessageBox::warning(m_parent, title(), text);
}

// No is the default button, so pressing Enter at once answers false.
bool MessageBoxService::askYesNo(const QString& text)
{
    return QMessageBox::question(m_parent, title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// A box without an icon whose second button is Cancel or No, as the caller chooses; only Yes
// answers true.
bool MessageBoxService::askPlain(const QString& text, Refusal refusal)
{
    const QMessageBox::StandardButton other
        = refusal == Refusal::Cancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Yes | other, m_parent);
    return box.exec() == QMessageBox::Yes;
}

// Same as showMessage, except that its only button is Yes instead of the default.
void MessageBoxService::showNotice(const QString& text)
{
    QMessageBox::information(m_parent, title(), text, QMessageBox::Yes);
}

int MessageBoxService::askButtons(const QString& text, int dialogType, int buttons)
{
    QMessageBox::StandardButtons buttonSet;
    for (const auto& [bit, button] : kButtons) {
        if (buttons & bit)
            buttonSet |= button;
    }
    // A mask with no known bit still gets an OK button, so the box can always be closed.
    if (!buttonSet)
        buttonSet = QMessageBox::Ok;
    // Any other dialog type, including an unknown one, shows the information icon.
    const QMessageBox::Icon icon = dialogType == mtWarning ? QMessageBox::Warning
        : dialogType == mtError                            ? QMessageBox::Critical
        : dialogType == mtConfirmation                     ? QMessageBox::Question
                                                           : QMessageBox::Information;
    QMessageBox box(icon, title(), text, buttonSet, m_parent);
    const auto reply = QMessageBox::StandardButton(box.exec());
    for (const auto& [button, code] : kAnswers) {
        if (button == reply)
            return code;
    }
    return mrCancel;
}

// `value` is both the starting text and the result; it changes only when the user accepts the
// dialog.
bool MessageBoxService::askText(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

} // namespace corvel
