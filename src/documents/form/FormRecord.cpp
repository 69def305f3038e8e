#include "documents/form/FormRecord.h"

#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/RecordCopy.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TableText.h"
#include "runtime/TvxQuery.h"

namespace corvel {

namespace {

bool espacioQuenda()
{
    return PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE");
}

} // namespace

FormRecord::FormRecord()
    : FQuery(std::make_unique<TvxQuery>())
    , m_registro(std::make_shared<MemTable>())
{
    FQuery->setParametrosConexion(TvxQuery::ObtenerParametrosConexion(1));
}

FormRecord::~FormRecord()
{
    // A publication of this record must not outlive it.
    if (PControl.ConjuntoDeDatosAnterior.lock() == m_registro)
        PControl.ConjuntoDeDatosAnterior.reset();
}

void FormRecord::setTable(const QString& tabla)
{
    FTabla = tabla;
    if (tabla != QLatin1String("formulario"))
        FNombreCampo = QStringLiteral("Formulario");
}

QString FormRecord::layoutColumn() const
{
    if (FTabla == QLatin1String("formulario"))
        return QStringLiteral("Datos_layout");
    return FNombreCampo.isEmpty() ? QStringLiteral("Formulario") : FNombreCampo;
}

QString FormRecord::engine() const
{
    return FQuery->TipoBaseDatos();
}

void FormRecord::setInsertedId(qint64 id)
{
    FIdRegistro = id;
    m_registro->edit();
    if (!FCampoClave.isEmpty() && m_registro->hasField(FCampoClave))
        m_registro->fieldByName(FCampoClave).setAsInteger(FIdRegistro);
}

std::optional<QString> FormRecord::readDefinition(qint64 id, const std::function<void()>& scriptRead)
{
    FQuery->Close();
    FQuery->EstablecerConexion(1);
    FQuery->setTableName(FTabla);
    FQuery->AddFilter(QStringLiteral("Id"), id);
    FQuery->Open();
    if (FQuery->Eof()) {
        FCodigoScript.clear();
        return std::nullopt;
    }
    const auto texto = [&](const char* campo) {
        const QString nombre = QString::fromLatin1(campo);
        const MemTable* filas = FQuery->DataSet();
        return filas && filas->hasField(nombre) ? FQuery->FieldByName(nombre).asString() : QString();
    };
    FCodigoScript = texto("Codigo_script");
    if (scriptRead)
        scriptRead();
    if (FTabla == QLatin1String("formulario")) {
        m_panelVisible = true;
        const QString distribucion = texto("Datos_layout");
        FNombreFormulario = texto("Nombre");
        FIdTabla = texto("Id_tabla").toLongLong();
        leerTabla(FIdTabla);
        return distribucion;
    }
    const QString distribucion
        = texto(FNombreCampo.isEmpty() ? "Formulario" : FNombreCampo.toLatin1().constData());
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
    return distribucion;
}

void FormRecord::leerTabla(qint64 idTabla)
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

void FormRecord::CrearCamposDesdeDefinicion()
{
    m_registro->close();
    m_registro->removeFields();
    m_definicion.agregarCamposA(*m_registro);
}

qint64 FormRecord::open()
{
    qint64 perdido = 0;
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
                perdido = FIdRegistro;
                FIdRegistro = 0;
                FTipoDeRegistro = 1;
                PControl.Variables = QStringLiteral("IdRegistro=0");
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
    return perdido;
}

void FormRecord::asignarDesdeAnterior()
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

void FormRecord::readNames(qint64 id)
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

} // namespace corvel
