// FormController: the customer's buttons, tried before a button's own script event, and the
// taxpayer lookup.
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"

namespace corvel {

FormCustomerRules FormController::customerRules()
{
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
    host.ocupado = [this](bool ocupado) {
        if (m_vista)
            m_vista->ocupado(ocupado);
    };
    return FormCustomerRules(
        std::move(host), [this](const QString& motivo) { mostrarMensaje(motivo); },
        [this](const QString& texto) { CallBackBotSII(texto); });
}

bool FormController::accionCliente(const QString& nombre)
{
    const FormControl* c = control(nombre);
    if (!c || c->kind != FormControlKind::Button)
        return false;
    const QString titulo = leerPropiedad(nombre, QStringLiteral("Caption")).toString();
    return m_customer.runButton(titulo.isEmpty() ? c->titulo : titulo);
}

std::pair<QString, QString> FormController::partesRut(const QString& rut)
{
    return FormCustomerRules::partesRut(rut);
}

void FormController::vxBotSII()
{
    m_customer.lookUp(m_registro->fieldByName(QStringLiteral("RUT")).asString());
}

void FormController::CallBackBotSII(const QString&)
{
    m_customer.takeAnswer();
    // The answer arrives from the page's events: an error of the script stops here.
    try {
        EjecutarEvento(QStringLiteral("CallBackBotSII"), QString());
    } catch (const CorvelError& e) {
        mostrarMensaje(exceptionText(e.message()));
    }
}

} // namespace corvel
