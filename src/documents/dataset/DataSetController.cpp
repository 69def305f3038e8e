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

bool espacioQuenda(std::initializer_list<const char*> nombres)
{
    const QString espacio = PControl.NombreEspacioTrabajo.toUpper();
    for (const char* nombre : nombres)
        if (espacio == QLatin1String(nombre))
            return true;
    return false;
}

} // namespace

DataSetController::DataSetController(Services servicios)
    : m_s(std::move(servicios))
    , FQuery(std::make_unique<TvxQuery>())
    , FScript(m_s.script ? std::move(m_s.script) : std::make_unique<ProgramScriptHost>())
{
    FScript->setConjuntoDeDatos(FQuery.get());
    FScript->registrarFuncion(QStringLiteral("vxBuscadorGeneral"), 2,
        [this](const QList<qint64>& a) { vxBuscadorGeneral(a.value(0), a.value(1)); });
}

DataSetController::~DataSetController() = default;

void DataSetController::setCallBackPrincipal(std::function<void(const QString&)> callback)
{
    FCallBackPrincipal = std::move(callback);
    FScript->setCallBack(FCallBackPrincipal);
}

void DataSetController::log(const QString& linea) const
{
    if (m_s.log)
        m_s.log(linea);
    else
        EscribirLog(linea);
}

void DataSetController::setActualId(qint64 id)
{
    FActualId = id;
    leerDefinicion(id);
    if (m_cargado && !FDefinicion.Parametros.isEmpty() && !FDefinicion.Formulario.isEmpty()
        && m_s.crearFormularioParametros) {
        log(QStringLiteral("Inicio: Crear Formulario"));
        log(QString(24, QLatin1Char('=')));
        FFormularioParametros = m_s.crearFormularioParametros(id);
        log(QStringLiteral("Fin: Crear Formulario"));
        log(QString(21, QLatin1Char('=')));
    }
    if (m_cargado && FDefinicion.CargarInmediatamente)
        EjecutarConjuntoDeDatos();
    TraducirTitulos();
}

void DataSetController::leerDefinicion(qint64 id)
{
    m_cargado = false;
    FDefinicion = {};
    FQuery->Close();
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
    auto texto
        = [&](const char* campo) { return FQuery->FieldByName(QString::fromLatin1(campo)).asString(); };
    auto entero
        = [&](const char* campo) { return FQuery->FieldByName(QString::fromLatin1(campo)).asInteger(); };
    FDefinicion.ListaFormularios = texto("Lista_formularios");
    FDefinicion.Nombre = texto("Nombre");
    FDefinicion.Sentencias = texto("Sentencias");
    FDefinicion.IdOrigenDato = int(entero("Id_origen_dato"));
    FDefinicion.IdTabla = int(entero("Id_tabla"));
    FDefinicion.Parametros = texto("Parametros");
    FDefinicion.Formulario = texto("Formulario");
    FDefinicion.CodigoScript = texto("Codigo_script");
    FDefinicion.CargarInmediatamente = entero("Cargar_inmediatamente") != 0;
    m_cargado = true;

    if (espacioQuenda({ "QUENDA-CHILE", "QUENDA_CHILE_DEV" }) && id == 52
        && PControl.NombreDeTablaAnterior == QLatin1String("Support_Incident")) {
        if (const auto anterior = PControl.ConjuntoDeDatosAnterior.lock()) {
            const qint64 compania = anterior->fieldByName(QStringLiteral("Company_Id")).asInteger();
            if (compania != 0)
                FDefinicion.Sentencias += QStringLiteral(" and t1.Company_Id=%1").arg(compania);
        }
    }
    if (!FDefinicion.CodigoScript.isEmpty())
        FScript->setCodigo(FDefinicion.CodigoScript);

    FQuery->EstablecerConexion(FDefinicion.IdOrigenDato);
    FQuery->Close();
}

void DataSetController::Actualizar()
{
    EjecutarConjuntoDeDatos();
    TraducirTitulos();
}

void DataSetController::EjecutarConjuntoDeDatos()
{
    if (!m_cargado)
        return;
    log(QStringLiteral("*** Conjunto de Datos: %1").arg(FDefinicion.Nombre));
    if (FFormularioParametros)
        FFormularioParametros->ActualizarVariables();
    if (variablesPanelCliente && CustomerFilterPanel::para(FActualId).visible)
        PControl.Variables = setVariables(PControl.Variables, variablesPanelCliente());
    if (m_ejecutado)
        GrabarConfiguracionGrilla();
    m_s.vista.desconectar();

    FQuery->Close();
    FQuery->setSQL(
        prepareStatement(FDefinicion.Sentencias, FQuery->PrefijoTablas(), FQuery->TipoBaseDatos()));
    FQuery->Open();
    m_ejecutado = true;

    GridState estado;
    if (const MemTable* filas = FQuery->DataSet())
        estado.columns = CrearColumnas(*filas);
    // Captions are translated before the layout is applied, since totals find their column
    // by the caption they were saved with.
    traducir(estado);
    bool vacio = false;
    try {
        LeerConfiguracionGrilla(estado, vacio);
    } catch (...) {
        // The rows show unarranged; the failure goes on to the error box.
        m_s.vista.mostrar(FQuery->DataSet(), estado);
        throw;
    }
    m_s.vista.mostrar(FQuery->DataSet(), estado);
    if (vacio)
        m_s.vista.ajustarColumnas();
    if (FCallBackPrincipal)
        FCallBackPrincipal(QString());
}

