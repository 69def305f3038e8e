// TFrmMostrarFormulario: what the customer's buttons ask of the window: files to load into a
// record or to open, and the busy cursor.
#include "documents/form/TFrmMostrarFormulario.h"

#include "platform/widgets/BusyCursor.h"
#include "runtime/ShellService.h"

#include <QFileDialog>

namespace corvel {

QString TFrmMostrarFormulario::chooseFile()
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

void TFrmMostrarFormulario::openFile(const QString& ruta)
{
    ShellService::current().open(ruta, QString(), QString());
}

void TFrmMostrarFormulario::ocupado(bool ocupado)
{
    if (ocupado)
        BusyCursor::begin();
    else
        BusyCursor::end();
}

} // namespace corvel
