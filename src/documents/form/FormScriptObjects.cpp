#include "documents/form/FormScriptObjects.h"

#include "platform/script/api/ScriptObject.h"

namespace corvel {

namespace {

using script::CallArgs;
using script::ScriptObject;
using script::Value;

class ComponentObject : public ScriptObject {
public:
    ComponentObject(const script::ScriptClass* scriptClass, FormPropertyTarget* destino, QString name)
        : ScriptObject(scriptClass)
        , m_destino(destino)
        , m_name(std::move(name))
    {
    }
    Value read(const QString& propiedad) { return m_destino->readProperty(m_name, propiedad); }
    void write(const QString& propiedad, const Value& valor)
    {
        m_destino->writeProperty(m_name, propiedad, valor);
    }

private:
    FormPropertyTarget* m_destino; // not owned: the form outlives its script engine
    QString m_name;
};

void add(script::ScriptClass& scriptClass, const char* name)
{
    const QString propiedad = QString::fromLatin1(name);
    scriptClass.addProperty(
        propiedad,
        [propiedad](
            ScriptObject& self, CallArgs&) { return static_cast<ComponentObject&>(self).read(propiedad); },
        [propiedad](ScriptObject& self, CallArgs&, const Value& v) {
            static_cast<ComponentObject&>(self).write(propiedad, v);
        });
}

} // namespace

std::shared_ptr<script::ScriptClass> FormScriptObjects::controlClass()
{
    auto scriptClass = std::make_shared<script::ScriptClass>(QStringLiteral("TvxControlFormulario"));
    for (const char* name : { "Text", "Caption", "Enabled", "Visible", "ReadOnly", "Color", "Hint", "Checked",
             "OnClick", "OnChange", "OnExit" })
        add(*scriptClass, name);
    return scriptClass;
}

std::shared_ptr<script::ScriptClass> FormScriptObjects::itemClass()
{
    auto scriptClass = std::make_shared<script::ScriptClass>(QStringLiteral("TvxElementoDistribucion"));
    for (const char* name : { "Visible", "Caption" })
        add(*scriptClass, name);
    return scriptClass;
}

script::Ptr<script::ScriptObject> FormScriptObjects::crear(
    const script::ScriptClass* scriptClass, FormPropertyTarget* destino, const QString& component)
{
    return script::Ptr<ScriptObject>(new ComponentObject(scriptClass, destino, component));
}

} // namespace corvel