QString DataSetController::claveTitulo(qint64 idConjunto, const QString& columna)
{
    return QStringLiteral("ConjuntoDeDatoMN%1.%2").arg(idConjunto).arg(columna);
}

void DataSetController::traducir(GridState& estado)
{
    if (!m_s.traductor || estado.columns.isEmpty())
        return;
    m_s.traductor->comenzar();
    for (GridColumn& columna : estado.columns) {
        const QString texto = m_s.traductor->texto(claveTitulo(FActualId, columna.name));
        if (!texto.isEmpty())
            columna.caption = texto;
    }
}

void DataSetController::TraducirTitulos()
{
    GridState estado = m_s.vista.estadoGrilla();
    if (estado.columns.isEmpty())
        return;
    traducir(estado);
    m_s.vista.setEstadoGrilla(estado);
}

UserLayoutStore::Clave DataSetController::clave() const
{
    return { PControl.IdUsuario, 6, FActualId, QStringLiteral("Grilla") };
}

void DataSetController::GrabarConfiguracionGrilla()
{
    if (!m_ejecutado)
        return;
    log(QString(24, QLatin1Char('=')));
    log(QStringLiteral("GRABANDO CONFIGURACION DE USUARIO"));
    log(QStringLiteral("Cargando XML"));
    const QString texto = StoredGridLayout::escribir(m_s.vista.estadoGrilla());
    log(QStringLiteral("Grabando en la tabla"));
    log(QString(24, QLatin1Char('=')));
    log(texto);
    log(QString(24, QLatin1Char('=')));
    try {
        m_s.configuracion.grabar(clave(), texto);
    } catch (const std::exception& e) {
        m_s.vista.mostrarMensaje(errorText(e));
    }
    log(QStringLiteral("Destruyendo objetos"));
}

void DataSetController::LeerConfiguracionGrilla(GridState& estado, bool& vacio)
{
    log(QString(32, QLatin1Char('=')));
    log(QStringLiteral("LEYENDO CONFIGURACION DE USUARIO"));
    const QString texto = m_s.configuracion.leer(clave()).value_or(QString());
    if (texto.trimmed().isEmpty()) {
        vacio = true;
        log(QStringLiteral("Datos vacios"));
        return;
    }
    log(QString(23, QLatin1Char('=')));
    log(texto);
    log(QString(23, QLatin1Char('=')));
    log(QStringLiteral("configurando grilla"));
    try {
        StoredGridLayout::aplicar(estado, texto);
    } catch (const std::exception& e) {
        m_s.vista.mostrarMensaje(errorText(e));
    }
    log(QStringLiteral("destruyendo objetos"));
}

void DataSetController::cerrar()
{
    GrabarConfiguracionGrilla();
}

void DataSetController::vxBuscadorGeneral(qint64 idFormulario, qint64 idRegistro)
{
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(idRegistro);
    if (FCallBackPrincipal)
        FCallBackPrincipal(
            QStringLiteral("Accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=%3;PaginaOrigen=%4")
                .arg(QStringLiteral("formulario"))
                .arg(idFormulario)
                .arg(0)
                .arg(m_etiquetaPagina));
}

qint64 DataSetController::IdActual()
{
    MemTable* filas = FQuery->DataSet();
    if (!filas || !filas->isActive())
        return 0;
    const int campo = filas->fieldIndex(QStringLiteral("Id"));
    if (campo < 0)
        throw CorvelError(QStringLiteral("El conjunto de datos no tiene una columna Id"));
    const int fila = m_s.vista.filaActual();
    if (fila < 0 || fila >= filas->rowCount())
        return 0;
    moverCursor(fila);
    return filas->isNull(fila, campo) ? 0 : filas->int64At(fila, campo);
}

void DataSetController::moverCursor(int fila)
{
    MemTable* filas = FQuery->DataSet();
    if (!filas || !filas->isActive() || fila < 0 || fila >= filas->rowCount())
        return;
    if (filas->currentRow() == fila)
        return;
    for (filas->first(); !filas->eof(); filas->next())
        if (filas->currentRow() == fila)
            return;
}

void DataSetController::Modificar()
{
    if (FScript->existeMetodo(QStringLiteral("ConjuntoDeDatos"), QStringLiteral("Click"))) {
        FScript->ejecutar(QStringLiteral("ClickConjuntoDeDatos"));
        return;
    }
    const qint64 id = IdActual();
    if (id == 0)
        return;
    if (SeleccionandoRegistro) {
        if (aceptarSeleccion)
            aceptarSeleccion();
        return;
    }
    MostrarFormulario(id);
}

