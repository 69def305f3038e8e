// TFrmMostrarFormulario: the files the customer's buttons load into a record or open.
#include "documents/form/TFrmMostrarFormulario.h"

#include "runtime/ShellService.h"

#include <QFileDialog>

namespace corvel {

QString TFrmMostrarFormulario::elegirArchivo()
{
    const QString csv = QStringLiteral("Archivos CSV (*.csv)");
    QFileDialog dialogo(this);
    dialogo.setNameFilters({ QStringLiteral("Todos lo archivos (*)"), csv });
    dialogo.selectNameFilter(csv);
    dialogo.setDefaultSuffix(QStringLiteral("csv"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

void TFrmMostrarFormulario::abrirArchivo(const QString& ruta)
{
    ShellService::current().open(ruta, QString(), QString());
}

} // namespace corvel
