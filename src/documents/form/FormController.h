#pragma once

#include "documents/definitions/TableDefinition.h"
#include "documents/form/FormContext.h"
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

namespace corvel {

class FieldChooser;
class FormPickers;
class FormView;
class LayoutEngine;
class MemField;
class MemTable;
class MessageService;
class TFrmEjecutarScript;
class CaptionTranslator;
class FormScriptDialogs;
class TvxQuery;

// The form viewer's logic without widgets (`TFrmMostrarFormulario`): loads a form's
// definition, its record and its controls, publishes the record, runs the form's script
// events and builds controls on request. Errors reading the definition or the record raise
// CorvelError; a control that cannot be built is kept disabled with its reason and the rest
// are built. A class used from one thread. It keeps the loading order, runs the script and
// answers its properties; the parts it composes, each built with the form's context, load the
// record (FormRecord), save it (FormRecordWriter), build and keep the controls
// (FormControls), follow references (FormReferenceResolver), run related grids (FormQueries),
// keep and load the design (FormDesign) and apply the customer's rules (FormCustomerRules).
class FormController : public FormPropertyTarget {
public:
    using Callback = std::function<void(const QString&)>;

    using QuerySlot = FormQueries::QuerySlot;
    using SaveResult = FormRecordWriter::SaveResult;
    using NavigatorButton = FormReferenceResolver::NavigatorButton;

    FormController();
    ~FormController() override;
    FormController(const FormController&) = delete;
    FormController& operator=(const FormController&) = delete;

    // Not owned; null: no window.
    void setView(FormView* view) { m_context.view = view; }
    void setTranslator(CaptionTranslator* translator) { m_translator = translator; }
    void setLog(Callback log) { m_context.logLine = std::move(log); }
    // Not owned; null: every choice is answered with Cancel.
    void setPickers(FormPickers* pickers) { m_references.setPickers(pickers); }
    // Where the script's questions and input boxes are asked (not owned); none: they take
    // their default answer.
    void setMessages(MessageService* messages);

    // --- properties, set before ActualId -------------------------------------------------
    void setTabla(const QString& tabla) { m_record.setTabla(tabla); }
    QString Tabla() const { return m_record.Tabla(); }
    void setDisenando(bool designing) { m_design.setDisenando(designing); }
    bool Disenando() const { return m_design.Disenando(); }
    void setCallBackPrincipal(Callback callback) { m_context.FCAllBackPrincipal = std::move(callback); }
    void setCallBackConsulta(Callback callback) { FCAllBackConsulta = std::move(callback); }
    bool hasQueryCallback() const { return bool(FCAllBackConsulta); }
    const Callback& CallBackPrincipal() const { return m_context.FCAllBackPrincipal; }
    // Loads everything: definition, record, controls, script events.
    void setActualId(qint64 id);
    qint64 ActualId() const { return m_context.FActualId; }
    // The older road: the form's and its table's names only.
    void setIdFormulario(qint64 id);

    QString NombreFormulario() const { return m_record.name(); }
    QString recordTableName() const { return m_record.recordTableName(); }
    int RecordType() const { return m_record.recordKind(); }
    qint64 IdRegistro() const { return m_record.recordId(); }
    int RecordsConnection() const { return m_record.connection(); }
    QString keyField() const { return m_record.keyField(); }
    qint64 IdTabla() const { return m_record.tableId(); }
    bool LayoutMode() const { return m_context.FModoLayout; }
    QString scriptCode() const { return m_record.scriptCode(); }
    // The button panel is shown for forms of registered tables; saving follows permission.
    bool panelVisible() const { return m_record.panelVisible(); }
    bool saveEnabled() const { return m_saveEnabled; }
    // The size of a form without a layout, from the older layout text.
    QSize size() const { return m_design.size(); }
    // Columns whose stored value could not be shown; an update must leave them alone.
    const QSet<QString>& unloadedFields() const { return m_record.unloaded(); }
    // Controls that failed to build, each with its reason.
    QStringList buildErrors() const { return m_controls.buildErrors(); }

    static QString Funcionalidades();
    void Imprimir();

    std::shared_ptr<MemTable> ConjuntoDeDatos() const { return m_recordTable; }
    const TableDefinition& definition() const { return m_record.definition(); }
    LayoutEngine& layout() { return *m_layout; }
    const std::vector<FormControl>& controls() const { return m_controls.list(); }
    const FormControl* control(const QString& name) const;
    TvxQuery* query(int slot) const { return m_queries.query(slot); }
    int queryCount() const { return m_queries.count(); }
    TFrmEjecutarScript& script() { return *FScript; }
    QStringList requiredLayoutFields() const { return m_controls.requiredLayoutFields(); }
    QStringList requiredFields() const { return m_writer.mandatory(); }

