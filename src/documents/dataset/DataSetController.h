#pragma once

#include "documents/common/DataSetParameterForm.h"
#include "documents/common/UserLayoutStore.h"
#include "documents/dataset/DataSetDefinition.h"
#include "documents/dataset/DataSetEditorRoute.h"
#include "documents/dataset/DataSetScriptHost.h"
#include "platform/model/GridState.h"

#include <QString>
#include <functional>
#include <memory>

namespace corvel {

class DataSetScriptHost;
class CaptionTranslator;
class TvxQuery;
class DataSetGrid;
class ExportFileChooser;
class MessageService;

// The data-set viewer's logic without widgets: loading the definition, running its statement,
// the columns and their translated captions, the per-user grid layout and the script host's
// vxBuscadorGeneral. Errors of the definition read and the statement propagate to the caller.
// A class used from one thread.
class DataSetController {
public:
    // An active employee under the signed-in person's hierarchy (the customer filter panel).
    struct Employee {
        QString name;
        qint64 id = 0;
    };
    // Read from table `usuario` on data source 2, by name.
    static QList<Employee> activeEmployees();

    struct Services {
        DataSetGrid& view;
        UserLayoutStore& configuration;
        CaptionTranslator* translator = nullptr; // none: captions stay the field names
        std::unique_ptr<DataSetScriptHost> script; // none: a host on the script engine
        // Builds the parameter form of a data set whose Parametros and Formulario are set.
        std::function<std::unique_ptr<DataSetParameterForm>(qint64 id)> createParameterForm;
        std::function<void(const QString&)> log; // empty: the event log
    };

    explicit DataSetController(Services services);
    ~DataSetController();
    DataSetController(const DataSetController&) = delete;
    DataSetController& operator=(const DataSetController&) = delete;

    void setCallBackPrincipal(std::function<void(const QString&)> callback);
    // The tag of the tab the viewer sits on (0 without one).
    void setPageLabel(int label) { m_pageLabel = label; }

    // Loads the definition and runs it when it loads immediately.
    void setActualId(qint64 id);
    qint64 ActualId() const { return FActualId; }
    // True once a conjunto_dato row was read.
    bool loaded() const { return m_loaded; }
    QString Nombre() const { return FDefinition.Nombre; }
    const DataSetDefinition& definition() const { return FDefinition; }
    bool SeleccionandoRegistro = false;

    // Runs the data set again and translates the captions; nothing for an Id without a row.
    void Actualizar();
    void EjecutarConjuntoDeDatos();
    void TraducirTitulos();
    // The current layout into the user's row; failures are shown, not raised. Nothing before
    // the first run (a data set that never ran keeps the stored layout).
    void GrabarConfiguracionGrilla();
    // Before the viewer goes: its layout is saved.
    void closeDocument();

    void vxBuscadorGeneral(qint64 formId, qint64 recordId);

    // The record commands. Modificar opens the selected row (or, in picker mode, asks the
    // window to close with OK); Agregar opens an empty form; Eliminar deletes the selected
    // row after confirming and runs the data set again.
    void Modificar();
    void Agregar();
    void MostrarFormulario(qint64 recordId);
    void Eliminar();
    // The "Id" of the row the user has selected, 0 without one; raises when the result has
    // no Id column.
    qint64 IdActual();
    // The grid's current row becomes the query's current row.
    void moveCursor(int row);

    // Chooses among the offered forms (more or fewer than one): the form's Id, 0 for none.
    std::function<qint64(const QString& formList, qint64 tableId)> chooseForm;
    // Picker mode: closes the window with OK.
    std::function<void()> acceptSelection;
    MessageService* messages = nullptr; // confirmations; none: every question is answered No
    void EjecutarSubrutinaScript(const QString& name);

    // The exports. Exportar writes the grid as shown (every group expanded, its totals and
    // formats) to a spreadsheet; ExportarCSV the query's rows whatever the grid shows;
    // ExportarVista appends the view's data rows to a text file; ExportarTobren writes the
    // spreadsheet to a given file. Progress goes to the main window as "ActualizaProgreso";
    // a file is replaced only once it is complete. Failures go to the caller.
    void Exportar();
    void ExportarCSV();
    void ExportarVista(const QString& file);
    void ExportarTobren(const QString& fileName);
    // True while an export runs (events are pumped then; a second export is refused).
    bool exporting() const { return m_exporting; }
    // The design commands on the current row of a listed definition table (data sources,
    // tables, data sets, forms, cubes, charts); other data sets do nothing.
    void Configurar();
    void Parametros();
    void FormularioParametros();
    void EditarScript();
    // Opens an editor route on the row's Id; empty: editors are not offered.
    std::function<void(const DataSetEditorRoute& route, qint64 id)> openEditor;

    // Placeholders that only say what they would run.
    void EjecutarFuncionalidad(int code);
    void EjecutarETL();
    // The grid's record navigator (never shown): true when the button was handled, which
    // every button is, so none performs its own action.
    enum class NavigatorButton {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        Append
    };
    bool navigatorButtonClicked(NavigatorButton button);

    ExportFileChooser* exportChooser = nullptr; // not owned; none: Exportar and ExportarCSV do nothing
    // Lets the window repaint during a long export; empty: pending events but user input.
    std::function<void()> pumpEvents;

    TvxQuery& Query() { return *FQuery; }
    DataSetScriptHost& script() { return *FScript; }
    DataSetParameterForm* parameterForm() const { return FFormularioParametros.get(); }
    static QString Funcionalidades();
    static QString titleKey(qint64 dataSetId, const QString& column);
    // The customer variables of the employee panel (workspaces that show it).
    std::function<QList<QPair<QString, QString>>()> customerPanelVariables;

private:
    void readDefinition(qint64 id);
    void removeCurrent();
    void translate(GridState& state);
    void LeerConfiguracionGrilla(GridState& state, bool& empty);
    UserLayoutStore::Clave key() const;
    void log(const QString& line) const;
    void send(const QString& message) const;
    void pump() const;
    void writeSpreadsheet(const QString& path);
    void design(const QString& command);
    void show(const QString& text) const;

    Services m_s;
    std::unique_ptr<TvxQuery> FQuery;
    std::unique_ptr<DataSetScriptHost> FScript;
    std::unique_ptr<DataSetParameterForm> FFormularioParametros;
    std::function<void(const QString&)> FCallBackPrincipal;
    DataSetDefinition FDefinition;
    qint64 FActualId = 0;
    bool m_loaded = false;
    bool m_executed = false;
    int m_pageLabel = 0;
    bool m_exporting = false;
};

} // namespace corvel
