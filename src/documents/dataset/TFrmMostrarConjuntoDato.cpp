#include "documents/dataset/TFrmMostrarConjuntoDato.h"

#include "documents/dataset/ConfiguracionUsuarioLocal.h"
#include "documents/dataset/TFrmMostrarConjuntoDato02.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/PControl.h"

#include "documents/dataset/PanelCliente.h"
#include "runtime/EventLog.h"
#include "runtime/TvxQuery.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace corvel {

namespace {

// The hourglass for the length of a load or a run, restored also on failure.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TFrmMostrarConjuntoDato::TFrmMostrarConjuntoDato(
    QWidget* parent, TraductorTitulos* traductor, std::unique_ptr<AlmacenConfiguracionUsuario> almacen)
    : QWidget(parent)
    , m_grilla(new GroupingGrid(this))
    , m_almacen(almacen ? std::move(almacen)
                        : std::make_unique<ConfiguracionUsuarioLocal>(PControl.CadenaConexionBaseLocal))
{
    setWindowTitle(QStringLiteral("Seleccionar"));
    setObjectName(QStringLiteral("TFrmMostrarConjuntoDato"));
    m_grilla->setObjectName(QStringLiteral("cxGrid1"));
    if (!PControl.NombreLetra.isEmpty() && PControl.TamanoLetra > 0)
        setFont(QFont(PControl.NombreLetra, PControl.TamanoLetra));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    crearPanelCliente();
    layout->addWidget(m_panel1);
    layout->addWidget(m_grilla);

    ConjuntoDatoController::Servicios s { *this, *m_almacen, traductor, nullptr, nullptr, nullptr };
    m_controlador = std::make_unique<ConjuntoDatoController>(std::move(s));
    m_controlador->variablesPanelCliente = [this] {
        return PanelCliente::variables(cxComboBox1->currentData().toLongLong(), cxDateEdit1->date(),
            cxDateEdit2->date(), cxComboBox3->currentText());
    };
    EscribirLog(QStringLiteral("Inicio: Cargar Empleados"));
    EscribirLog(QString(24, QLatin1Char('=')));
    if (PanelCliente::cargaEmpleados())
        CargarEmpleados();
    EscribirLog(QStringLiteral("Fin: Cargar Empleados"));
    EscribirLog(QString(21, QLatin1Char('=')));
}

void TFrmMostrarConjuntoDato::crearPanelCliente()
{
    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    cxComboBox1 = new QComboBox(m_panel1);
    const QDate hoy = QDate::currentDate();
    cxDateEdit1 = new QDateEdit(QDate(hoy.year(), hoy.month(), 1), m_panel1);
    cxDateEdit2 = new QDateEdit(hoy, m_panel1);
    Label9 = new QLabel(QStringLiteral("Tipo Actividad"), m_panel1);
    cxComboBox3 = new QComboBox(m_panel1);
    cxComboBox3->addItems({ QStringLiteral("DE CIERRE"), QStringLiteral("PLANIFICADA") });
    auto* fila = new QHBoxLayout(m_panel1);
    fila->addWidget(cxComboBox1);
    fila->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), m_panel1));
    fila->addWidget(cxDateEdit1);
    fila->addWidget(new QLabel(QStringLiteral("Fecha Final"), m_panel1));
    fila->addWidget(cxDateEdit2);
    fila->addWidget(Label9);
    fila->addWidget(cxComboBox3);
    fila->addStretch();
    Label9->hide();
    cxComboBox3->hide();
    m_panel1->hide();
}

void TFrmMostrarConjuntoDato::CargarEmpleados()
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
    cxComboBox1->clear();
    for (q.First(); !q.Eof(); q.Next())
        cxComboBox1->addItem(q.FieldByName(QStringLiteral("Nombre")).asString(),
            q.FieldByName(QStringLiteral("Id_empleado_pivotal")).asInteger());
    cxComboBox1->setCurrentText(PControl.NombrePersona);
    const int actual = cxComboBox1->findText(PControl.NombrePersona);
    if (actual >= 0)
        cxComboBox1->setCurrentIndex(actual);
}

TFrmMostrarConjuntoDato::~TFrmMostrarConjuntoDato()
{
    // The grid must not outlive the rows it shows.
    m_grilla->setTable(nullptr, m_grilla->state());
}

void TFrmMostrarConjuntoDato::setActualId(qint64 id)
{
    CursorEspera espera;
    const PanelCliente panel = PanelCliente::para(id);
    m_panel1->setVisible(panel.visible);
    Label9->setVisible(panel.tipoActividadVisible);
    cxComboBox3->setVisible(panel.tipoActividadVisible);
    m_controlador->setActualId(id);
}

void TFrmMostrarConjuntoDato::Actualizar()
{
    CursorEspera espera;
    m_controlador->Actualizar();
}

void TFrmMostrarConjuntoDato::Totalizadores()
{
    try {
        TFrmMostrarConjuntoDato02 dialogo(this);
        dialogo.setVista(m_grilla->state());
        if (dialogo.exec() != QDialog::Accepted)
            return;
        GridState estado = m_grilla->state();
        AplicarTotalizadores(estado, dialogo.filas());
        m_grilla->setState(estado);
    } catch (const std::exception&) {
        // A failure here leaves the totals applied until then.
    }
}

GridState TFrmMostrarConjuntoDato::estadoGrilla() const
{
    return m_grilla->state();
}

void TFrmMostrarConjuntoDato::setEstadoGrilla(const GridState& estado)
{
    m_grilla->setState(estado);
}

void TFrmMostrarConjuntoDato::desconectar()
{
    m_grilla->hide();
    m_grilla->setTable(nullptr, m_grilla->state());
}

void TFrmMostrarConjuntoDato::mostrar(const MemTable* filas, const GridState& estado)
{
    m_grilla->setTable(filas, estado);
    m_grilla->show();
}

void TFrmMostrarConjuntoDato::ajustarColumnas()
{
    m_grilla->fitColumnsToContent();
}

void TFrmMostrarConjuntoDato::mostrarMensaje(const QString& texto)
{
    QMessageBox::information(this, QApplication::applicationName(), texto);
}

} // namespace corvel
