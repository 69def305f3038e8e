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
    // The host gives the customer buttons access to the form: the record table, the form id,
    // messages, the main callback, and the view's file dialogs and busy state. Each view call
    // checks for a view at call time and does nothing, or yields an empty path, without one.
    CustomerButtons::Host host;
    host.registro = [this]() -> MemTable& { return *m_recordTable; };
    host.formId = [this] { return FActualId; };
    host.message = [this](const QString& texto) { showMessage(texto); };
    host.principal = [this](const QString& texto) {
        // Without FCAllBackPrincipal the text is simply dropped.
        if (FCAllBackPrincipal)
            FCAllBackPrincipal(texto);
    };
    host.chooseFile = [this] { return m_view ? m_view->chooseFile() : QString(); };
    host.openFile = [this](const QString& ruta) {
        if (m_view)
            m_view->openFile(ruta);
    };
    host.ocupado = [this](bool ocupado) {
        if (m_view)
            m_view->ocupado(ocupado);
    };
    return FormCustomerRules(
        std::move(host), [this](const QString& motivo) { showMessage(motivo); },
        [this](const QString& texto) { CallBackBotSII(texto); });
}

bool FormController::customerAction(const QString& name)
{
    const FormControl* c = control(name);
    // Only buttons can run a customer action; any other control, or an unknown name, returns false
    // so the caller goes on to the button's own script event.
    if (!c || c->kind != FormControlKind::Button)
        return false;
    const QString title = readProperty(name, QStringLiteral("Caption")).toString();
    // The caption the script currently sees wins, and the control's own title is used only when
    // that caption is empty.
    return m_customer.runButton(title.isEmpty() ? c->title : title);
}

std::pair<QString, QString> FormController::partesRut(const QString& rut)
{
    return FormCustomerRules::partesRut(rut);
}

void FormController::vxBotSII()
{
    m_customer.lookUp(m_recordTable->fieldByName(QStringLiteral("RUT")).asString());
}

void FormController::CallBackBotSII(const QString&)
{
    // The answer is stored first, so the script's CallBackBotSII handler reads the new values.
    m_customer.takeAnswer();
    // The answer arrives from the page's events: an error of the script stops here.
    try {
        EjecutarEvento(QStringLiteral("CallBackBotSII"), QString());
    } catch (const CorvelError& e) {
        showMessage(exceptionText(e.message()));
    }
}

} // namespace corvel