void DataSetController::Agregar()
{
    MostrarFormulario(0);
}

void DataSetController::MostrarFormulario(qint64 idRegistro)
{
    if (FDefinicion.IdTabla == 0)
        return;
    GrabarConfiguracionGrilla();
    const QList<FormPickerList::Formulario> formularios
        = FormPickerList::leer(FDefinicion.ListaFormularios, FDefinicion.IdTabla);
    qint64 idFormulario = 0;
    if (formularios.size() == 1)
        idFormulario = formularios.first().id;
    else if (elegirFormulario)
        idFormulario = elegirFormulario(FDefinicion.ListaFormularios, FDefinicion.IdTabla);
    if (idFormulario != 0)
        vxBuscadorGeneral(idFormulario, idRegistro);
}

void DataSetController::Eliminar()
{
    if (FDefinicion.IdTabla == 0)
        return;
    try {
        if (mensajes && mensajes->askYesNo(QStringLiteral("¿Desea realmente eliminar este registro?")))
            eliminarActual();
    } catch (...) {
        // The data set runs again whatever the delete did; its own failure goes on.
        try {
            Actualizar();
        } catch (...) {
        }
        throw;
    }
    Actualizar();
}

void DataSetController::eliminarActual()
{
    TvxQuery tabla;
    tabla.EstablecerConexion(1);
    tabla.Close();
    tabla.setTableName(QStringLiteral("tabla"));
    tabla.AddField(QStringLiteral("Nombre"));
    tabla.AddField(QStringLiteral("Id_origen_dato"));
    tabla.AddFilter(QStringLiteral("Id"), qint64(FDefinicion.IdTabla));
    tabla.Open();
    if (tabla.Eof())
        return;
    const QString nombre = tabla.FieldByName(QStringLiteral("Nombre")).asString();
    const int origen = int(tabla.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
    const qint64 id = IdActual();
    if (id == 0)
        return;
    TvxQuery borrar;
    borrar.EstablecerConexion(origen);
    borrar.Close();
    borrar.setTableName(nombre);
    borrar.AddFilter(QStringLiteral("Id"), id);
    borrar.Delete();
}

void DataSetController::design(const QString& command)
{
    const DataSetEditorRoute route = DataSetEditorRoute::of(command, FDefinicion.IdTabla);
    if (route.kind == DataSetEditorRoute::Kind::None)
        return;
    const qint64 id = IdActual();
    if (route.kind == DataSetEditorRoute::Kind::Message)
        send(route.message(id));
    else if (abrirEditor)
        abrirEditor(route, id);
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
    if (mensajes)
        mensajes->showMessage(text);
}

void DataSetController::EjecutarFuncionalidad(int codigo)
{
    show(QStringLiteral("Ejecutando funcionalidad %1").arg(codigo));
}

void DataSetController::EjecutarETL()
{
    show(QStringLiteral("Ejecutando ETL"));
}

bool DataSetController::navigatorButtonClicked(NavigatorButton button)
{
    if (button == NavigatorButton::Insert)
        show(QStringLiteral("Insertando"));
    else if (button == NavigatorButton::Append)
        show(QStringLiteral("Agregando"));
    return true;
}

void DataSetController::EjecutarSubrutinaScript(const QString& nombre)
{
    if (!FScript->codigo().isEmpty())
        FScript->ejecutar(nombre);
}

QString DataSetController::Funcionalidades()
{
    static const char* const nombres[] = { "Visualizar", "Actualizar", "Agregar", "Modificar", "Eliminar",
        "Exportar", "Totalizadores", "Grabar", "Historial", "Importar" };
    QString texto;
    for (int i = 0; i < 10; ++i)
        texto += QStringLiteral("Codigo%1=%1;Nombre%1=%2;").arg(i + 1).arg(QLatin1String(nombres[i]));
    return texto + QStringLiteral("Items=10;");
}

QList<DataSetController::Employee> DataSetController::activeEmployees()
{
    TvxQuery q;
    q.EstablecerConexion(2);
    q.Close();
    q.setTableName(QStringLiteral("usuario"));
    q.AddField(QStringLiteral("Id_empleado_pivotal"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddFilter(
        QStringLiteral("Jerarquia"), PControl.JerarquiaPersona + QLatin1Char('%'), QStringLiteral("like"));
    q.AddFilter(QStringLiteral("Activo"), 1);
    q.AddOrderBy(QStringLiteral("Nombre"));
    q.Open();
    QList<Employee> employees;
    for (q.First(); !q.Eof(); q.Next())
        employees.append({ q.FieldByName(QStringLiteral("Nombre")).asString(),
            q.FieldByName(QStringLiteral("Id_empleado_pivotal")).asInteger() });
    return employees;
}

} // namespace corvel
