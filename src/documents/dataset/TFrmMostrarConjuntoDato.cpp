#include "documents/dataset/TFrmMostrarConjuntoDato.h"

#include "documents/dataset/ConfiguracionUsuarioLocal.h"
#include "documents/dataset/TFrmMostrarConjuntoDato02.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/PControl.h"

#include <QApplication>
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
    layout->addWidget(m_grilla);

    ConjuntoDatoController::Servicios s { *this, *m_almacen, traductor, nullptr, nullptr, nullptr };
    m_controlador = std::make_unique<ConjuntoDatoController>(std::move(s));
}

TFrmMostrarConjuntoDato::~TFrmMostrarConjuntoDato()
{
    // The grid must not outlive the rows it shows.
    m_grilla->setTable(nullptr, m_grilla->state());
}

void TFrmMostrarConjuntoDato::setActualId(qint64 id)
{
    CursorEspera espera;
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
