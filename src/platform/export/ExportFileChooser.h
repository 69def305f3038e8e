#pragma once

#include <QString>

namespace corvel {

// What an export asks of the window that runs it: a file to save to and, when the chosen file
// exists, whether to replace it. Documents and the shell implement it with their dialogs;
// tests answer it with fakes.
class ExportFileChooser {
public:
    struct Request {
        QString defaultSuffix; // without the dot: "csv"
        QString filter; // Qt form: "Archivo CSV (*.csv);;Todos los Archivos (*.*)"
        bool askBeforeReplacing = true;
    };

    virtual ~ExportFileChooser() = default;
    // The chosen path, empty when the user cancels. The dialog itself must not ask about an
    // existing file (QFileDialog::DontConfirmOverwrite): confirmReplace does.
    virtual QString chooseSaveFile(const Request& request) = 0;
    // "El archivo ya existe. ¿Desea sobreescribirlo?" with Yes and No; true on Yes.
    virtual bool confirmReplace(const QString& path) = 0;
};

} // namespace corvel
