/*
 * Drives a form: it reads its definition and record, loads its layout, and connects the script
 * engine to the form's controls and record. The constructor points the shared context's callbacks
 * at controller methods, then registers script classes, the record's data set, the root object, a
 * bound variable and script functions. setActualId opens the record, publishes variables, loads
 * the design inside a layout update and raises the record and form events; finishLoading then
 * translates captions, spaces groups and settles the save right. Control events run any handler
 * the script assigned, stored in m_properties, and then the named routine that ExisteMetodo finds.
 * Script property reads check layout nodes, saved event handlers, the window, the record field,
 * saved values and defaults, in that order.
 */
#include "documents/form/FormController.h"

#include "documents/common/CaptionTranslator.h"
#include "documents/common/ObjectTypeTable.h"
#include "documents/form/FormScriptDialogs.h"
#include "documents/form/FormVariables.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "platform/script/editor/ScriptOutline.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"

namespace corvel {

// The record table is taken from the record's data set, so the script's ConjuntoDeDatos and the
// events below work on the table the form edits.
FormController::FormController()
    : m_recordTable(m_record.dataSet())
    , FScript(std::make_unique<TFrmEjecutarScript>())
    , m_controlClass(FormScriptObjects::controlClass())
    , m_itemClass(FormScriptObjects::itemClass())
    , m_layout(std::make_unique<LayoutEngine>(QStringLiteral("dxLayoutControl1Group_Root1")))
{
    // Parts of the form reach the controls and layout through the context; the controller keeps
    // both, as a member and a unique_ptr.
    m_context.controls = &m_controls;
    m_context.layout = m_layout.get();
    m_context.runEvent
        = [this](const QString& object, const QString& method) { EjecutarEvento(object, method); };
    m_context.hasEvent
        = [this](const QString& control, const QString& event) { return ExisteMetodo(control, event); };
    // Each routine run refreshes m_userId from PControl first, so the script's vxIdUsuario binding
    // is current, as in EjecutarEvento.
    m_context.runRoutine = [this](const QString& name, const QList<script::Value>& arguments) {
        m_userId = PControl.IdUsuario;
        return FScript->RunRoutine(name, arguments);
    };
    m_context.changed = [this](const QString& name) { CambioComponente(name); };
    m_context.registerControl = [this](const FormControl& control) { registrarControl(control); };
    m_context.publishVariables = [this] { ActualizarVariables(); };
    m_context.permission
        = [this](int kind, qint64 id, int functionality) { return permiso(kind, id, functionality); };
    registrarScript();
    // The dialogs report through the context's showMessage, so a message reaches the window when
    // there is one and is always logged.
    m_dialogs
        = std::make_unique<FormScriptDialogs>([this](const QString& text) { m_context.showMessage(text); });
    FScript->setDialogs(m_dialogs.get());
}

FormController::~FormController() = default;

void FormController::setMessages(MessageService* messages)
{
    m_dialogs->setMessages(messages);
}

void FormController::registrarScript()
{
    script::ScriptEngine& engine = FScript->Scripter();
    engine.registerClass(m_controlClass);
    engine.registerClass(m_itemClass);
    FScript->RegisterDataSet(m_recordTable.get(), QStringLiteral("ConjuntoDeDatos"));
    engine.registerObject(rootName(), FormScriptObjects::create(m_itemClass.get(), this, rootName()));
    // Bound by address: scripts read m_userId itself, which is refreshed from PControl before each
    // routine run.
    engine.bindVariable(QStringLiteral("vxIdUsuario"), &m_userId);
    m_writer.bindScript(engine);
    // The one argument is trimmed before validation, so surrounding spaces do not make a value
    // fail.
    engine.registerFunction(QStringLiteral("vxEsRUT"), 1, true,
        [](script::CallArgs& a) { return script::Value(ValidarRUT(a.string(0).trimmed())); });
    // Without a window the title change is dropped and the function returns an empty value.
    engine.registerFunction(QStringLiteral("vxCambiarTitulo"), 1, true, [this](script::CallArgs& a) {
        if (m_context.view)
            m_context.view->setTitle(a.string(0));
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
    // The script path always passes false as the third argument to the references helper.
    m_references.AsignarReferencia(campo, id, false);
}

QString FormController::Funcionalidades()
{
    // Key=value pairs separated by ';': code 1 is Visualizar, code 2 is Grabar, two items; code 2
    // is the one enableSave checks.
    return QStringLiteral("Codigo1=1;Nombre1=Visualizar;") + QStringLiteral("Codigo2=2;Nombre2=Grabar;")
        + QStringLiteral("Items=2;");
}

void FormController::Imprimir()
{
    // Printing only shows a message in the window; without a window nothing happens.
    if (m_context.view)
        m_context.view->showMessage(QStringLiteral("Imprimir"));
}

const FormControl* FormController::control(const QString& name) const
{
    // Null when no control has that name; layoutNode relies on this to tell layout items from
    // controls.
    return m_controls.find(name);
}

// --- loading -----------------------------------------------------------------------------

void FormController::setActualId(qint64 id)
{
    m_context.log(QStringLiteral("*** Formulario: %1").arg(m_record.name()));
    // Each load starts with the writer set not to go through the CRM service.
    m_writer.setThroughCrmService(false);
    // Stored before loading, since the translation keys and enableSave read FActualId.
    m_context.FActualId = id;
    // Id 0 gives an empty design with no record opened, no variables published and no events
    // raised; FModoLayout is left as it was.
    if (id == 0) {
        CargarDiseno(QString());
    } else {
        // readDefinition gets a callback that sets the engine's code from the record's script; an
        // absent result loads an empty design.
        const QString layout
            = m_record.readDefinition(id, [this] { FScript->setCode(m_record.scriptCode()); })
                  .value_or(QString());
        // The record is opened and variables published before the design loads, so controls built
        // from it find the record and context variables.
        CrearRegistroEnMemoria();
        ActualizarVariables();
        m_context.FModoLayout = true;
        m_layout->beginUpdate();
        CargarDiseno(layout);
        m_layout->endUpdate();
        // A script error ends the events; the form is still finished, so it shows with its
        // panel and can be closed, and the error goes on to be shown.
        try {
            EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("DespuesDeLeer"));
            // recordKind 1 raises Crear and 2 raises Modificar; any other kind raises neither,
            // while DespuesDeLeer and LeerDatos always run.
            if (m_record.recordKind() == 1)
                EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("Crear"));
            else if (m_record.recordKind() == 2)
                EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("Modificar"));
            EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("LeerDatos"));
        } catch (...) {
            finishLoading();
            throw;
        }
    }
    // Reached only without an error; the main callback gets an empty text before loading finishes.
    m_context.callPrincipal(QString());
    finishLoading();
}

