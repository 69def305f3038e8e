#pragma once

#include "platform/export/ExportFileChooser.h"

#include <optional>

namespace corvel {

// The file-choosing steps of the exports: ask for a file (with the export's suffix and filter),
// and when it exists ask whether to replace it. The old file stays until the writer replaces
// it, so a failed export keeps it.
class ExportFileChoice {
public:
    static QString replaceQuestion()
    {
        return QStringLiteral("El archivo ya existe. ¿Desea sobreescribirlo?");
    }

    // The data-set viewer's text export.
    static ExportFileChooser::Request csv();
    // The data-set viewer's spreadsheet export (written as .xlsx).
    static ExportFileChooser::Request spreadsheet();
    // The cube viewer's spreadsheet export: no question when the file exists.
    static ExportFileChooser::Request cubeSpreadsheet();

    // The path with the extension of the chosen name filter ("Archivo CSV (*.csv)") added when it
    // has another; a filter of every file ("*.*") keeps the name as typed.
    static QString withFilterSuffix(const QString& path, const QString& nameFilter);

    // The path to write, none when the user cancels or refuses to replace the file.
    static std::optional<QString> choose(
        ExportFileChooser& chooser, const ExportFileChooser::Request& request);
};

} // namespace corvel
