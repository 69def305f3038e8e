// FormController: the customer's buttons, tried before a button's own script event.
#include "documents/customer/CustomerButtons.h"
#include "documents/customer/TFrmBotSII.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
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
        host.ocupado = [this](bool ocupado) {
            if (m_vista)
                m_vista->ocupado(ocupado);
        };
        m_botonesCliente = std::make_unique<CustomerButtons>(std::move(host));
    }
    const QString titulo = leerPropiedad(nombre, QStringLiteral("Caption")).toString();
    return m_botonesCliente->ejecutar(PControl.NombreEspacioTrabajo, titulo.isEmpty() ? c->titulo : titulo);
}

} // namespace corvel

namespace corvel {

std::pair<QString, QString> FormController::partesRut(const QString& rut)
{
    const QString texto = QString(rut).remove(QLatin1Char('.')).trimmed().toUpper();
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    if (guion < 0)
        return { texto, QString() };
    return { texto.left(guion), texto.mid(guion + 1, 1) };
}

void FormController::vxBotSII()
{
    const auto [numero, digito] = partesRut(m_registro->fieldByName(QStringLiteral("RUT")).asString());
    if (!m_botSII) {
        m_botSII = std::make_unique<TFrmBotSII>();
        m_botSII->setCallBack([this](const QString& texto) { CallBackBotSII(texto); });
        m_botSII->setFallo([this](const QString& motivo) { mostrarMensaje(motivo); });
    }
    m_botSII->setRUT(numero);
    m_botSII->setDV(digito);
    m_botSII->BuscarInformacionSII();
}

void FormController::CallBackBotSII(const QString&)
{
    if (m_botSII) {
        FvxBotSIIRazonSocial = m_botSII->RazonSocial();
        FvxBotSIIEmpresaActiva = m_botSII->EmpresaActiva();
    }
    // The answer arrives from the page's events: an error of the script stops here.
    try {
        EjecutarEvento(QStringLiteral("CallBackBotSII"), QString());
    } catch (const CorvelError& e) {
        mostrarMensaje(exceptionText(e.message()));
    }
}

} // namespace corvel
