#include "documents/form/FormController.h"

#include "documents/common/CaptionTranslator.h"
#include "documents/customer/CustomerButtons.h"
#include "documents/customer/TFrmBotSII.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/FormScriptDialogs.h"
#include "documents/form/FormVariables.h"
#include "documents/form/FormView.h"
#include "documents/form/RecordCopy.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "platform/script/editor/ScriptOutline.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TOParser.h"
#include "runtime/TableText.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"

#include <QBuffer>

namespace corvel {

namespace {

bool espacioQuenda()
{
    return PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE");
}

// Fields an insert or update never takes from the record.
bool columnaExcluida(const QString& nombre)
{
    static const QSet<QString> excluidas { QStringLiteral("Id"), QStringLiteral("RecId"),
        QStringLiteral("vx_Estado"), QStringLiteral("vx_Usuario_creacion"),
        QStringLiteral("vx_Fecha_creacion"), QStringLiteral("vx_Usuario_modificacion"),
        QStringLiteral("vx_Fecha_modificacion"), QStringLiteral("Rn_Create_User"),
        QStringLiteral("Rn_Create_Date"), QStringLiteral("Rn_Edit_User"), QStringLiteral("Rn_Edit_Date") };
    return excluidas.contains(nombre);
}

} // namespace

FormController::FormController()
    : FQuery(std::make_unique<TvxQuery>())
    , FScript(std::make_unique<TFrmEjecutarScript>())
    , m_claseControl(FormScriptObjects::claseControl())
    , m_claseItem(FormScriptObjects::claseItem())
    , m_registro(std::make_shared<MemTable>())
    , m_distribucion(std::make_unique<LayoutEngine>(QStringLiteral("dxLayoutControl1Group_Root1")))
{
    registrarScript();
    if (PControl.TamanoLetra > 0)
        FTamano = PControl.TamanoLetra;
    m_dialogos = std::make_unique<FormScriptDialogs>([this](const QString& texto) { mostrarMensaje(texto); });
    FScript->setDialogs(m_dialogos.get());
    FQuery->setParametrosConexion(TvxQuery::ObtenerParametrosConexion(1));
}

FormController::~FormController()
{
    // A publication of this record must not outlive it.
    if (PControl.ConjuntoDeDatosAnterior.lock() == m_registro)
        PControl.ConjuntoDeDatosAnterior.reset();
}

void FormController::setVentanaDialogos(QWidget* ventana)
{
    m_dialogos->setVentana(ventana);
}

void FormController::log(const QString& linea) const
{
    if (m_log)
        m_log(linea);
    else
        EscribirLog(linea);
}

void FormController::registrarScript()
{
    script::ScriptEngine& engine = FScript->Scripter();
    engine.registerClass(m_claseControl);
    engine.registerClass(m_claseItem);
    FScript->RegistrarConjuntoDeDatos(m_registro.get(), QStringLiteral("ConjuntoDeDatos"));
    engine.registerObject(nombreRaiz(), FormScriptObjects::crear(m_claseItem.get(), this, nombreRaiz()));
    engine.bindVariable(QStringLiteral("vxCancelarGrabacion"), &FScriptCancelarGrabacion);
    engine.bindVariable(QStringLiteral("vxIdUsuario"), &m_idUsuario);
    engine.bindVariable(QStringLiteral("vxGrabarConServicioPivotal"), &FGrabarConServicioPivotal);
    engine.registerFunction(
        QStringLiteral("vxAgregarCampoObligatorio"), 1, true, [this](script::CallArgs& a) {
            // Kept for the viewer's life, whichever event declared it, as often as declared.
            FListaCamposObligatorios << a.string(0);
            return script::Value();
        });
    engine.registerFunction(QStringLiteral("vxEsRUT"), 1, true,
        [](script::CallArgs& a) { return script::Value(ValidarRUT(a.string(0).trimmed())); });
    engine.registerFunction(QStringLiteral("vxCambiarTitulo"), 1, true, [this](script::CallArgs& a) {
        if (m_vista)
            m_vista->setTitulo(a.string(0));
        return script::Value();
    });
    engine.registerFunction(QStringLiteral("vxBotSII"), 1, false, [this](script::CallArgs&) {
        vxBotSII();
        return script::Value();
    });
    engine.bindVariable(QStringLiteral("vxBotSIIRazonSocial"), &FvxBotSIIRazonSocial);
    engine.bindVariable(QStringLiteral("vxBotSIIEmpresaActiva"), &FvxBotSIIEmpresaActiva);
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

void FormController::setTabla(const QString& tabla)
{
    FTabla = tabla;
    if (tabla != QLatin1String("formulario"))
        FNombreCampo = QStringLiteral("Formulario");
}

QString FormController::Funcionalidades()
{
    return QStringLiteral("Codigo1=1;Nombre1=Visualizar;") + QStringLiteral("Codigo2=2;Nombre2=Grabar;")
        + QStringLiteral("Items=2;");
}

void FormController::Imprimir()
{
    if (m_vista)
        m_vista->mostrarMensaje(QStringLiteral("Imprimir"));
}

const FormControl* FormController::control(const QString& nombre) const
{
    for (const FormControl& c : m_controles) {
        if (c.nombre == nombre)
            return &c;
    }
    return nullptr;
}

TvxQuery* FormController::consulta(int slot) const
{
    return slot >= 0 && slot < int(FListaConsultas.size()) ? FListaConsultas[size_t(slot)].Query.get()
                                                           : nullptr;
}

// --- loading -----------------------------------------------------------------------------

void FormController::setActualId(qint64 id)
{
    log(QStringLiteral("*** Formulario: %1").arg(FNombreFormulario));
    FGrabarConServicioPivotal = false;
    FActualId = id;
    QString distribucion;
    if (id == 0) {
        CargarDiseno(QString());
    } else {
        leerDefinicion(id, distribucion);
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
            if (FTipoDeRegistro == 1)
                EjecutarEvento(QStringLiteral("Registro"), QStringLiteral("Crear"));
            else if (FTipoDeRegistro == 2)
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
    aplicarSeparacion();
    habilitarGrabar();
}

void FormController::leerDefinicion(qint64 id, QString& distribucion)
{
    FQuery->Close();
    FQuery->EstablecerConexion(1);
    FQuery->setTableName(FTabla);
    FQuery->AddFilter(QStringLiteral("Id"), id);
    FQuery->Open();
    if (FQuery->Eof()) {
        FCodigoScript.clear();
        return;
    }
    const auto texto = [&](const char* campo) {
        const QString nombre = QString::fromLatin1(campo);
        const MemTable* filas = FQuery->DataSet();
        return filas && filas->hasField(nombre) ? FQuery->FieldByName(nombre).asString() : QString();
    };
    FCodigoScript = texto("Codigo_script");
    FScript->setCodigo(FCodigoScript);
    if (FTabla == QLatin1String("formulario")) {
        m_panelVisible = true;
        distribucion = texto("Datos_layout");
        FNombreFormulario = texto("Nombre");
        FIdTabla = texto("Id_tabla").toLongLong();
        leerTabla(FIdTabla);
        return;
    }
    distribucion = texto(FNombreCampo.isEmpty() ? "Formulario" : FNombreCampo.toLatin1().constData());
    FConexionRegistros = 1;
    const QString parametros = texto("Parametros");
    if (TableDefinitionReader::isXmlDocument(parametros)) {
        m_datosTabla = parametros;
        m_definicion = TableDefinitionReader::read(parametros);
        CrearCamposDesdeDefinicion();
    } else if (!parametros.isEmpty()) {
        m_registro->close();
        m_registro->removeFields();
        CargarTablaDesdeTexto(parametros, *m_registro);
    }
}

void FormController::leerTabla(qint64 idTabla)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("tabla"));
    q.AddFilter(QStringLiteral("Id"), idTabla);
    q.Open();
    if (q.Eof())
        return;
    FTablaRegistros = q.FieldByName(QStringLiteral("Nombre")).asString();
    FConexionRegistros = int(q.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
    m_datosTabla = q.FieldByName(QStringLiteral("Datos")).asString();
    m_definicion = TableDefinitionReader::read(m_datosTabla);
    CrearCamposDesdeDefinicion();
}

void FormController::CrearCamposDesdeDefinicion()
{
    m_registro->close();
    m_registro->removeFields();
    m_definicion.agregarCamposA(*m_registro);
}

void FormController::CrearRegistroEnMemoria()
{
    FIdRegistro = TOParser(PControl.Variables).Value(QStringLiteral("IdRegistro")).toLongLong();
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(FIdRegistro);
    m_noCargados.clear();
    m_registro->open();
    m_registro->append();
    if (!FTablaRegistros.isEmpty() && FConexionRegistros != 0) {
        FCampoClave = m_definicion.campoClave();
        if (FIdRegistro != 0) {
            TvxQuery q;
            q.EstablecerConexion(FConexionRegistros);
            q.setSQL(QStringLiteral("select * from %1%2 where %3=%4")
                         .arg(q.PrefijoTablas(), FTablaRegistros, FCampoClave)
                         .arg(FIdRegistro));
            if (espacioQuenda() && FCampoClave == QLatin1String("Marketing_Campaign_Id"))
                PControl.IdCampanaMarketing = int(FIdRegistro);
            q.Open();
            if (!q.Eof() && q.DataSet()) {
                RecordCopy::CopiarRegistro(*q.DataSet(), *m_registro, m_noCargados);
                FTipoDeRegistro = 2;
            } else {
                // A record that is not there opens as a new one, never as one a save updates.
                const qint64 perdido = FIdRegistro;
                FIdRegistro = 0;
                FTipoDeRegistro = 1;
                PControl.Variables = QStringLiteral("IdRegistro=0");
                if (m_vista)
                    m_vista->mostrarMensaje(
                        QStringLiteral("No existe el registro %1 de la tabla %2: se abre un registro nuevo")
                            .arg(perdido)
                            .arg(FTablaRegistros));
                log(QStringLiteral("Formulario: no existe el registro %1 de %2")
                        .arg(perdido)
                        .arg(FTablaRegistros));
            }
        } else {
            FTipoDeRegistro = 1;
        }
    }
    m_registro->post();
    m_registro->edit();
    if (FIdRegistro == 0)
        asignarDesdeAnterior();
    const int fila = m_registro->currentRow();
    for (int i = 1; i < m_registro->fieldCount(); ++i) {
        const FieldKind kind = m_registro->fieldDef(i).kind;
        if (fila >= 0 && m_registro->isNull(fila, i) && (kind == FieldKind::Text || kind == FieldKind::Memo))
            m_registro->setValue(fila, i, QString());
    }
}

void FormController::asignarDesdeAnterior()
{
    const std::shared_ptr<MemTable> anterior = PControl.ConjuntoDeDatosAnterior.lock();
    if (!anterior || anterior == m_registro || m_definicion.asignaciones.isEmpty())
        return;
    for (const FieldAssignment& a : m_definicion.asignacionesDesde(PControl.NombreDeTablaAnterior)) {
        if (!m_registro->hasField(a.campoDestino))
            continue;
        QString valor;
        if (espacioQuenda() && a.campoDestino == QLatin1String("Marketing_Campaign_Id"))
            valor = QString::number(PControl.IdCampanaMarketing);
        else if (anterior->hasField(a.campoOrigen))
            valor = anterior->fieldByName(a.campoOrigen).asString();
        else
            continue;
        m_registro->fieldByName(a.campoDestino).setAsString(valor);
    }
}

void FormController::TraducirTitulos()
{
    if (!m_traductor)
        return;
    m_traductor->comenzar();
    const auto traducir = [&](const QString& nombre) {
        const QString componente = nombre == m_distribucion->root() ? nombreRaiz() : nombre;
        const QString texto = m_traductor->texto(
            QStringLiteral("FormularioMN%1%2.%3").arg(FTabla).arg(FActualId).arg(componente));
        if (!texto.isEmpty())
            m_distribucion->setCaption(nombre, texto);
    };
    for (const QString& grupo : m_distribucion->groups())
        traducir(grupo);
    for (const QString& item : m_distribucion->itemsInOrder())
        traducir(item);
}

void FormController::aplicarSeparacion()
{
    // The preference spaces the groups that keep the default; a layout saved afterwards still
    // says "default" for them.
    m_separacionPreferencia.clear();
    if (PControl.SeparacionCampos)
        return;
    for (const QString& grupo : m_distribucion->groups()) {
        if (m_distribucion->node(grupo).indent == -1) {
            m_distribucion->setIndent(grupo, 0);
            m_separacionPreferencia.insert(grupo);
        }
    }
}

bool FormController::permiso(int tipo, qint64 id, int funcionalidad) const
{
    const std::shared_ptr<MemTable> permisos = PControl.Permisos;
    if (!permisos || !permisos->isActive())
        return false;
    const int fila = permisos->currentRow();
    const bool hallado
        = permisos->locate({ QStringLiteral("Tipo_objeto"), QStringLiteral("Id_objeto"),
                               QStringLiteral("Codigo_funcionalidad"), QStringLiteral("Habilitado") },
            { tipo, id, funcionalidad, 1 });
    if (fila >= 0 && permisos->currentRow() != fila)
        permisos->setRecNo(fila + 1);
    return hallado;
}

void FormController::habilitarGrabar()
{
    try {
        m_grabarHabilitado = permiso(11, FActualId, 2);
    } catch (const CorvelError&) {
        m_grabarHabilitado = false;
    }
}

void FormController::setIdFormulario(qint64 id)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(FTabla);
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    if (!q.Eof()) {
        FNombreFormulario = q.FieldByName(QStringLiteral("Nombre")).asString();
        FIdTabla = q.FieldByName(QStringLiteral("Id_tabla")).asInteger();
    }
    TvxQuery t;
    t.EstablecerConexion(1);
    t.setTableName(QStringLiteral("tabla"));
    t.AddFilter(QStringLiteral("Id"), FIdTabla);
    t.Open();
    if (!t.Eof())
        FNombreFormulario = QStringLiteral("xx_%1").arg(t.FieldByName(QStringLiteral("Nombre")).asString());
}

// --- context -----------------------------------------------------------------------------

void FormController::ActualizarVariables()
{
    const bool editando
        = m_registro->state() == TableState::Edit || m_registro->state() == TableState::Insert;
    if (editando)
        m_registro->post();
    struct Reeditar {
        MemTable* registro;
        bool activo;
        ~Reeditar()
        {
            if (activo)
                registro->edit();
        }
    } reeditar { m_registro.get(), editando };
    if (!m_registro->isActive() || m_registro->currentRow() < 0) {
        PControl.Variables = QStringLiteral("IdRegistro=%1;").arg(FIdRegistro);
        return;
    }
    PControl.Variables = FormVariables::texto(*m_registro, FIdRegistro, FQuery->TipoBaseDatos());
}

void FormController::ActualizarConjuntoDeDatosGlobal()
{
    PControl.NombreDeTablaAnterior = FTablaRegistros;
    PControl.ConjuntoDeDatosAnterior = m_registro;
}

void FormController::AgregarValoresConsulta(TvxQuery& query) const
{
    const int fila = m_registro->currentRow();
    if (fila < 0)
        return;
    for (int i = 1; i < m_registro->fieldCount(); ++i) {
        const FieldDef& def = m_registro->fieldDef(i);
        if (columnaExcluida(def.name) || def.name == FCampoClave || m_noCargados.contains(def.name))
            continue;
        MemField campo = m_registro->field(i);
        switch (def.kind) {
        case FieldKind::Int32:
        case FieldKind::Int64:
            query.AddField(def.name, campo.asInteger());
            break;
        case FieldKind::Double:
            query.AddField(def.name, campo.asFloat());
            break;
        case FieldKind::Date:
            // in the date's own form: a date-time would rewrite what the save did not touch
            query.AddField(def.name, campo.asDateTime().date());
            break;
        case FieldKind::Time:
        case FieldKind::DateTime:
            query.AddField(def.name, campo.asDateTime());
            break;
        case FieldKind::Bool:
            query.AddField(def.name, campo.asBoolean() ? 1 : 0);
            break;
        case FieldKind::Text:
        case FieldKind::Memo:
            query.AddField(def.name, campo.asString());
            break;
        case FieldKind::Blob: {
            QBuffer contenido;
            contenido.setData(campo.asBytes());
            contenido.open(QIODevice::ReadOnly);
            query.AddField(def.name, &contenido);
            break;
        }
        }
    }
}

// --- script events -----------------------------------------------------------------------

bool FormController::ExisteMetodo(const QString& control, const QString& evento)
{
    if (FCodigoScript.isEmpty())
        return false;
    // Read from the declarations alone: the script names controls that are not built yet, so
    // it is compiled only when a routine runs.
    if (m_rutinasDe != FCodigoScript) {
        m_rutinasDe = FCodigoScript;
        m_rutinas.clear();
        for (const script::ScriptDeclaration& d : script::ScriptOutline::declarations(FCodigoScript)) {
            const bool rutina = d.kind == script::ScriptDeclaration::Kind::Procedure
                || d.kind == script::ScriptDeclaration::Kind::Function;
            if (rutina && !d.detail.contains(QLatin1Char('(')))
                m_rutinas.insert(d.name.toLower());
        }
    }
    return m_rutinas.contains((evento + control).toLower());
}

void FormController::EjecutarEvento(const QString& objeto, const QString& metodo)
{
    if (FDisenando || FCodigoScript.isEmpty())
        return;
    if (ExisteMetodo(objeto, metodo)) {
        m_idUsuario = PControl.IdUsuario;
        FScript->EjecutarRutina(metodo + objeto);
    }
}

void FormController::ejecutarManejador(const QString& nombre, const QString& propiedad)
{
    const script::Value manejador = m_propiedades.value(nombre).value(propiedad);
    if (script::ScriptEngine::isHandler(manejador))
        FScript->Scripter().runHandler(
            manejador, { script::Value(FormScriptObjects::crear(m_claseControl.get(), this, nombre)) });
}

void FormController::ClickComponente(const QString& nombre)
{
    // The click is taken only where the script has its routine; a handler the script assigned
    // to OnClick runs all the same.
    const FormControl* c = control(nombre);
    const bool conRutina = c && c->eventos.contains(QStringLiteral("Click"));
    if (conRutina && accionCliente(nombre))
        return;
    ejecutarManejador(nombre, QStringLiteral("OnClick"));
    if (conRutina)
        EjecutarEvento(nombre, QStringLiteral("Click"));
}

void FormController::CambioComponente(const QString& nombre)
{
    if (m_registro->state() == TableState::Edit)
        m_registro->post();
    ejecutarManejador(nombre, QStringLiteral("OnChange"));
    EjecutarEvento(nombre, QStringLiteral("Cambio"));
    if (m_registro->state() == TableState::Browse && m_registro->currentRow() >= 0)
        m_registro->edit();
}

void FormController::SalirComponente(const QString& nombre)
{
    if (m_registro->state() == TableState::Edit)
        m_registro->post();
    ejecutarManejador(nombre, QStringLiteral("OnExit"));
    EjecutarEvento(nombre, QStringLiteral("OnExit"));
    if (m_registro->state() == TableState::Browse && m_registro->currentRow() >= 0)
        m_registro->edit();
}

void FormController::EnterComponente()
{
    if (FCAllBackConsulta)
        FCAllBackConsulta(QString());
}

} // namespace corvel