void FormController::finishLoading()
{
    // Captions are translated before groups are spaced; enableSave depends only on FActualId.
    TraducirTitulos();
    m_design.spaceGroups(*m_layout);
    enableSave();
}

void FormController::CrearRegistroEnMemoria()
{
    // open returns the id of a record it could not find, or 0 when the record was found; on 0
    // there is nothing to report.
    const qint64 lost = m_record.open();
    if (lost == 0)
        return;
    if (m_context.view)
        m_context.view->showMessage(
            QStringLiteral("No existe el registro %1 de la tabla %2: se abre un registro nuevo")
                .arg(lost)
                .arg(m_record.recordTableName()));
    m_context.log(QStringLiteral("Formulario: no existe el registro %1 de %2")
                      .arg(lost)
                      .arg(m_record.recordTableName()));
}

void FormController::TraducirTitulos()
{
    // With no translator set, captions stay as the layout has them.
    if (!m_translator)
        return;
    m_translator->begin();
    // Key example: table Clientes, form 12 and item Nombre give FormularioMNClientes12.Nombre; the
    // layout root is keyed by rootName() instead of its layout name, and an empty translation
    // leaves the caption unchanged.
    const auto translate = [&](const QString& name) {
        const QString component = name == m_layout->root() ? rootName() : name;
        const QString text = m_translator->text(QStringLiteral("FormularioMN%1%2.%3")
                                                    .arg(m_record.Tabla())
                                                    .arg(m_context.FActualId)
                                                    .arg(component));
        if (!text.isEmpty())
            m_layout->setCaption(name, text);
    };
    for (const QString& grupo : m_layout->groups())
        translate(grupo);
    for (const QString& item : m_layout->itemsInOrder())
        translate(item);
}

bool FormController::permiso(int type, qint64 id, int functionality) const
{
    return PControl.allowed(type, id, functionality);
}

