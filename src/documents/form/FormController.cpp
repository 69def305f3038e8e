#include "documents/form/FormController.h"

#include "documents/common/CaptionTranslator.h"
#include "documents/form/FormScriptDialogs.h"
#include "documents/form/FormVariables.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "platform/script/editor/ScriptOutline.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"

namespace corvel {

FormController::FormController()
    : m_recordTable(m_record.dataSet())
    , FScript(std::make_unique<TFrmEjecutarScript>())
    , m_customer(customerRules())
    , m_controlClass(FormScriptObjects::controlClass())
    , m_itemClass(FormScriptObjects::itemClass())
    , m_distribucion(std::make_unique<LayoutEngine>(QStringLiteral("dxLayoutControl1Group_Root1")))
{
    registrarScript();
    m_dialogos = std::make_unique<FormScriptDialogs>([this](const QString& texto) { showMessage(texto); });
    FScript->setDialogs(m_dialogos.get());
}

FormController::~FormController() = default;

void FormController::setDialogWindow(QWidget* window)
{
    m_dialogos->setWindow(window);
}

void FormController::log(const QString& line) const
{
    if (m_log)
        m_log(line);
    else
        EscribirLog(line);
}

void FormController::registrarScript()
{
    script::ScriptEngine& engine = FScript->Scripter();
    engine.registerClass(m_controlClass);
    engine.registerClass(m_itemClass);
    FScript->RegisterDataSet(m_recordTable.get(), QStringLiteral("ConjuntoDeDatos"));
    engine.registerObject(rootName(), FormScriptObjects::crear(m_itemClass.get(), this, rootName()));
    engine.bindVariable(QStringLiteral("vxIdUsuario"), &m_userId);
    m_writer.bindScript(engine);
    engine.registerFunction(QStringLiteral("vxEsRUT"), 1, true,
        [](script::CallArgs& a) { return script::Value(ValidarRUT(a.string(0).trimmed())); });
    engine.registerFunction(QStringLiteral("vxCambiarTitulo"), 1, true, [this](script::CallArgs& a) {
        if (m_view)
            m_view->setTitle(a.string(0));
        return script::Value();
    });
    engine.registerFunction(QStringLiteral("vxBotSII"), 1, false, [this](script::CallArgs&) {
        vxBotSII();
        return script::Value();
    });
    m_customer.bindScript(engine);
    engine.registerFunction(
        QStringLiteral("vxCampoReferenciaAsignarValor"), 2, true, [this](script::CallArgs& a) {
            AsignarReferencia(a.string(0), a.integer(1));
            return script::Value();
        });
}

void FormController::AsignarReferencia(const QString& campo, qint64 id)
{
    AsignarReferencia(campo, id, false);
}

QString FormController::Funcionalidades()
{
    return QStringLiteral("Codigo1=1;Nombre1=Visualizar;") + QStringLiteral("Codigo2=2;Nombre2=Grabar;")
        + QStringLiteral("Items=2;");
}

void FormController::Imprimir()
{
    if (m_view)
        m_view->showMessage(QStringLiteral("Imprimir"));
}

const FormControl* FormController::control(const QString& name) const
{
    return m_controles.find(name);
}

// --- loading -----------------------------------------------------------------------------

void FormController::setActualId(qint64 id)
{
    log(QStringLiteral("*** Formulario: %1").arg(m_record.name()));
    m_writer.setThroughCrmService(false);
    FActualId = id;
    if (id == 0) {
        CargarDiseno(QString());
    } else {
        const QString distribucion
            = m_record.readDefinition(id, [this] { FScript->setCode(m_record.scriptCode()); })
                  .value_or(QString());
        CrearRegistroEnMemoria();
        ActualizarVariables();
        FModoLayout = true;
        m_distribucion->beginUpdate();
        CargarDiseno(distribucion);
        m_distribucion->endUpdate();
        // A script error ends the events; the form is still finished, so it shows with its
        // panel and can be closed, and the error goes on to be shown.
        try {
            EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("DespuesDeLeer"));
            if (m_record.recordKind() == 1)
                EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("Crear"));
            else if (m_record.recordKind() == 2)
                EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("Modificar"));
            EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("LeerDatos"));
        } catch (...) {
            terminarCarga();
            throw;
        }
    }
    if (FCAllBackPrincipal)
        FCAllBackPrincipal(QString());
    terminarCarga();
}

void FormController::terminarCarga()
{
    TraducirTitulos();
    m_design.spaceGroups(*m_distribucion);
    enableSave();
}

void FormController::CrearRegistroEnMemoria()
{
    const qint64 perdido = m_record.open();
    if (perdido == 0)
        return;
    if (m_view)
        m_view->showMessage(
            QStringLiteral("No existe el registro %1 de la tabla %2: se abre un registro nuevo")
                .arg(perdido)
                .arg(m_record.TablaRegistros()));
    log(QStringLiteral("Formulario: no existe el registro %1 de %2")
            .arg(perdido)
            .arg(m_record.TablaRegistros()));
}

