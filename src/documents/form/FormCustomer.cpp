// FormController: the customer's buttons, tried before a button's own script event.
#include "documents/customer/CustomerButtons.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"

namespace corvel {

bool FormController::accionCliente(const QString& nombre)
{
    const FormControl* c = control(nombre);
    if (!c || c->kind != FormControlKind::Button)
        return false;
    if (!m_botonesCliente) {
        CustomerButtons::Host host;
        host.registro = [this]() -> MemTable& { return *m_registro; };
        host.idFormulario = [this] { return FActualId; };
        host.mensaje = [this](const QString& texto) { mostrarMensaje(texto); };
        host.principal = [this](const QString& texto) {
            if (FCAllBackPrincipal)
                FCAllBackPrincipal(texto);
        };
        host.elegirArchivo = [this] { return m_vista ? m_vista->elegirArchivo() : QString(); };
        host.abrirArchivo = [this](const QString& ruta) {
            if (m_vista)
                m_vista->abrirArchivo(ruta);
        };
        m_botonesCliente = std::make_unique<CustomerButtons>(std::move(host));
    }
    const QString titulo = leerPropiedad(nombre, QStringLiteral("Caption")).toString();
    return m_botonesCliente->ejecutar(PControl.NombreEspacioTrabajo, titulo.isEmpty() ? c->titulo : titulo);
}

} // namespace corvel
