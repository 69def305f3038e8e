#pragma once

#include "documents/common/ObjectTypeTable.h"
#include "documents/definitions/FormLayout.h"
#include "documents/definitions/TableDefinition.h"
#include "documents/form/FormControl.h"
#include "documents/form/FormControls.h"
#include "documents/form/FormCustomerRules.h"
#include "documents/form/FormDesign.h"
#include "documents/form/FormQueries.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormRecordWriter.h"
#include "documents/form/FormReferenceResolver.h"
#include "documents/form/FormScriptObjects.h"
#include "platform/script/value/Value.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace corvel {

class FieldChooser;
class FormPickers;
class FormView;
class LayoutEngine;
class MemField;
class MemTable;
class TFrmEjecutarScript;
class CaptionTranslator;
class FormScriptDialogs;
class TvxQuery;

// The form viewer's logic without widgets (`TFrmMostrarFormulario`): loads a form's
// definition, its record and its controls, publishes the record, runs the form's script
// events and builds controls on request. Errors reading the definition or the record raise
// CorvelError; a control that cannot be built is kept disabled with its reason and the rest
// are built. A class used from one thread. It builds the controls and runs the script; the
// parts it composes load the record (FormRecord), save it (FormRecordWriter), keep the
// controls (FormControls), follow references (FormReferenceResolver), run related grids
// (FormQueries), keep the design (FormDesign) and apply the customer's rules
// (FormCustomerRules).
class FormController : public FormPropertyTarget {
public:
    using Callback = std::function<void(const QString&)>;

    using QuerySlot = FormQueries::QuerySlot;

    FormController();
    ~FormController() override;
    FormController(const FormController&) = delete;
    FormController& operator=(const FormController&) = delete;

    // Not owned; null: no window.
    void setView(FormView* view) { m_view = view; }
    void setTraductor(CaptionTranslator* traductor) { m_traductor = traductor; }
    void setLog(Callback log) { m_log = std::move(log); }
    // Not owned; null: every choice is answered with Cancel.
    void setSelectores(FormPickers* selectores) { m_references.setPickers(selectores); }
    // The window the script's questions open over; none: they take their default answer.
    void setDialogWindow(QWidget* window);

    // --- properties, set before ActualId -------------------------------------------------
    void setTabla(const QString& tabla) { m_record.setTabla(tabla); }
    QString Tabla() const { return m_record.Tabla(); }
    void setDisenando(bool designing) { m_design.setDisenando(designing); }
    bool Disenando() const { return m_design.Disenando(); }
    void setCallBackPrincipal(Callback callback) { FCAllBackPrincipal = std::move(callback); }
    void setCallBackConsulta(Callback callback) { FCAllBackConsulta = std::move(callback); }
    bool hasQueryCallback() const { return bool(FCAllBackConsulta); }
    const Callback& CallBackPrincipal() const { return FCAllBackPrincipal; }
    // Loads everything: definition, record, controls, script events.
    void setActualId(qint64 id);
    qint64 ActualId() const { return FActualId; }
    // The older road: the form's and its table's names only.
    void setIdFormulario(qint64 id);

    QString NombreFormulario() const { return m_record.name(); }
    QString TablaRegistros() const { return m_record.TablaRegistros(); }
    int RecordType() const { return m_record.recordKind(); }
    qint64 IdRegistro() const { return m_record.recordId(); }
    int RecordsConnection() const { return m_record.connection(); }
    QString keyField() const { return m_record.keyField(); }
    qint64 IdTabla() const { return m_record.tableId(); }
    bool ModoLayout() const { return FModoLayout; }
    QString scriptCode() const { return m_record.scriptCode(); }
    // The button panel is shown for forms of registered tables; saving follows permission.
    bool panelVisible() const { return m_record.panelVisible(); }
    bool saveEnabled() const { return m_saveEnabled; }
    // The size of a form without a layout, from the older layout text.
    QSize size() const { return m_design.size(); }
    // Columns whose stored value could not be shown; an update must leave them alone.
    const QSet<QString>& unloadedFields() const { return m_record.unloaded(); }
    // Controls that failed to build, each with its reason.
    QStringList buildErrors() const { return m_errors; }

    static QString Funcionalidades();
    void Imprimir();