void FormController::TraducirTitulos()
{
    if (!m_traductor)
        return;
    m_traductor->comenzar();
    const auto translate = [&](const QString& name) {
        const QString component = name == m_distribucion->root() ? rootName() : name;
        const QString texto = m_traductor->texto(
            QStringLiteral("FormularioMN%1%2.%3").arg(m_record.Tabla()).arg(FActualId).arg(component));
        if (!texto.isEmpty())
            m_distribucion->setCaption(name, texto);
    };
    for (const QString& grupo : m_distribucion->groups())
        translate(grupo);
    for (const QString& item : m_distribucion->itemsInOrder())
        translate(item);
}

bool FormController::permiso(int tipo, qint64 id, int funcionalidad) const
{
    return PControl.allowed(tipo, id, funcionalidad);
}

void FormController::enableSave()
{
    try {
        m_saveEnabled = permiso(typeCode(ObjectType::Form), FActualId, 2);
    } catch (const CorvelError&) {
        m_saveEnabled = false;
    }
}

void FormController::setIdFormulario(qint64 id)
{
    m_record.readNames(id);
}

// --- context -----------------------------------------------------------------------------

void FormController::ActualizarVariables()
{
    FormVariables::publish(*m_recordTable, m_record.recordId(), m_record.engine());
}

void FormController::ActualizarConjuntoDeDatosGlobal()
{
    PControl.NombreDeTablaAnterior = m_record.TablaRegistros();
    PControl.ConjuntoDeDatosAnterior = m_recordTable;
}

void FormController::AgregarValoresConsulta(TvxQuery& query) const
{
    m_writer.addValues(query);
}

// --- script events -----------------------------------------------------------------------

bool FormController::ExisteMetodo(const QString& control, const QString& evento)
{
    if (m_record.scriptCode().isEmpty())
        return false;
    // Read from the declarations alone: the script names controls that are not built yet, so
    // it is compiled only when a routine runs.
    if (m_routinesSource != m_record.scriptCode()) {
        m_routinesSource = m_record.scriptCode();
        m_routines.clear();
        for (const script::ScriptDeclaration& d :
            script::ScriptOutline::declarations(m_record.scriptCode())) {
            const bool routine = d.kind == script::ScriptDeclaration::Kind::Procedure
                || d.kind == script::ScriptDeclaration::Kind::Function;
            if (routine && !d.detail.contains(QLatin1Char('(')))
                m_routines.insert(d.name.toLower());
        }
    }
    return m_routines.contains((evento + control).toLower());
}

void FormController::EjecutarEvento(const QString& object, const QString& method)
{
    if (m_design.Disenando() || m_record.scriptCode().isEmpty())
        return;
    if (ExisteMetodo(object, method)) {
        m_userId = PControl.IdUsuario;
        FScript->RunRoutine(method + object);
    }
}

void FormController::runHandler(const QString& name, const QString& propiedad)
{
    const script::Value manejador = m_propiedades.value(name).value(propiedad);
    if (script::ScriptEngine::isHandler(manejador))
        FScript->Scripter().runHandler(
            manejador, { script::Value(FormScriptObjects::crear(m_controlClass.get(), this, name)) });
}

void FormController::ClickComponente(const QString& name)
{
    // The click is taken only where the script has its routine; a handler the script assigned
    // to OnClick runs all the same.
    const FormControl* c = control(name);
    const bool withRoutine = c && c->eventos.contains(QStringLiteral("Click"));
    if (withRoutine && customerAction(name))
        return;
    runHandler(name, QStringLiteral("OnClick"));
    if (withRoutine)
        EjecutarEvento(name, QStringLiteral("Click"));
}

void FormController::CambioComponente(const QString& name)
{
    if (m_recordTable->state() == TableState::Edit)
        m_recordTable->post();
    runHandler(name, QStringLiteral("OnChange"));
    EjecutarEvento(name, QStringLiteral("Cambio"));
    if (m_recordTable->state() == TableState::Browse && m_recordTable->currentRow() >= 0)
        m_recordTable->edit();
}

void FormController::SalirComponente(const QString& name)
{
    if (m_recordTable->state() == TableState::Edit)
        m_recordTable->post();
    runHandler(name, QStringLiteral("OnExit"));
    EjecutarEvento(name, QStringLiteral("OnExit"));
    if (m_recordTable->state() == TableState::Browse && m_recordTable->currentRow() >= 0)
        m_recordTable->edit();
}

void FormController::ComponentEntered()
{
    if (FCAllBackConsulta)
        FCAllBackConsulta(QString());
}

} // namespace corvel
