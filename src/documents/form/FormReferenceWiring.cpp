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
class LabelClicked : public QObject {
public:
    // The filter is parented to the label, so it is destroyed with the label and needs no other
    // owner.
    LabelClicked(QLabel* etiqueta, std::function<void()> accion)
        : QObject(etiqueta)
        , m_action(std::move(accion))
    {
        etiqueta->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* evento) override
    {
        // A release of any mouse button counts as a click; the event is still passed on, so the
        // label handles it as usual.
        if (evento->type() == QEvent::MouseButtonRelease)
            m_action();
        return QObject::eventFilter(object, evento);
    }

private:
    std::function<void()> m_action;
};

// Texts other than the four known ones map to Otro, which the controller ignores.
FormController::NavigatorButton buttonOf(const QString& texto)
{
    using B = FormController::NavigatorButton;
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
    BusyCursor busy;
    m_controlador->ActualizarTodosLosConjuntosDeDatos();
}

void TFrmMostrarFormulario::conectarReferencias(const FormControl& control, QWidget* widget)
{
    const QString name = control.name;
    if (control.kind == FormControlKind::Reference) {
        // A widget of another type is left unwired, and the return still ends the wiring for this
        // control.
        if (auto* referencia = qobject_cast<ButtonFieldEditor*>(widget)) {
            const int number = control.referencia;
            connect(referencia, &ButtonFieldEditor::buttonClicked, this,
                [this, number](const QString&, int boton) {
                    // The clicked button's number is passed on as is: 0 open, 1 select, 2 clear.
                    accion([&] { m_controlador->BotonReferencia(number, boton); });
                });
        }
        return;
    }
    if (control.kind == FormControlKind::Label && !control.linkField.isEmpty()) {
        if (auto* etiqueta = qobject_cast<QLabel*>(widget))
            new LabelClicked(etiqueta, [this, name] { accion([&] { m_controlador->ClickEtiqueta(name); }); });
        return;
    }
    if (control.kind != FormControlKind::Grid)
        return;
    // Without a table view the grid gets no handlers at all, its toolbar included.
    auto* view = widget->findChild<QTableView*>();
    if (!view)
        return;
    connect(view, &QTableView::doubleClicked, this, [this, name](const QModelIndex& index) {
        accion([&] { m_controlador->DobleClicGrilla(name, index.row()); });
    });
    if (auto* bar = widget->findChild<QToolBar*>()) {
        for (QAction* a : bar->actions()) {
            const FormController::NavigatorButton boton = buttonOf(a->text());
            // Every button is answered here: the grid performs no navigator action of its own.
            connect(a, &QAction::triggered, this, [this, name, boton, view] {
                // The current row is read when the action fires, before accion runs; -1 when the
                // view has none.
                const QModelIndex actual = view->currentIndex();
                accion([&] {
                    m_controlador->BotonNavegadorGrilla(name, boton, actual.isValid() ? actual.row() : -1);
                });
            });
        }
    }
}

} // namespace corvel
