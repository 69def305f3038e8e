#include "shell/controller/DocumentCommands.h"

#include "documents/cube/CubeViewer.h"
#include "documents/dataset/DataSetViewer.h"
#include "documents/form/FormViewer.h"
#include "documents/webpage/WebPageViewer.h"
#include "shell/controller/MainWindowController.h"

namespace corvel {

namespace {

template <class Viewer> Viewer* as(DocumentView* document)
{
    return dynamic_cast<Viewer*>(document);
}

// A row: the item and what it does on the active document (null: no document); or, with no
// operation, the administration data set it opens by Id.
struct Row {
    const char* item;
    bool (*run)(DocumentView* document);
    qint64 dataSet;
};

bool refresh(DocumentView* d)
{
    if (auto* dataSet = as<DataSetViewer>(d))
        dataSet->Actualizar();
    else if (auto* form = as<FormViewer>(d))
        form->ActualizarTodosLosConjuntosDeDatos();
    else if (auto* cube = as<CubeViewer>(d))
        cube->Actualizar();
    else if (auto* page = as<WebPageViewer>(d))
        page->Actualizar();
    return true;
}

bool chart(DocumentView* d)
{
    if (auto* cube = as<CubeViewer>(d))
        cube->setGraficoVisible(!cube->GraficoVisible());
    return true;
}

bool add(DocumentView* d)
{
    if (auto* form = as<FormViewer>(d)) {
        // "Agregar" on a form being designed adds a control.
        if (form->EstadoDiseno())
            form->CrearComponente();
        return true;
    }
    auto* dataSet = as<DataSetViewer>(d);
    if (dataSet)
        dataSet->Agregar();
    return dataSet != nullptr;
}

// "Grabar" and "Imprimir" are a form's only: false on any other document.
bool save(DocumentView* d)
{
    auto* form = as<FormViewer>(d);
    if (form)
        form->Grabar();
    return form != nullptr;
}

bool print(DocumentView* d)
{
    auto* form = as<FormViewer>(d);
    if (form)
        form->Imprimir();
    return form != nullptr;
}

// An operation of the data set's records ("Modificar", "Eliminar"): a form takes the item and
// does nothing; false on any other document.
template <void (DataSetViewer::*operation)()> bool onRecords(DocumentView* d)
{
    if (as<FormViewer>(d))
        return true;
    auto* dataSet = as<DataSetViewer>(d);
    if (dataSet)
        (dataSet->*operation)();
    return dataSet != nullptr;
}

// An operation that only a data set has; any other document leaves the item done, doing nothing.
template <void (DataSetViewer::*operation)()> bool onDataSet(DocumentView* d)
{
    if (auto* dataSet = as<DataSetViewer>(d))
        (dataSet->*operation)();
    return true;
}

bool configure(DocumentView* d)
{
    if (auto* form = as<FormViewer>(d))
        form->Configurar();
    else if (auto* cube = as<CubeViewer>(d))
        cube->Configurar();
    else if (auto* dataSet = as<DataSetViewer>(d))
        dataSet->Configurar();
    return true;
}

const Row rows[] = {
    // "Inicio"
    { "blNuevo", add, 0 },
    { "blAbrir", onRecords<&DataSetViewer::Modificar>, 0 },
    { "blEliminar", onRecords<&DataSetViewer::Eliminar>, 0 },
    { "blActualizar", refresh, 0 },
    { "blGrabar", save, 0 },
    { "blTotalizadores", onDataSet<&DataSetViewer::Totalizadores>, 0 },
    { "blExportar2", onDataSet<&DataSetViewer::Exportar>, 0 },
    { "blImprimir", print, 0 },
    // linked nowhere: the chart of a cube; the spreadsheet items export the grid as shown, the
    // text item the query's rows
    { "bGrafico", chart, 0 },
    { "cxBarEditItem3", chart, 0 },
    { "dxBarLargeButton85", onDataSet<&DataSetViewer::Exportar>, 0 },
    { "dxBarLargeButton92", onDataSet<&DataSetViewer::Exportar>, 0 },
    { "dxBarLargeButton93", onDataSet<&DataSetViewer::ExportarCSV>, 0 },
    // "Diseño": the administration data sets by Id ("Reportes" and "Ejecutar" do nothing)...
    { "dxBarLargeButton19", nullptr, 1 },
    { "dxBarLargeButton20", nullptr, 2 },
    { "dxBarLargeButton17", nullptr, 3 },
    { "dxBarLargeButton22", nullptr, 4 },
    { "dxBarLargeButton23", nullptr, 6 },
    { "dxBarLargeButton18", nullptr, 5 },
    { "dxBarLargeButton37", nullptr, 9 },
    { "dxBarLargeButton24", nullptr, 10 },
    { "dxBarLargeButton44", nullptr, 29 },
    { "dxBarLargeButton43", nullptr, 7 },
    // ...and the definition editors of the active document
    { "dxBarLargeButton30", configure, 0 },
    { "dxBarLargeButton32", onDataSet<&DataSetViewer::Parametros>, 0 },
    { "dxBarLargeButton31", onDataSet<&DataSetViewer::FormularioParametros>, 0 },
    { "dxBarLargeButton33", onDataSet<&DataSetViewer::EditarScript>, 0 },
};

} // namespace

QStringList DocumentCommands::items()
{
    QStringList out;
    for (const Row& row : rows)
        out << QLatin1String(row.item);
    return out;
}

bool DocumentCommands::run(MainWindowController& controller, const QString& item)
{
    for (const Row& row : rows) {
        if (item != QLatin1String(row.item))
            continue;
        if (!row.run) {
            controller.MostrarConjuntoDeDatos(row.dataSet);
            return true;
        }
        return row.run(controller.DocumentoActivo());
    }
    return false;
}

} // namespace corvel