    // --- builders (FormControls): each returns the control's name ------------------------
    QString AgregarCampo(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& campo, bool readOnly, bool required)
    {
        return m_controls.AgregarCampo(x, y, width, height, name, container, campo, readOnly, required);
    }
    QString AgregarEtiqueta(int x, int y, int width, int height, const QString& name,
        const QString& container, const QString& title, qint64 color, const QString& linkField)
    {
        return m_controls.AgregarEtiqueta(x, y, width, height, name, container, title, color, linkField);
    }
    QString AgregarBoton(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& title)
    {
        return m_controls.AgregarBoton(x, y, width, height, name, container, title);
    }
    QString AgregarConjuntoDeDatos(
        int x, int y, int width, int height, const QString& name, const QString& container, qint64 id)
    {
        return m_controls.AgregarConjuntoDeDatos(x, y, width, height, name, container, id);
    }
    QString AgregarPaginas(int x, int y, int width, int height, const QString& name, const QString& container,
        const QString& titles, const QString& names)
    {
        return m_controls.AgregarPaginas(x, y, width, height, name, container, titles, names);
    }
    QString NombreUnico(const QString& prefix) const { return m_controls.uniqueName(prefix); }
    QString BuscarComponente(const QString& name) const { return m_controls.findComponent(name); }
    QString ContenedorActual() const { return m_controls.currentContainer(); }
    void setActivePage(const QString& pages, const QString& page) { m_controls.setActivePage(pages, page); }
    // Whether the script declares the routine `event` + `control` (declared, not mentioned).
    bool ExisteMetodo(const QString& control, const QString& event);
    // Whether the record field `campo` gets a control (AgregarCampo builds one).
    bool fieldWithControl(const QString& campo) const { return m_controls.fieldWithControl(campo); }

    // --- design (FormDesign) ------------------------------------------------------------------
    // Design state: saving stores the layout instead of the record. Entering it posts the
    // record; leaving it puts the record into edit state. setDisenando sets it too.
    void setEstadoDiseno(bool design) { m_design.setEstadoDiseno(design); }
    bool EstadoDiseno() const { return m_design.EstadoDiseno(); }
    void CambiarEstado() { setEstadoDiseno(!m_design.EstadoDiseno()); }
    static QString stateTitle(bool design) { return FormDesign::stateTitle(design); }
    // Turns on the layout's customisation.
    void Configurar() { m_design.Configurar(); }
    // Adds the control the chooser describes; returns its name (the field's when a label goes
    // with it). A choice lacking its field or data set raises CorvelError and adds nothing.
    QString CrearComponente(const FieldChooser& choice) { return m_design.CrearComponente(choice); }
    // The layout's font size; Ctrl with the keypad's plus or minus steps it through 8, 10, 12,
    // 14 (other sizes stay).
    int fontSize() const { return m_design.fontSize(); }
    void setFontSize(int size) { m_design.setFontSize(size); }
    void stepFontSize(bool larger) { m_design.stepFontSize(larger); }

    // --- layout text -----------------------------------------------------------------
    void CargarDiseno(const QString& text) { m_design.CargarDiseno(text); }
    QString ObtenerDiseno() const { return m_design.ObtenerDiseno(); }

    // --- context -----------------------------------------------------------------------
    void ActualizarVariables();
    void ActualizarConjuntoDeDatosGlobal() { m_references.ActualizarConjuntoDeDatosGlobal(); }
    void AgregarValoresConsulta(TvxQuery& query) const { m_writer.addValues(query); }
    // Runs every related grid again with the record's current values. A grid that fails is
    // left empty and named in one error raised after the others ran.
    void ActualizarTodosLosConjuntosDeDatos() { m_queries.ActualizarTodosLosConjuntosDeDatos(); }

    // --- saving (FormRecordWriter, FormDesign) -----------------------------------------------
    // The layout while designing, else the record (insert when it has no Id, else update).
    SaveResult Grabar() { return m_design.EstadoDiseno() ? GrabarFormulario() : GrabarRegistro(); }
    SaveResult GrabarFormulario()
    {
        m_design.GrabarFormulario();
        return SaveResult::Saved;
    }
    SaveResult GrabarRegistro() { return m_writer.GrabarRegistro(); }
    // Whether a field the script declared mandatory is empty; shows which when asked to.
    bool FaltanCamposObligatorios(bool showMessage) { return m_writer.FaltanCamposObligatorios(showMessage); }
    static bool CampoVacio(const MemField& campo) { return FormRecordWriter::isEmpty(campo); }

    // --- script events -------------------------------------------------------------------
    void EjecutarEvento(const QString& object, const QString& method);
    void ClickComponente(const QString& name);
    void CambioComponente(const QString& name);
    void SalirComponente(const QString& name);
    // Sets a reference field to the record `id` of its table and shows that record's description.
    void AsignarReferencia(const QString& campo, qint64 id);