    std::shared_ptr<MemTable> ConjuntoDeDatos() const { return m_recordTable; }
    const TableDefinition& definicion() const { return m_record.definition(); }
    LayoutEngine& distribucion() { return *m_distribucion; }
    const std::vector<FormControl>& controles() const { return m_controles.list(); }
    const FormControl* control(const QString& name) const;
    TvxQuery* query(int slot) const { return m_queries.query(slot); }
    int queryCount() const { return m_queries.count(); }
    TFrmEjecutarScript& script() { return *FScript; }
    QStringList requiredLayoutFields() const { return FListaCampoObligatorio; }
    QStringList requiredFields() const { return m_writer.mandatory(); }

    // --- builders: each returns the control's name -------------------------------------
    QString AgregarCampo(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& campo, bool soloLectura, bool obligatorio);
    QString AgregarEtiqueta(int x, int y, int width, int height, const QString& name,
        const QString& container, const QString& title, qint64 color, const QString& linkField);
    QString AgregarBoton(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& title);
    QString AgregarConjuntoDeDatos(
        int x, int y, int width, int height, const QString& name, const QString& container, qint64 id);
    QString AgregarPaginas(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& titles, const QString& names);
    QString NombreUnico(const QString& prefijo) const;
    QString BuscarComponente(const QString& name) const;
    QString ContenedorActual() const;
    void setActivePage(const QString& paginas, const QString& page)
    {
        m_controles.setActivePage(paginas, page);
    }
    // Whether the script declares the routine `evento` + `control` (declared, not mentioned).
    bool ExisteMetodo(const QString& control, const QString& evento);
    // Whether the record field `campo` gets a control (AgregarCampo builds one).
    bool fieldWithControl(const QString& campo) const;

    // --- design ------------------------------------------------------------------------------
    // Design state: saving stores the layout instead of the record. Entering it posts the
    // record; leaving it puts the record into edit state. setDisenando sets it too.
    void setEstadoDiseno(bool design);
    bool EstadoDiseno() const { return m_design.EstadoDiseno(); }
    void CambiarEstado() { setEstadoDiseno(!m_design.EstadoDiseno()); }
    static QString stateTitle(bool design) { return FormDesign::stateTitle(design); }
    // Turns on the layout's customisation.
    void Configurar();
    // Adds the control the chooser describes; returns its name (the field's when a label goes
    // with it). A choice lacking its field or data set raises CorvelError and adds nothing.
    QString CrearComponente(const FieldChooser& eleccion);
    // The layout's font size; Ctrl with the keypad's plus or minus steps it through 8, 10, 12,
    // 14 (other sizes stay).
    int fontSize() const { return m_design.fontSize(); }
    void setFontSize(int size) { m_design.setFontSize(size); }
    void stepFontSize(bool mayor) { m_design.stepFontSize(mayor); }

    // --- layout text -----------------------------------------------------------------
    void CargarDiseno(const QString& texto);
    QString ObtenerDiseno() const;

    // --- context -----------------------------------------------------------------------
    void ActualizarVariables();
    void ActualizarConjuntoDeDatosGlobal();
    void AgregarValoresConsulta(TvxQuery& query) const;
    // Runs every related grid again with the record's current values. A grid that fails is
    // left empty and named in one error raised after the others ran.
    void ActualizarTodosLosConjuntosDeDatos();

    // --- saving ----------------------------------------------------------------------------
    // What a save came to; only Grabado wrote anything. Data errors raise CorvelError, and so
    // does an update or a layout save whose row is gone.
    enum class SaveResult { Grabado, Cancelado, MissingFields, Fallido };
    // The layout while designing, else the record (insert when it has no Id, else update).
    SaveResult Grabar();
    SaveResult GrabarFormulario();
    SaveResult GrabarRegistro();
    // Whether a field the script declared mandatory is empty; shows which when asked to.
    bool FaltanCamposObligatorios(bool showMessage);
    static bool CampoVacio(const MemField& campo);

    // --- script events -------------------------------------------------------------------
    void EjecutarEvento(const QString& object, const QString& method);
    void ClickComponente(const QString& name);
    void CambioComponente(const QString& name);
    void SalirComponente(const QString& name);
    // Sets a reference field to the record `id` of its table and shows that record's description.
    void AsignarReferencia(const QString& campo, qint64 id);

