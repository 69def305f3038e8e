// The form viewer's reference buttons, link labels and related grids, wired to its logic.
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/ButtonFieldEditor.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QTableView>
#include <QToolBar>

namespace corvel {

namespace {

// Runs an action when the label it watches is clicked.
class ClicEtiqueta : public QObject {
public:
    ClicEtiqueta(QLabel* etiqueta, std::function<void()> accion)
        : QObject(etiqueta)
        , m_accion(std::move(accion))
    {
        etiqueta->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease)
            m_accion();
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_accion;
};

FormController::BotonNavegador botonDe(const QString& texto)
{
    using B = FormController::BotonNavegador;
    if (texto == QLatin1String("Agregar"))
        return B::Agregar;
    if (texto == QLatin1String("Modificar"))
        return B::Modificar;
    if (texto == QLatin1String("Eliminar"))
        return B::Eliminar;
    if (texto == QLatin1String("Insertar"))
        return B::Insertar;
    return B::Otro;
}

} // namespace

void TFrmMostrarFormulario::ActualizarTodosLosConjuntosDeDatos()
{
    BusyCursor espera;
    m_controlador->ActualizarTodosLosConjuntosDeDatos();
}

void TFrmMostrarFormulario::conectarReferencias(const FormControl& control, QWidget* widget)
{
    const QString nombre = control.nombre;
    if (control.kind == FormControlKind::Reference) {
        if (auto* referencia = qobject_cast<ButtonFieldEditor*>(widget)) {
            const int numero = control.referencia;
            connect(referencia, &ButtonFieldEditor::buttonClicked, this,
                [this, numero](const QString&, int boton) {
                    accion([&] { m_controlador->BotonReferencia(numero, boton); });
                });
        }
        return;
    }
    if (control.kind == FormControlKind::Label && !control.campoEnlace.isEmpty()) {
        if (auto* etiqueta = qobject_cast<QLabel*>(widget))
            new ClicEtiqueta(
                etiqueta, [this, nombre] { accion([&] { m_controlador->ClickEtiqueta(nombre); }); });
        return;
    }
    if (control.kind != FormControlKind::Grid)
        return;
    auto* vista = widget->findChild<QTableView*>();
    if (!vista)
        return;
    connect(vista, &QTableView::doubleClicked, this, [this, nombre](const QModelIndex& indice) {
        accion([&] { m_controlador->DobleClicGrilla(nombre, indice.row()); });
    });
    if (auto* barra = widget->findChild<QToolBar*>()) {
        for (QAction* a : barra->actions()) {
            const FormController::BotonNavegador boton = botonDe(a->text());
            // Every button is answered here: the grid performs no navigator action of its own.
            connect(a, &QAction::triggered, this, [this, nombre, boton, vista] {
                const QModelIndex actual = vista->currentIndex();
                accion([&] {
                    m_controlador->BotonNavegadorGrilla(nombre, boton, actual.isValid() ? actual.row() : -1);
                });
            });
        }
    }
}

} // namespace corvel
