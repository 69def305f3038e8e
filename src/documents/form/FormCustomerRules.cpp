/*
 * Carries a form's customer-specific behaviour: buttons whose caption maps to a workspace action,
 * and a taxpayer lookup by RUT. The constructor wires a host of lambdas to the form context, which
 * the CustomerButtons made at the first click uses to reach the record, messages and the view. A
 * lookup runs lookUp, then the TFrmBotSII window, then CallBackBotSII. That callback copies the
 * answer into the two strings bound to the script and then raises the script's CallBackBotSII
 * event.
 */
#include "documents/form/FormCustomerRules.h"

#include "documents/customer/TFrmBotSII.h"
#include "documents/form/FormContext.h"
#include "documents/form/FormControl.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/PControl.h"

namespace corvel {

FormCustomerRules::FormCustomerRules(FormContext& context)
    : m_context(context)
{
    // The lambdas capture the context by reference, so the context must outlive this object. Each
    // view call checks for a view at call time; without one, a file choice yields an empty path
    // and opening or busy do nothing.
    m_host.record = [&context]() -> MemTable& { return context.table(); };
    m_host.formId = [&context] { return context.FActualId; };
    m_host.message = [&context](const QString& text) { context.showMessage(text); };
    m_host.principal = [&context](const QString& text) { context.callPrincipal(text); };
    m_host.chooseFile = [&context] { return context.view ? context.view->chooseFile() : QString(); };
    m_host.openFile = [&context](const QString& path) {
        if (context.view)
            context.view->openFile(path);
    };
    m_host.busy = [&context](bool busy) {
        if (context.view)
            context.view->busy(busy);
    };
}

FormCustomerRules::~FormCustomerRules() = default;

void FormCustomerRules::bindScript(script::ScriptEngine& engine)
{
    // The engine is given pointers to the two members, so the script always reads whatever
    // takeAnswer stored last.
    engine.bindVariable(QStringLiteral("vxBotSIIRazonSocial"), &FvxBotSIIRazonSocial);
    engine.bindVariable(QStringLiteral("vxBotSIIEmpresaActiva"), &FvxBotSIIEmpresaActiva);
}

bool FormCustomerRules::runButton(const QString& title)
{
    // The buttons are built at the first click, from the host set up in the constructor.
    if (!m_customerButtons)
        m_customerButtons = std::make_unique<CustomerButtons>(m_host);
    // The workspace name and the title together pick the action; the result is false when the
    // workspace has none for that title.
    return m_customerButtons->run(PControl.NombreEspacioTrabajo, title);
}

std::pair<QString, QString> FormCustomerRules::rutParts(const QString& rut)
{
    // Example: " 12.345.678-k " becomes "12345678-K" and splits at the dash into "12345678" and
    // "K". Text without a dash gives the whole string and an empty digit. Only the first character
    // after the dash is kept.
    const QString text = QString(rut).remove(QLatin1Char('.')).trimmed().toUpper();
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return { text, QString() };
    return { text.left(dash), text.mid(dash + 1, 1) };
}

void FormCustomerRules::lookUp(const QString& rut)
{
    const auto [number, digit] = rutParts(rut);
    // The lookup window is built once, with its callbacks bound to this object; later lookups only
    // set a new RUT and digit on it.
    if (!m_botSII) {
        m_botSII = std::make_unique<TFrmBotSII>();
        m_botSII->setCallBack([this](const QString& text) { CallBackBotSII(text); });
        m_botSII->setFailure([this](const QString& reason) { m_context.showMessage(reason); });
    }
    m_botSII->setRUT(number);
    m_botSII->setDV(digit);
    m_botSII->BuscarInformacionSII();
}

void FormCustomerRules::takeAnswer()
{
    // Before any lookup there is no answer, and the bound strings keep their values.
    if (!m_botSII)
        return;
    FvxBotSIIRazonSocial = m_botSII->RazonSocial();
    FvxBotSIIEmpresaActiva = m_botSII->EmpresaActiva();
}

bool FormCustomerRules::customerAction(const FormControl* control, const QString& caption)
{
    if (!control || control->kind != FormControlKind::Button)
        return false;
    return runButton(caption.isEmpty() ? control->title : caption);
}

void FormCustomerRules::vxBotSII()
{
    lookUp(m_context.table().fieldByName(QStringLiteral("RUT")).asString());
}

void FormCustomerRules::CallBackBotSII(const QString&)
{
    // The answer is stored before the event runs, so the script's handler reads the new values. A
    // CorvelError from the handler is shown as a message instead of leaving the callback.
    takeAnswer();
    // The answer arrives from the page's events: an error of the script stops here.
    try {
        m_context.runEvent(QStringLiteral("CallBackBotSII"), QString());
    } catch (const CorvelError& e) {
        m_context.showMessage(exceptionText(e.message()));
    }
}

} // namespace corvel