    // --- reference fields and related grids (FormReferences.cpp) ---------------------------
    // The buttons of reference control number `referencia`: 0 open, 1 select, 2 clear.
    void BotonReferencia(int referencia, int boton);
    void AbrirReferencia(const QString& campo);
    void SeleccionarReferencia(const QString& campo);
    void LimpiarReferencia(const QString& campo);
    // With `conSelector` the id comes from the referenced table's data set in picker mode
    // (nothing changes on Cancel). The table is checked first: a field that references none,
    // or a table not registered, raises and leaves the record as it was.
    void AsignarReferencia(const QString& campo, qint64 id, bool conSelector);
    // The table a field references in the record table's definition; empty when none.
    QString referencedTable(const QString& campo) const;
    static QString ExpresionDescriptiva(TvxQuery& query, const QString& expresion);
    // A label linked to a field opens that field's record.
    void ClickEtiqueta(const QString& etiqueta);
    // Extra per-field data of the labels ("DRef_<field>" items); none by default.
    void setExtraDataTable(const QString& texto) { m_references.setExtraData(texto); }
    // Grids: `row` is the row of the grid's rows the user has on, -1 for none.
    void DobleClicGrilla(const QString& grilla, int row);
    enum class NavigatorButton { Insertar, Agregar, Eliminar, Modificar, Otro };
    void BotonNavegadorGrilla(const QString& grilla, NavigatorButton boton, int row);
    void MostrarFormularioDeTabla(const QString& tabla, qint64 recordId);
    void MostrarFormularioDeConjunto(qint64 dataSetId, qint64 recordId, MemTable* datos, int row);
    void EliminarRegistroRelacionado(qint64 dataSetId, qint64 recordId);
    // Enter in a field: the parameter form's data set runs.
    void ComponentEntered();
    // Starts the taxpayer lookup of the record's "RUT"; the answer comes to CallBackBotSII.
    void vxBotSII();
    void CallBackBotSII(const QString& texto);
    // A RUT as the lookup takes it: number without dots and check digit in upper case.
    static std::pair<QString, QString> partesRut(const QString& rut);

    // FormPropertyTarget
    script::Value readProperty(const QString& component, const QString& propiedad) override;
    void writeProperty(
        const QString& component, const QString& propiedad, const script::Value& valor) override;

private:
    void registrarScript();
    void showMessage(const QString& texto);
    void CrearRegistroEnMemoria();
    void terminarCarga(); // captions, spacing and the save buttons' permission
    void TraducirTitulos();
    void enableSave();
    void loadDesignFromIni(const FormLayout& layout);
    void loadPreviousDesign(const LegacyLayout& layout);
    void construir(const std::function<void()>& builder, const QString& name);
    FormControl& add(FormControl control);
    void addItem(const FormControl& control, const QString& title);
    void registrarControl(const FormControl& control);
    void describirReferencia(FormControl& control);
    bool hasRoutine(const QString& name) const;
    void openForm(qint64 formId, qint64 recordId);
    bool permiso(int tipo, qint64 id, int funcionalidad) const;
    void runHandler(const QString& name, const QString& propiedad);
    bool customerAction(const QString& name); // a customer button's action ran
    FormCustomerRules customerRules();
    void log(const QString& line) const;
    // The layout node a script name stands for, empty when it names none.
    QString layoutNode(const QString& component) const;
    static QString rootName() { return QStringLiteral("dxLayoutControl1Group_Root1"); }

    FormView* m_view = nullptr; // not owned
    CaptionTranslator* m_traductor = nullptr; // not owned
    Callback m_log;

    FormRecord m_record; // before the script, which keeps the record's address
    const std::shared_ptr<MemTable> m_recordTable; // ConjuntoDeDatos, m_record's
    FormRecordWriter m_writer { m_record };
    FormReferenceResolver m_references { m_record };
    std::unique_ptr<TFrmEjecutarScript> FScript;
    FormCustomerRules m_customer; // destroyed before the script its lookup answers
    FormQueries m_queries;
    std::unique_ptr<FormScriptDialogs> m_dialogos; // the script's ShowMessage and questions
    std::shared_ptr<script::ScriptClass> m_controlClass;
    std::shared_ptr<script::ScriptClass> m_itemClass;
    std::unique_ptr<LayoutEngine> m_distribucion; // dxLayoutControl1
    FormDesign m_design;
    FormControls m_controles;
    QHash<QString, QHash<QString, script::Value>> m_propiedades; // without a window
    QStringList FListaCampoObligatorio;
    QSet<QString> m_changing; // reference controls whose change routine is running
    QStringList m_errors;

    QString m_routinesSource; // the script text m_routines was read from
    QSet<QString> m_routines; // routines without parameters it declares, lower case
    Callback FCAllBackPrincipal;
    Callback FCAllBackConsulta;
    bool FModoLayout = false;
    int m_userId = 0; // vxIdUsuario: the user's Id as scripts see it; writes stay here
    qint64 FActualId = 0;
    bool m_saveEnabled = false;
};

} // namespace corvel
