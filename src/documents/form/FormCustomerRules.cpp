#include "documents/form/FormCustomerRules.h"

#include "documents/customer/TFrmBotSII.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/PControl.h"

namespace corvel {

FormCustomerRules::FormCustomerRules(CustomerButtons::Host host, Callback message, Callback answered)
    : m_host(std::move(host))
    , m_message(std::move(message))
    , m_answered(std::move(answered))
{
}

FormCustomerRules::~FormCustomerRules() = default;

void FormCustomerRules::bindScript(script::ScriptEngine& engine)
{
    engine.bindVariable(QStringLiteral("vxBotSIIRazonSocial"), &FvxBotSIIRazonSocial);
    engine.bindVariable(QStringLiteral("vxBotSIIEmpresaActiva"), &FvxBotSIIEmpresaActiva);
}

bool FormCustomerRules::runButton(const QString& title)
{
    if (!m_customerButtons)
        m_customerButtons = std::make_unique<CustomerButtons>(m_host);
    return m_customerButtons->run(PControl.NombreEspacioTrabajo, title);
}

std::pair<QString, QString> FormCustomerRules::partesRut(const QString& rut)
{
    const QString texto = QString(rut).remove(QLatin1Char('.')).trimmed().toUpper();
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    if (guion < 0)
        return { texto, QString() };
    return { texto.left(guion), texto.mid(guion + 1, 1) };
}

void FormCustomerRules::lookUp(const QString& rut)
{
    const auto [number, digito] = partesRut(rut);
    if (!m_botSII) {
        m_botSII = std::make_unique<TFrmBotSII>();
        m_botSII->setCallBack([this](const QString& texto) { m_answered(texto); });
        m_botSII->setFallo([this](const QString& motivo) { m_message(motivo); });
    }
    m_botSII->setRUT(number);
    m_botSII->setDV(digito);
    m_botSII->BuscarInformacionSII();
}

void FormCustomerRules::takeAnswer()
{
    if (!m_botSII)
        return;
    FvxBotSIIRazonSocial = m_botSII->RazonSocial();
    FvxBotSIIEmpresaActiva = m_botSII->EmpresaActiva();
}

} // namespace corvel
