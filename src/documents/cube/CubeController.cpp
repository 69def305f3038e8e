/*
 * Runs one cube. setActualId reads the cube's definition from data source 1 (cubo, then its
 * conjunto_dato, then its origen_dato). It puts the stored layout on the view, optionally runs the
 * statement at once, and applies the user's saved layout. Until a cube row has been found,
 * m_loaded is false and running, reading or saving layouts do nothing. Response times reach the
 * main window through FCAllBack as an ActualizarBarra message.
 */
#include "documents/cube/CubeController.h"

#include "documents/cube/CubeLayoutXml.h"
#include "documents/cube/CubeView.h"
#include "documents/definitions/CubeDefinitionReader.h"
#include "documents/definitions/CubeStatement.h"
#include "platform/core/ErrorText.h"
#include "platform/export/PivotExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "platform/pivot/PivotEngine.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/Stopwatch.h"
#include "runtime/TextRoutines.h"
#include "runtime/TvxQuery.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

namespace corvel {

namespace {

// Milliseconds since the first call. Only differences between two readings are used, so the
// starting point does not matter.
qint64 realClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

CubeController::CubeController(Services services)
    : m_s(std::move(services))
    , FQuery(std::make_unique<TvxQuery>())
{
}

CubeController::~CubeController() = default;

// The clock given in Services takes precedence over the real one.
qint64 CubeController::now() const
{
    return m_s.clock ? m_s.clock() : realClock();
}

void CubeController::log(const QString& line) const
{
    if (m_s.log)
        m_s.log(line);
    else
        EscribirLog(line);
}

// m_lastRunMs set to -1 marks that no run has happened yet. If Actualizar runs during the load,
// the time reported is that run's; otherwise it is the whole load, from the first read to the
// layout applied.
void CubeController::setActualId(qint64 id)
{
    const qint64 started = now();
    m_lastRunMs = -1;
    FActualId = id;
    readDefinition(id);
    if (!m_loaded)
        return;
    if (CubeStatement::showsDatePanel(PControl.NombreEspacioTrabajo, id)) {
        const QDateTime today = QDateTime::currentDateTime();
        // The date panel starts on the current month, from its first day to its last.
        m_s.view.showDatePanel(PrimerDiaDelMes(today).date(), UltimoDiaDelMes(today).date());
    }
    FQuery->Close();
    FQuery->setParametrosConexion(FParametrosConexion);
    if (m_loadImmediately)
        Actualizar();
    LeerConfiguracionDeUsuario();
    InformarTiempoRespuesta(m_lastRunMs >= 0 ? m_lastRunMs : now() - started);
}

void CubeController::readDefinition(qint64 id)
{
    // Everything is reset first, so if the cube row is missing the controller stays unloaded, with
    // no name, statement or connection.
    m_loaded = false;
    FNombre.clear();
    FSentenciaSQL.clear();
    FParametrosConexion.clear();
    m_loadImmediately = false;
    QString data;
    qint64 dataSetId = 0;
    {
        TvxQuery q;
        q.EstablecerConexion(1);
        q.setTableName(QStringLiteral("cubo"));
        q.AddFilter(QStringLiteral("Id"), id);
        q.Open();
        if (q.Eof())
            return;
        FNombre = q.FieldByName(QStringLiteral("Nombre")).asString();
        data = q.FieldByName(QStringLiteral("Datos")).asString();
        dataSetId = q.FieldByName(QStringLiteral("Id_conjunto_dato")).asInteger();
        m_loadImmediately = q.FieldByName(QStringLiteral("Cargar_inmediatamente")).asInteger() != 0;
        FCodigoScript = q.FieldByName(QStringLiteral("Codigo_script")).asString();
    }
    // The cube counts as loaded once its own row exists, even if no data set or data source row is
    // found later; the statement or connection parameters then stay empty.
    m_loaded = true;
    qint64 sourceId = 0;
    {
        TvxQuery q;
        q.EstablecerConexion(1);
        q.setTableName(QStringLiteral("conjunto_dato"));
        q.AddField(QStringLiteral("Sentencias"));
        q.AddField(QStringLiteral("Id_origen_dato"));
        q.AddFilter(QStringLiteral("Id"), dataSetId);
        q.Open();
        if (!q.Eof()) {
            FSentenciaSQL = q.FieldByName(QStringLiteral("Sentencias")).asString();
            sourceId = q.FieldByName(QStringLiteral("Id_origen_dato")).asInteger();
        }
    }
    {
        // The stored row of the data source, read through data source 1.
        TvxQuery q;
        q.EstablecerConexion(1);
        q.setTableName(QStringLiteral("origen_dato"));
        q.AddField(QStringLiteral("Parametros"));
        q.AddFilter(QStringLiteral("Id"), sourceId);
        q.Open();
        if (!q.Eof())
            FParametrosConexion = q.FieldByName(QStringLiteral("Parametros")).asString();
    }
    // The layout is applied only after all three tables are read, so messages about skipped parts
    // carry the current FActualId.
    setDatos(data);
}

void CubeController::setDatos(const QString& text)
{
    // A definition that cannot be read clears the view's layout and shows the error. It does not
    // throw, so setActualId still goes on.
    CubeDefinition definition;
    try {
        definition = CubeDefinitionReader::read(text);
    } catch (const std::exception& e) {
        log(exceptionText(e));
        m_s.view.setPivotLayout({});
        m_s.view.showMessage(exceptionText(e));
        return;
    }
    for (const QString& skipped : definition.skipped)
        log(QStringLiteral("Cubo %1: %2").arg(FActualId).arg(skipped));
    m_s.view.setPivotLayout(definition.layout);
}

void CubeController::Actualizar()
{
    const qint64 started = now();
    EjecutarCubo();
    m_lastRunMs = now() - started;
    InformarTiempoRespuesta(m_lastRunMs);
}

void CubeController::EjecutarCubo()
{
    if (!m_loaded)
        return;
    QDate from;
    QDate to;
    if (CubeStatement::showsDatePanel(PControl.NombreEspacioTrabajo, FActualId)) {
        // The dates are read back from the panel and shown again, so the statement and the panel
        // agree.
        std::tie(from, to) = m_s.view.panelDates();
        m_s.view.showDatePanel(from, to);
    }
    const auto rules = CubeStatement::customerRules(
        PControl.NombreEspacioTrabajo, FActualId, PControl.JerarquiaPersona, from, to);
    // The view lets go of the old rows before the query is closed and reopened.
    m_s.view.detach();
    FQuery->Close();
    FQuery->setParametrosConexion(FParametrosConexion);
    // Zero is passed as the command timeout.
    FQuery->setCommandTimeOut(0);
    FQuery->setSQL(CubeStatement::prepare(FSentenciaSQL, rules, FQuery->PrefijoTablas()));
    FQuery->Open();
    // The rows are shown with a collapsed copy of the current layout.
    PivotLayout layout = m_s.view.pivotLayout();
    layout.collapseAll();
    m_s.view.display(FQuery->DataSet(), layout);
}

const MemTable* CubeController::rows() const
{
    return FQuery->DataSet();
}

void CubeController::Pivotear()
{
    PivotLayout layout = m_s.view.pivotLayout();
    layout.swapRowsAndColumns();
    m_s.view.setPivotLayout(layout);
}

void CubeController::exportTo(const QString& path)
{
    PivotLayout layout = m_s.view.pivotLayout();
    // The export uses an expanded copy of the layout, so every level reaches the sheet whatever is
    // collapsed on screen.
    layout.expandAll();
    PivotEngine engine;
    engine.setTable(rows(), layout);
    XlsxWriter::write(PivotExportSheet(engine), path);
}

// The target comes from the NombreArchivo parameter; with no parameters or an empty name nothing
// happens. An existing file there is removed without asking.
void CubeController::ExportarArchivo()
{
    const QString path
        = PControl.Parametros ? PControl.Parametros->Value(QStringLiteral("NombreArchivo")) : QString();
    if (path.isEmpty())
        return;
    if (QFile::exists(path))
        QFile::remove(path);
    exportTo(path);
}

UserLayoutStore::Clave CubeController::key() const
{
    // Object type 1 is the Cube code; the component name "Cubo" keeps this layout apart from other
    // layouts of the same object.
    return { PControl.IdUsuario, 1, FActualId, QStringLiteral("Cubo") };
}

void CubeController::LeerConfiguracionDeUsuario()
{
    if (!m_loaded)
        return;
    try {
        const std::optional<QString> text = m_s.layouts.read(key());
        // A missing or blank saved layout leaves the definition's layout in place.
        if (!text || text->trimmed().isEmpty())
            return;
        PivotLayout layout = m_s.view.pivotLayout();
        // Besides the pivot layout, the saved text may set the chart's diagram and whether the
        // chart is visible. Each is applied only when present.
        const CubeLayoutXml::ChartRead chart = CubeLayoutXml::AplicarConfiguracionUsuario(*text, layout);
        m_s.view.setPivotLayout(layout);
        if (chart.diagram)
            m_s.view.setDiagram(*chart.diagram);
        if (chart.visible)
            m_s.view.setGraficoVisible(*chart.visible);
    } catch (const std::exception& e) {
        log(exceptionText(e));
        m_s.view.showMessage(exceptionText(e));
    }
}

void CubeController::GrabarConfiguracionDeUsuario()
{
    if (!m_loaded)
        return;
    try {
        const QString text
            = CubeLayoutXml::ObtenerConfiguracionUsuario(m_s.view.pivotLayout(), m_s.view.chartSettings());
        m_s.layouts.save(key(), text);
    } catch (const std::exception& e) {
        log(exceptionText(e));
        m_s.view.showMessage(exceptionText(e));
    }
}

// Closing saves the user's layout; an unloaded cube saves nothing.
void CubeController::closeDocument()
{
    GrabarConfiguracionDeUsuario();
}

QString CubeController::responseTimeMessage(qint64 milliseconds)
{
    return QStringLiteral("accion=ActualizarBarra;Mensaje=Tiempo de Respuesta: %1")
        .arg(Stopwatch::format(milliseconds));
}

void CubeController::InformarTiempoRespuesta(qint64 milliseconds)
{
    // With no callback set, the time is not reported anywhere.
    if (FCAllBack)
        FCAllBack(responseTimeMessage(milliseconds));
}

QString CubeController::Funcionalidades()
{
    // The functionalities a cube offers for permissions: 1 Visualizar, 2 Actualizar, 3 Exportar, 4
    // Configurar.
    return QStringLiteral(
        "Codigo1=1;Nombre1=Visualizar;Codigo2=2;Nombre2=Actualizar;Codigo3=3;Nombre3=Exportar;"
        "Codigo4=4;Nombre4=Configurar;Items=4;");
}

} // namespace corvel
