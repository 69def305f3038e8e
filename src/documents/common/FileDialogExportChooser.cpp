/*
 * Answers the export's two questions with real dialogs: which file to save into, and whether an
 * existing file may be replaced.
 */
#include "documents/common/FileDialogExportChooser.h"

#include "documents/MessageBoxService.h"
#include "platform/export/ExportFileChoice.h"

#include <QApplication>
#include <QFileDialog>

namespace corvel {

QString FileDialogExportChooser::chooseSaveFile(const Request& request)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog's own overwrite check is off, so replacing a file is asked only once, through
    // confirmReplace.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The request's filter list is separated by ";;", one name filter per part.
    dialog.setNameFilters(request.filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Cancel, or an accept with no file selected, answers an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A name typed with another extension still gets the kind of file the dialog offered.
    return ExportFileChoice::withFilterSuffix(dialog.selectedFiles().first(), dialog.selectedNameFilter());
}

// The path is not used: every replace question has the same text, under the application name
// rather than the display name.
bool FileDialogExportChooser::confirmReplace(const QString&)
{
    return MessageBoxService(m_parent, QApplication::applicationName())
        .askYesNo(ExportFileChoice::replaceQuestion());
}

} // namespace corvel
