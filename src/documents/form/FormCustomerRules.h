#pragma once

#include "documents/customer/CustomerButtons.h"

#include <QString>
#include <memory>
#include <utility>

namespace corvel {

struct FormContext;
struct FormControl;
class TFrmBotSII;

namespace script {
class ScriptEngine;
}

// The customer's own rules on a form: buttons whose caption names an action of the workspace,
// and the taxpayer lookup of a RUT whose answer the form's script reads.
class FormCustomerRules {
public:
    // The buttons work on the context's record and window; a failed lookup's reason is shown
    // there, and its answer's arrival raises the script's CallBackBotSII event.
    explicit FormCustomerRules(FormContext& context);
    ~FormCustomerRules();
    FormCustomerRules(const FormCustomerRules&) = delete;
    FormCustomerRules& operator=(const FormCustomerRules&) = delete;

    // The script's "vxBotSIIRazonSocial" and "vxBotSIIEmpresaActiva".
    void bindScript(script::ScriptEngine& engine);
    // Runs the action the workspace gives a button captioned `title`; false when it has none.
    bool runButton(const QString& title);
    // A click on `control`, whose caption the script sees as `caption`: true when it was a
    // customer button's action that ran.
    bool customerAction(const FormControl* control, const QString& caption);
    // Starts the lookup of `rut`; the answer comes to CallBackBotSII.
    void lookUp(const QString& rut);
    // Keeps the lookup's answer where the script reads it.
    void takeAnswer();
    // Starts the taxpayer lookup of the record's "RUT".
    void vxBotSII();
    void CallBackBotSII(const QString& text);
    // A RUT as the lookup takes it: number without dots and check digit in upper case.
    static std::pair<QString, QString> rutParts(const QString& rut);

private:
    FormContext& m_context;
    CustomerButtons::Host m_host;
    std::unique_ptr<CustomerButtons> m_customerButtons; // created at the first customer click
    std::unique_ptr<TFrmBotSII> m_botSII; // created at the first lookup
    QString FvxBotSIIRazonSocial;
    QString FvxBotSIIEmpresaActiva;
};

} // namespace corvel