void FormController::enableSave()
{
    try {
        // Functionality 2 is Grabar in Funcionalidades; a CorvelError from the permission check
        // counts as no right to save.
        m_saveEnabled = permiso(typeCode(ObjectType::Form), m_context.FActualId, 2);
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
    // Called after the record opens and through the context's publishVariables, so parts can
    // republish without the controller.
    FormVariables::publish(*m_recordTable, m_record.recordId(), m_record.engine());
}

// --- script events -----------------------------------------------------------------------

bool FormController::ExisteMetodo(const QString& control, const QString& event)
{
    // No script means no routine, and the cached routine set is left untouched.
    if (m_record.scriptCode().isEmpty())
        return false;
    // Read from the declarations alone: the script names controls that are not built yet, so
    // it is compiled only when a routine runs.
    if (m_routinesSource != m_record.scriptCode()) {
        m_routinesSource = m_record.scriptCode();
        m_routines.clear();
        for (const script::ScriptDeclaration& d :
            script::ScriptOutline::declarations(m_record.scriptCode())) {
            // Only procedures and functions whose declaration detail has no '(' count; names are
            // lowercased so the match ignores case.
            const bool routine = d.kind == script::ScriptDeclaration::Kind::Procedure
                || d.kind == script::ScriptDeclaration::Kind::Function;
            if (routine && !d.detail.contains(QLatin1Char('(')))
                m_routines.insert(d.name.toLower());
        }
    }
    // The key is event then control: event Click on control Boton1 looks for clickboton1.
    return m_routines.contains((event + control).toLower());
}

void FormController::EjecutarEvento(const QString& object, const QString& method)
{
    // Nothing runs while the form is being designed or when it has no script.
    if (m_design.Disenando() || m_record.scriptCode().isEmpty())
        return;
    if (ExisteMetodo(object, method)) {
        m_userId = PControl.IdUsuario;
        // The routine is named method then object, the same key ExisteMetodo checked.
        FScript->RunRoutine(method + object);
    }
}

void FormController::runHandler(const QString& name, const QString& property)
{
    // The handler is whatever the script wrote to that property, saved by writeProperty; it is run
    // with a new control object for the component as its one argument.
    const script::Value handler = m_properties.value(name).value(property);
    if (script::ScriptEngine::isHandler(handler))
        FScript->Scripter().runHandler(
            handler, { script::Value(FormScriptObjects::create(m_controlClass.get(), this, name)) });
}

void FormController::ClickComponente(const QString& name)
{
    // The click is taken only where the script has its routine; a handler the script assigned
    // to OnClick runs all the same.
    const FormControl* c = control(name);
    // A control without a Click routine goes straight to its handler, and customerAction is not
    // consulted.
    const bool withRoutine = c && c->events.contains(QStringLiteral("Click"));
    // When customerAction takes the click, given the control and its current Caption, neither the
    // handler nor the routine runs.
    if (withRoutine && m_customer.customerAction(c, readProperty(name, QStringLiteral("Caption")).toString()))
        return;
    runHandler(name, QStringLiteral("OnClick"));
    if (withRoutine)
        EjecutarEvento(name, QStringLiteral("Click"));
}

void FormController::CambioComponente(const QString& name)
{
    // A pending edit is posted first so the handler and routine see the stored value; afterwards
    // the record goes back to edit only while browsing a valid row.
    if (m_recordTable->state() == TableState::Edit)
        m_recordTable->post();
    runHandler(name, QStringLiteral("OnChange"));
    EjecutarEvento(name, QStringLiteral("Cambio"));
    // currentRow() >= 0 keeps an empty table from being put into edit.
    if (m_recordTable->state() == TableState::Browse && m_recordTable->currentRow() >= 0)
        m_recordTable->edit();
}

void FormController::SalirComponente(const QString& name)
{
    if (m_recordTable->state() == TableState::Edit)
        m_recordTable->post();
    runHandler(name, QStringLiteral("OnExit"));
    // The exit routine is named OnExit plus the control, unlike Cambio and Click.
    EjecutarEvento(name, QStringLiteral("OnExit"));
    if (m_recordTable->state() == TableState::Browse && m_recordTable->currentRow() >= 0)
        m_recordTable->edit();
}

void FormController::ComponentEntered()
{
    // Entering a component fires the query callback with an empty text, when one is set.
    if (FCAllBackConsulta)
        FCAllBackConsulta(QString());
}

// --- script properties -------------------------------------------------------------------

QString FormController::layoutNode(const QString& component) const
{
    // Any other name is a layout node only when the layout holds it and no control has it, so a
    // control wins over a layout item of the same name; empty means not a node.
    if (component == rootName())
        return m_layout->root();
    return m_layout->contains(component) && !control(component) ? component : QString();
}

script::Value FormController::readProperty(const QString& componentArg, const QString& property)
{
    const QString node = layoutNode(componentArg);
    const QString& component = componentArg;
    // Layout nodes answer Visible with their visibility and every other property with their
    // caption.
    if (!node.isEmpty()) {
        const LayoutNode& n = m_layout->node(node);
        if (property == QLatin1String("Visible"))
            return script::Value(n.visible);
        return script::Value(n.caption);
    }
    const FormControl* c = control(component);
    // Event properties come only from saved script assignments, never from the window.
    if (property.startsWith(QLatin1String("On")))
        return m_properties.value(component).value(property);
    // The window's value wins when it has the property; bools and integers keep their type,
    // everything else becomes a string.
    if (m_context.view) {
        const QVariant v = m_context.view->componentProperty(component, property);
        if (v.isValid()) {
            if (v.typeId() == QMetaType::Bool)
                return script::Value(v.toBool());
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                return script::Value(v.toLongLong());
            return script::Value(v.toString());
        }
    }
    // Without a window value, Text and Checked of a field control come from its record field,
    // except a reference control, whose Text is its description.
    if (c && c->isField() && (property == QLatin1String("Text") || property == QLatin1String("Checked"))) {
        if (c->kind == FormControlKind::Reference)
            return script::Value(c->description);
        MemField campo = m_recordTable->fieldByName(c->campo);
        return property == QLatin1String("Checked") ? script::Value(campo.asBoolean())
                                                    : script::Value(campo.asString());
    }
    // Then a value the script wrote earlier; last, fixed defaults: Enabled true unless read-only,
    // Visible true, Caption and Hint from the control, Color 0 without a control, anything else an
    // empty string.
    const QHash<QString, script::Value> savedValues = m_properties.value(component);
    if (const auto saved = savedValues.find(property); saved != savedValues.end())
        return *saved;
    if (property == QLatin1String("Enabled"))
        return script::Value(!(c && c->readOnly));
    if (property == QLatin1String("Visible"))
        return script::Value(true);
    if (property == QLatin1String("ReadOnly"))
        return script::Value(c && c->readOnly);
    if (property == QLatin1String("Caption"))
        return script::Value(c ? c->title : QString());
    if (property == QLatin1String("Hint"))
        return script::Value(c ? c->hint : QString());
    if (property == QLatin1String("Color"))
        return script::Value(c ? c->color : qint64(0));
    return script::Value(QString());
}

void FormController::writeProperty(
    const QString& component, const QString& property, const script::Value& value)
{
    // Layout nodes take Visible as visibility and any other property as the caption; nothing is
    // saved for them.
    if (const QString node = layoutNode(component); !node.isEmpty()) {
        if (property == QLatin1String("Visible"))
            m_layout->setVisible(node, value.toBool());
        else
            m_layout->setCaption(node, value.toString());
        return;
    }
    const FormControl* c = control(component);
    // Every write to a control name is saved, even with no such control, so a later read returns
    // it; event properties stop here and are run later by runHandler.
    m_properties[component].insert(property, value);
    if (property.startsWith(QLatin1String("On")))
        return;
    // Reference controls are left out, since their text is a description rather than the field's
    // value.
    if (c && c->isField() && c->kind != FormControlKind::Reference
        && (property == QLatin1String("Text") || property == QLatin1String("Checked"))) {
        // As a bound control does, a write puts the record into edit state.
        if (m_recordTable->state() == TableState::Browse)
            m_recordTable->edit();
        MemField campo = m_recordTable->fieldByName(c->campo);
        if (property == QLatin1String("Checked"))
            campo.setAsBoolean(value.toBool());
        else
            campo.setAsString(value.toString());
    }
    // Script value to QVariant: string first, then int, then other numbers as double, and anything
    // else as a bool.
    if (m_context.view) {
        QVariant v;
        if (value.isString())
            v = value.toString();
        else if (value.isInt())
            v = value.toInt();
        else if (value.isNumber())
            v = value.toDouble();
        else
            v = value.toBool();
        m_context.view->setComponentProperty(component, property, v);
    }
}

void FormController::registrarControl(const FormControl& control)
{
    script::ScriptEngine& engine = FScript->Scripter();
    // A control may be registered under its name, and its layout item as Item plus the name, so
    // Nombre gives ItemNombre; the item is registered only in layout mode.
    if (control.registered)
        engine.registerObject(
            control.name, FormScriptObjects::create(m_controlClass.get(), this, control.name));
    if (control.registeredItem && m_context.FModoLayout) {
        const QString item = QStringLiteral("Item") + control.name;
        engine.registerObject(item, FormScriptObjects::create(m_itemClass.get(), this, item));
    }
}

} // namespace corvel
