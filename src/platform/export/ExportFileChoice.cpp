/*
 * Builds the three save-file requests the exports use and runs the choice: the chooser's dialog
 * gives a path, and an existing file is confirmed only when the request asks for it.
 */
#include "platform/export/ExportFileChoice.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace corvel {

ExportFileChooser::Request ExportFileChoice::csv()
{
    return { QStringLiteral("csv"), QStringLiteral("Archivo CSV (*.csv);;Todos los Archivos (*.*)"), true };
}

ExportFileChooser::Request ExportFileChoice::spreadsheet()
{
    return { QStringLiteral("xlsx"), QStringLiteral("Archivos Excel XLSX (*.xlsx);;Todos los Archivos (*.*)"),
        true };
}

ExportFileChooser::Request ExportFileChoice::cubeSpreadsheet()
{
    return { QStringLiteral("xlsx"),
        QStringLiteral("Libro de Microsoft Excel (*.xlsx);;Todos los Archivos (*.*)"), false };
}

QString ExportFileChoice::withFilterSuffix(const QString& path, const QString& nameFilter)
{
    // Takes the first "(*.ext" in the filter whose extension is letters or digits, so "(*.csv)"
    // gives "csv", while "(*.*)" matches nothing and the path comes back as typed.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[;) ]"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    if (!match.hasMatch())
        return path;
    const QString suffix = match.captured(1);
    // The comparison ignores case, so "datos.CSV" stays as it is, while "datos.txt" becomes
    // "datos.txt.csv".
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

std::optional<QString> ExportFileChoice::choose(
    ExportFileChooser& chooser, const ExportFileChooser::Request& request)
{
    const QString path = chooser.chooseSaveFile(request);
    if (path.isEmpty())
        return std::nullopt;
    if (request.askBeforeReplacing && QFileInfo::exists(path) && !chooser.confirmReplace(path))
        return std::nullopt;
    return path;
}

} // namespace corvel
