/*
 * Handles a data set viewer without widgets. setActualId reads the conjunto_dato row, may build
 * the parameter form, and runs the statement if the row says to load immediately. Each run saves
 * the previous layout, rebuilds the columns, translates captions, and applies the user's stored
 * layout before the view displays the rows. The grid actions (modify, add, delete, design) all go
 * through IdActual for the current row. vxBuscadorGeneral opens a form through the main callback,
 * and is reachable from scripts as well. PControl supplies the workspace, user, variables and
 * previous data set that several of these steps read or overwrite.
 */
#include "documents/dataset/DataSetController.h"

#include "documents/common/CaptionTranslator.h"
#include "documents/common/FormPickerList.h"
#include "documents/dataset/CustomerFilterPanel.h"
#include "documents/dataset/DataSetColumns.h"
#include "documents/dataset/DataSetGrid.h"
#include "documents/dataset/DataSetScriptHost.h"
#include "documents/dataset/DataSetStatement.h"
#include "documents/dataset/ProgramScriptHost.h"
#include "documents/dataset/StoredGridLayout.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "runtime/EventLog.h"
#include "runtime/MessageService.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

namespace corvel {

namespace {

// The comparison is exact after upper-casing the workspace, so names in the list must already be
// upper case.
bool quendaWorkspace(std::initializer_list<const char*> names)
{
    const QString workspace = PControl.NombreEspacioTrabajo.toUpper();
    for (const char* name : names)
        if (workspace == QLatin1String(name))
            return true;
    return false;
}

} // namespace

DataSetController::DataSetController(Services services)
    : m_s(std::move(services))
    , FQuery(std::make_unique<TvxQuery>())
    , FScript(m_s.script ? std::move(m_s.script) : std::make_unique<ProgramScriptHost>())
{
    FScript->setDataSet(FQuery.get());
    // Missing arguments read as 0 through QList::value.
    FScript->registerFunction(QStringLiteral("vxBuscadorGeneral"), 2,
        [this](const QList<qint64>& a) { vxBuscadorGeneral(a.value(0), a.value(1)); });
}

DataSetController::~DataSetController() = default;

void DataSetController::setCallBackPrincipal(std::function<void(const QString&)> callback)
{
    FCallBackPrincipal = std::move(callback);
    // The script host gets the same callback, so scripts send actions through the same main
    // callback as the viewer.
    FScript->setCallBack(FCallBackPrincipal);
}

void DataSetController::log(const QString& line) const
{
    if (m_s.log)
        m_s.log(line);
    else
        EscribirLog(line);
}

void DataSetController::setActualId(qint64 id)
{
    FActualId = id;
    readDefinition(id);
    // The parameter form is built only for a loaded row whose Parametros and Formulario are both
    // non-empty, and only when a factory was supplied.
    if (m_loaded && !FDefinition.Parametros.isEmpty() && !FDefinition.Formulario.isEmpty()
        && m_s.createParameterForm) {
        log(QStringLiteral("Inicio: Crear Formulario"));
        log(QString(24, QLatin1Char('=')));
        FFormularioParametros = m_s.createParameterForm(id);
        log(QStringLiteral("Fin: Crear Formulario"));
        log(QString(21, QLatin1Char('=')));
    }
    // A definition that does not load immediately waits for Actualizar; the translation below then
    // applies to whatever columns the view already shows.
    if (m_loaded && FDefinition.LoadImmediately)
        EjecutarConjuntoDeDatos();
    TraducirTitulos();
}

void DataSetController::readDefinition(qint64 id)
{
    // The reset comes first, so an Id without a row leaves nothing of the previous data set in the
    // definition.
    m_loaded = false;
    FDefinition = {};
    FQuery->Close();
    // The definition is read on data source 1; the statement later runs on the row's own
    // Id_origen_dato.
    FQuery->EstablecerConexion(1);
    FQuery->setTableName(QStringLiteral("conjunto_dato"));
    FQuery->AddFilter(QStringLiteral("Id"), id);
    FQuery->Open();
    if (FQuery->Eof()) {
        // No row: nothing to run; the query keeps no connection.
        FQuery->setParametrosConexion(QString());
        FQuery->Close();
        return;
    }
    auto text = [&](const char* campo) { return FQuery->FieldByName(QString::fromLatin1(campo)).asString(); };
    auto integer
        = [&](const char* campo) { return FQuery->FieldByName(QString::fromLatin1(campo)).asInteger(); };
    FDefinition.ListaFormularios = text("Lista_formularios");
    FDefinition.Nombre = text("Nombre");
    FDefinition.Sentencias = text("Sentencias");
    FDefinition.DataSourceId = int(integer("Id_origen_dato"));
    FDefinition.IdTabla = int(integer("Id_tabla"));
    FDefinition.Parametros = text("Parametros");
    FDefinition.Formulario = text("Formulario");
    FDefinition.scriptCode = text("Codigo_script");
    FDefinition.LoadImmediately = integer("Cargar_inmediatamente") != 0;
    m_loaded = true;

    // A special case for data set 52 in the two listed workspaces, opened from a Support_Incident
    // view: if the previous data set is still alive and its Company_Id is non-zero, the statement
    // is narrowed to that company.
    if (quendaWorkspace({ "QUENDA-CHILE", "QUENDA_CHILE_DEV" }) && id == 52
        && PControl.NombreDeTablaAnterior == QLatin1String("Support_Incident")) {
        if (const auto previous = PControl.ConjuntoDeDatosAnterior.lock()) {
            const qint64 company = previous->fieldByName(QStringLiteral("Company_Id")).asInteger();
            if (company != 0)
                FDefinition.Sentencias += QStringLiteral(" and t1.Company_Id=%1").arg(company);
        }
    }
    // An empty Codigo_script leaves the host's current code as it is.
    if (!FDefinition.scriptCode.isEmpty())
        FScript->setCode(FDefinition.scriptCode);

    FQuery->EstablecerConexion(FDefinition.DataSourceId);
    FQuery->Close();
}

void DataSetController::Actualizar()
{
    EjecutarConjuntoDeDatos();
    TraducirTitulos();
}

void DataSetController::EjecutarConjuntoDeDatos()
{
    // An Id without a row never runs.
    if (!m_loaded)
        return;
    log(QStringLiteral("*** Conjunto de Datos: %1").arg(FDefinition.Nombre));
    if (FFormularioParametros)
        FFormularioParametros->ActualizarVariables();
    // The panel variables are merged into PControl.Variables only when a supplier is set and the
    // panel is visible for this data set.
    if (customerPanelVariables && CustomerFilterPanel::forDataSet(FActualId).visible)
        PControl.Variables = setVariables(PControl.Variables, customerPanelVariables());
    // Before the rows are replaced, the previous run's layout is saved, so a user's column changes
    // survive a refresh.
    if (m_executed)
        GrabarConfiguracionGrilla();
    // The view is detached before the query closes.
    m_s.view.detach();

    FQuery->Close();
    // prepareStatement adapts the stored statement to the connection's table prefix and database
    // type.
    FQuery->setSQL(
        prepareStatement(FDefinition.Sentencias, FQuery->PrefijoTablas(), FQuery->TipoBaseDatos()));
    FQuery->Open();
    m_executed = true;

    GridState state;
    // No result set leaves the grid state without columns.
    if (const MemTable* rows = FQuery->DataSet())
        state.columns = CrearColumnas(*rows);
    // Captions are translated before the layout is applied, since totals find their column
    // by the caption they were saved with.
    translate(state);
    bool empty = false;
    // A failure reading the stored layout still shows the rows, then rethrows.
    try {
        LeerConfiguracionGrilla(state, empty);
    } catch (...) {
        // The rows show unarranged; the failure goes on to the error box.
        m_s.view.display(FQuery->DataSet(), state);
        throw;
    }
    m_s.view.display(FQuery->DataSet(), state);
    // With no stored layout, the columns are sized to their contents instead.
    if (empty)
        m_s.view.fitColumns();
    if (FCallBackPrincipal)
        FCallBackPrincipal(QString());
}

QString DataSetController::titleKey(qint64 dataSetId, const QString& column)
{
    // For example, data set 7 and column Campo2 give ConjuntoDeDatoMN7.Campo2; the key follows the
    // column's position name, not its field name.
    return QStringLiteral("ConjuntoDeDatoMN%1.%2").arg(dataSetId).arg(column);
}

void DataSetController::translate(GridState& state)
{
    // With no translator, captions stay the field names.
    if (!m_s.translator || state.columns.isEmpty())
        return;
    m_s.translator->begin();
    for (GridColumn& column : state.columns) {
        const QString text = m_s.translator->text(titleKey(FActualId, column.name));
        // An empty translation keeps the current caption.
        if (!text.isEmpty())
            column.caption = text;
    }
}

void DataSetController::TraducirTitulos()
{
    GridState state = m_s.view.gridState();
    if (state.columns.isEmpty())
        return;
    translate(state);
    m_s.view.setGridState(state);
}

UserLayoutStore::Clave DataSetController::key() const
{
    // Object type 6 and component Grilla; the store adds the current workspace to the key.
    return { PControl.IdUsuario, 6, FActualId, QStringLiteral("Grilla") };
}

void DataSetController::GrabarConfiguracionGrilla()
{
    // A data set that has never run keeps its stored layout instead of overwriting it with an
    // empty grid.
    if (!m_executed)
        return;
    log(QString(24, QLatin1Char('=')));
    log(QStringLiteral("GRABANDO CONFIGURACION DE USUARIO"));
    log(QStringLiteral("Cargando XML"));
    const QString text = StoredGridLayout::write(m_s.view.gridState());
    log(QStringLiteral("Grabando en la tabla"));
    log(QString(24, QLatin1Char('=')));
    log(text);
    log(QString(24, QLatin1Char('=')));
    // A save failure is shown in the view and not thrown, so closing or refreshing goes on.
    try {
        m_s.configuration.save(key(), text);
    } catch (const std::exception& e) {
        m_s.view.showMessage(errorText(e));
    }
    log(QStringLiteral("Destruyendo objetos"));
}

void DataSetController::LeerConfiguracionGrilla(GridState& state, bool& empty)
{
    log(QString(32, QLatin1Char('=')));
    log(QStringLiteral("LEYENDO CONFIGURACION DE USUARIO"));
    const QString text = m_s.configuration.read(key()).value_or(QString());
    // Both a missing row and blank text set empty, which makes the caller fit the columns.
    if (text.trimmed().isEmpty()) {
        empty = true;
        log(QStringLiteral("Datos vacios"));
        return;
    }
    log(QString(23, QLatin1Char('=')));
    log(text);
    log(QString(23, QLatin1Char('=')));
    log(QStringLiteral("configurando grilla"));
    // A layout text that cannot be applied is shown as a message; the state keeps whatever the
    // attempt left in it.
    try {
        StoredGridLayout::apply(state, text);
    } catch (const std::exception& e) {
        m_s.view.showMessage(errorText(e));
    }
    log(QStringLiteral("destruyendo objetos"));
}

void DataSetController::closeDocument()
{
    GrabarConfiguracionGrilla();
}

void DataSetController::vxBuscadorGeneral(qint64 formId, qint64 recordId)
{
    // Replaces all of PControl.Variables with the record id alone; the form reads the record from
    // there, while Id in the message below carries the form id.
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(recordId);
    // For example, form 12 on tab 3 sends
    // Accion=MostrarFormulario;Tabla=formulario;Id=12;Disenando=0;PaginaOrigen=3.
    if (FCallBackPrincipal)
        FCallBackPrincipal(
            QStringLiteral("Accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=%3;PaginaOrigen=%4")
                .arg(QStringLiteral("formulario"))
                .arg(formId)
                .arg(0)
                .arg(m_pageLabel));
}

qint64 DataSetController::IdActual()
{
    MemTable* rows = FQuery->DataSet();
    // Returns 0 when no result set is open, when the view's row is out of range, or when the Id
    // value is null.
    if (!rows || !rows->isActive())
        return 0;
    const int campo = rows->fieldIndex(QStringLiteral("Id"));
    // A result without an Id column throws, which is different from the 0 returned for nothing
    // selected.
    if (campo < 0)
        throw CorvelError(QStringLiteral("El conjunto de datos no tiene una columna Id"));
    const int row = m_s.view.currentRow();
    if (row < 0 || row >= rows->rowCount())
        return 0;
    // The cursor is moved to the selected row so that code reading the data set's current record
    // sees that row.
    moveCursor(row);
    return rows->isNull(row, campo) ? 0 : rows->int64At(row, campo);
}

void DataSetController::moveCursor(int row)
{
    MemTable* rows = FQuery->DataSet();
    if (!rows || !rows->isActive() || row < 0 || row >= rows->rowCount())
        return;
    if (rows->currentRow() == row)
        return;
    // Walks from the first row until the cursor reaches the target; this runs only when the cursor
    // is not already on it.
    for (rows->first(); !rows->eof(); rows->next())
        if (rows->currentRow() == row)
            return;
}

void DataSetController::Modificar()
{
    // A script handler for the data set's Click takes priority over both selection and the form.
    if (FScript->hasMethod(QStringLiteral("ConjuntoDeDatos"), QStringLiteral("Click"))) {
        FScript->run(QStringLiteral("ClickConjuntoDeDatos"));
        return;
    }
    const qint64 id = IdActual();
    if (id == 0)
        return;
    // In selection mode, the chosen record goes to acceptSelection instead of a form.
    if (SeleccionandoRegistro) {
        if (acceptSelection)
            acceptSelection();
        return;
    }
    MostrarFormulario(id);
}

void DataSetController::Agregar()
{
    // Record id 0 opens the form for a new record.
    MostrarFormulario(0);
}

void DataSetController::MostrarFormulario(qint64 recordId)
{
    // A data set with no table has no forms to open.
    if (FDefinition.IdTabla == 0)
        return;
    GrabarConfiguracionGrilla();
    const QList<FormPickerList::Formulario> forms
        = FormPickerList::read(FDefinition.ListaFormularios, FDefinition.IdTabla);
    qint64 formId = 0;
    // A single form opens directly; otherwise the chooser decides, and 0 from it, or no chooser at
    // all, opens nothing.
    if (forms.size() == 1)
        formId = forms.first().id;
    else if (chooseForm)
        formId = chooseForm(FDefinition.ListaFormularios, FDefinition.IdTabla);
    if (formId != 0)
        vxBuscadorGeneral(formId, recordId);
}

void DataSetController::Eliminar()
{
    if (FDefinition.IdTabla == 0)
        return;
    try {
        // With no message service, or when the user answers no, nothing is deleted, but the data
        // set still refreshes below.
        if (messages && messages->askYesNo(QStringLiteral("¿Desea realmente eliminar este registro?")))
            removeCurrent();
    } catch (...) {
        // The data set runs again whatever the delete did; its own failure goes on.
        try {
            // A refresh failure is swallowed here so that the delete's own failure is the one
            // rethrown.
            Actualizar();
        } catch (...) {
        }
        throw;
    }
    Actualizar();
}

void DataSetController::removeCurrent()
{
    TvxQuery tabla;
    tabla.EstablecerConexion(1);
    tabla.Close();
    // Looks up the target table's name and data source in tabla on source 1; an unknown table
    // deletes nothing.
    tabla.setTableName(QStringLiteral("tabla"));
    tabla.AddField(QStringLiteral("Nombre"));
    tabla.AddField(QStringLiteral("Id_origen_dato"));
    tabla.AddFilter(QStringLiteral("Id"), qint64(FDefinition.IdTabla));
    tabla.Open();
    if (tabla.Eof())
        return;
    const QString name = tabla.FieldByName(QStringLiteral("Nombre")).asString();
    const int source = int(tabla.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
    // The current row is read after the lookup; if no row is selected, nothing is deleted.
    const qint64 id = IdActual();
    if (id == 0)
        return;
    TvxQuery deleteQuery;
    deleteQuery.EstablecerConexion(source);
    deleteQuery.Close();
    deleteQuery.setTableName(name);
    deleteQuery.AddFilter(QStringLiteral("Id"), id);
    // Deletes by Id in the table's own data source.
    deleteQuery.Delete();
}

void DataSetController::design(const QString& command)
{
    // The command and the table decide the route; None ignores the command.
    const DataSetEditorRoute route = DataSetEditorRoute::of(command, FDefinition.IdTabla);
    if (route.kind == DataSetEditorRoute::Kind::None)
        return;
    const qint64 id = IdActual();
    // A Message route sends text built from the current id; any other route opens the editor if a
    // handler is set.
    if (route.kind == DataSetEditorRoute::Kind::Message)
        send(route.message(id));
    else if (openEditor)
        openEditor(route, id);
}

void DataSetController::Configurar()
{
    design(QStringLiteral("Configurar"));
}

void DataSetController::Parametros()
{
    design(QStringLiteral("Parametros"));
}

void DataSetController::FormularioParametros()
{
    design(QStringLiteral("FormularioParametros"));
}

void DataSetController::EditarScript()
{
    design(QStringLiteral("EditarScript"));
}

void DataSetController::show(const QString& text) const
{
    // Without a message service the text is dropped.
    if (messages)
        messages->showMessage(text);
}

void DataSetController::EjecutarFuncionalidad(int code)
{
    show(QStringLiteral("Ejecutando funcionalidad %1").arg(code));
}

void DataSetController::EjecutarETL()
{
    show(QStringLiteral("Ejecutando ETL"));
}

bool DataSetController::navigatorButtonClicked(NavigatorButton button)
{
    // Other buttons show nothing; every button returns true.
    if (button == NavigatorButton::Insert)
        show(QStringLiteral("Insertando"));
    else if (button == NavigatorButton::Append)
        show(QStringLiteral("Agregando"));
    return true;
}

void DataSetController::EjecutarSubrutinaScript(const QString& name)
{
    // Running a subroutine needs script code; with none, the call does nothing.
    if (!FScript->code().isEmpty())
        FScript->run(name);
}

QString DataSetController::Funcionalidades()
{
    static const char* const names[] = { "Visualizar", "Actualizar", "Agregar", "Modificar", "Eliminar",
        "Exportar", "Totalizadores", "Grabar", "Historial", "Importar" };
    QString text;
    // The first arg fills both %1 markers, for example Codigo1=1;Nombre1=Visualizar;, and the list
    // ends with Items=10;.
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("Codigo%1=%1;Nombre%1=%2;").arg(i + 1).arg(QLatin1String(names[i]));
    return text + QStringLiteral("Items=10;");
}

QList<DataSetController::Employee> DataSetController::activeEmployees()
{
    TvxQuery q;
    q.EstablecerConexion(2);
    q.Close();
    q.setTableName(QStringLiteral("usuario"));
    q.AddField(QStringLiteral("Id_empleado_pivotal"));
    q.AddField(QStringLiteral("Nombre"));
    // The like pattern matches the current person's hierarchy prefix, so employees anywhere below
    // it are included.
    q.AddFilter(
        QStringLiteral("Jerarquia"), PControl.JerarquiaPersona + QLatin1Char('%'), QStringLiteral("like"));
    q.AddFilter(QStringLiteral("Activo"), 1);
    q.AddOrderBy(QStringLiteral("Nombre"));
    q.Open();
    QList<Employee> employees;
    // Each employee is a name paired with its pivot employee id, ordered by name.
    for (q.First(); !q.Eof(); q.Next())
        employees.append({ q.FieldByName(QStringLiteral("Nombre")).asString(),
            q.FieldByName(QStringLiteral("Id_empleado_pivotal")).asInteger() });
    return employees;
}

} // namespace corvel
