#pragma once

#include "documents/customer/CustomerButtons.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace corvel {

class TFrmBotSII;

namespace script {
class ScriptEngine;
}

// The customer's own rules on a form: buttons whose caption names an action of the workspace,
// and the taxpayer lookup of a RUT whose answer the form's script reads.
class FormCustomerRules {
public:
    using Callback = std::function<void(const QString&)>;

    // `host` serves the buttons; a failed lookup's reason goes to `message`, its answer's
    // arrival to `answered`.
    FormCustomerRules(CustomerButtons::Host host, Callback message, Callback answered);
    ~FormCustomerRules();
    FormCustomerRules(const FormCustomerRules&) = delete;
    FormCustomerRules& operator=(const FormCustomerRules&) = delete;

    // The script's "vxBotSIIRazonSocial" and "vxBotSIIEmpresaActiva".
    void bindScript(script::ScriptEngine& engine);
    // Runs the action the workspace gives a button captioned `title`; false when it has none.
    bool runButton(const QString& title);
    // Starts the lookup of `rut`; the answer comes to `answered`.
    void lookUp(const QString& rut);
    // Keeps the lookup's answer where the script reads it.
    void takeAnswer();
    // A RUT as the lookup takes it: number without dots and check digit in upper case.
    static std::pair<QString, QString> partesRut(const QString& rut);

private:
    CustomerButtons::Host m_host;
    Callback m_message;
    Callback m_answered;
    std::unique_ptr<CustomerButtons> m_customerButtons; // created at the first customer click
    std::unique_ptr<TFrmBotSII> m_botSII; // created at the first lookup
    QString FvxBotSIIRazonSocial;
    QString FvxBotSIIEmpresaActiva;
};

} // namespace corvel