    // --- reference fields and related grids (FormReferenceResolver) -----------------------
    // The buttons of reference control number `reference`: 0 open, 1 select, 2 clear.
    void BotonReferencia(int reference, int button) { m_references.BotonReferencia(reference, button); }
    void AbrirReferencia(const QString& campo) { m_references.AbrirReferencia(campo); }
    void SeleccionarReferencia(const QString& campo) { m_references.SeleccionarReferencia(campo); }
    void LimpiarReferencia(const QString& campo) { m_references.LimpiarReferencia(campo); }
    // With `withPicker` the id comes from the referenced table's data set in picker mode
    // (nothing changes on Cancel). The table is checked first: a field that references none,
    // or a table not registered, raises and leaves the record as it was.
    void AsignarReferencia(const QString& campo, qint64 id, bool withPicker)
    {
        m_references.AsignarReferencia(campo, id, withPicker);
    }
    // The table a field references in the record table's definition; empty when none.
    QString referencedTable(const QString& campo) const { return m_references.referencedTable(campo); }
    static QString ExpresionDescriptiva(TvxQuery& query, const QString& expression)
    {
        return FormReferenceResolver::describe(query, expression);
    }
    // A label linked to a field opens that field's record.
    void ClickEtiqueta(const QString& label) { m_references.ClickEtiqueta(label); }
    // Extra per-field data of the labels ("DRef_<field>" items); none by default.
    void setExtraDataTable(const QString& text) { m_references.setExtraData(text); }
    // Grids: `row` is the row of the grid's rows the user has on, -1 for none.
    void DobleClicGrilla(const QString& grid, int row) { m_references.DobleClicGrilla(grid, row); }
    void BotonNavegadorGrilla(const QString& grid, NavigatorButton button, int row)
    {
        m_references.BotonNavegadorGrilla(grid, button, row);
    }
    void MostrarFormularioDeTabla(const QString& tabla, qint64 recordId)
    {
        m_references.MostrarFormularioDeTabla(tabla, recordId);
    }
    void MostrarFormularioDeConjunto(qint64 dataSetId, qint64 recordId, MemTable* data, int row)
    {
        m_references.MostrarFormularioDeConjunto(dataSetId, recordId, data, row);
    }
    void EliminarRegistroRelacionado(qint64 dataSetId, qint64 recordId)
    {
        m_references.EliminarRegistroRelacionado(dataSetId, recordId);
    }
    // Enter in a field: the parameter form's data set runs.
    void ComponentEntered();
    // Starts the taxpayer lookup of the record's "RUT"; the answer comes to CallBackBotSII.
    void vxBotSII() { m_customer.vxBotSII(); }
    void CallBackBotSII(const QString& text) { m_customer.CallBackBotSII(text); }
    // A RUT as the lookup takes it: number without dots and check digit in upper case.
    static std::pair<QString, QString> rutParts(const QString& rut)
    {
        return FormCustomerRules::rutParts(rut);
    }

    // FormPropertyTarget
    script::Value readProperty(const QString& component, const QString& property) override;
    void writeProperty(
        const QString& component, const QString& property, const script::Value& value) override;

private:
    void registrarScript();
    void CrearRegistroEnMemoria();
    void finishLoading(); // captions, spacing and the save buttons' permission
    void TraducirTitulos();
    void enableSave();
    void registrarControl(const FormControl& control);
    bool permiso(int type, qint64 id, int functionality) const;
    void runHandler(const QString& name, const QString& property);
    // The layout node a script name stands for, empty when it names none.
    QString layoutNode(const QString& component) const;
    static QString rootName() { return QStringLiteral("dxLayoutControl1Group_Root1"); }

    CaptionTranslator* m_translator = nullptr; // not owned

    FormRecord m_record; // before the script, which keeps the record's address
    const std::shared_ptr<MemTable> m_recordTable; // ConjuntoDeDatos, m_record's
    FormContext m_context { m_record }; // what the parts below share; outlives them
    FormRecordWriter m_writer { m_context };
    FormReferenceResolver m_references { m_context, m_queries };
    std::unique_ptr<TFrmEjecutarScript> FScript;
    FormCustomerRules m_customer { m_context }; // destroyed before the script its lookup answers
    FormQueries m_queries { m_context };
    std::unique_ptr<FormScriptDialogs> m_dialogs; // the script's ShowMessage and questions
    std::shared_ptr<script::ScriptClass> m_controlClass;
    std::shared_ptr<script::ScriptClass> m_itemClass;
    std::unique_ptr<LayoutEngine> m_layout; // dxLayoutControl1
    FormDesign m_design { m_context, m_writer };
    FormControls m_controls { m_context, m_queries, m_references, m_writer };
    QHash<QString, QHash<QString, script::Value>> m_properties; // without a window

    QString m_routinesSource; // the script text m_routines was read from
    QSet<QString> m_routines; // routines without parameters it declares, lower case
    Callback FCAllBackConsulta;
    int m_userId = 0; // vxIdUsuario: the user's Id as scripts see it; writes stay here
    bool m_saveEnabled = false;
};

} // namespace corvel
