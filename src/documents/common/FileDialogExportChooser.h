#pragma once

#include "platform/export/ExportFileChooser.h"

class QWidget;

namespace corvel {

// The export's questions as the user's dialogs: a save-file dialog and a Yes/No box.
class FileDialogExportChooser : public ExportFileChooser {
public:
    explicit FileDialogExportChooser(QWidget* parent) // not owned
        : m_parent(parent)
    {
    }

    QString chooseSaveFile(const Request& request) override;
    bool confirmReplace(const QString& path) override;

private:
    QWidget* m_parent;
};

} // namespace corvel
