/*
 * Builds the script classes for a form's controls and layout items, and the objects scripts hold
 * for them. Each listed name becomes a property whose getter and setter cast the script object to
 * ComponentObject and forward to its FormPropertyTarget, passing the component name and the
 * property name. `create` ties a class, a target and a component name into one such object. The
 * class passed must be one built here, because the accessors assume that every object of it is a
 * ComponentObject.
 */
#include "documents/form/FormScriptObjects.h"

#include "platform/script/api/ScriptObject.h"

namespace corvel {

namespace {

using script::CallArgs;
using script::ScriptObject;
using script::Value;

class ComponentObject : public ScriptObject {
public:
    ComponentObject(const script::ScriptClass* scriptClass, FormPropertyTarget* target, QString name)
        : ScriptObject(scriptClass)
        , m_target(target)
        , m_name(std::move(name))
    {
    }
    Value read(const QString& property) { return m_target->readProperty(m_name, property); }
    // The value reaches the target as the script gave it; this object applies no check or
    // conversion.
    void write(const QString& property, const Value& value)
    {
        m_target->writeProperty(m_name, property, value);
    }

private:
    FormPropertyTarget* m_target; // not owned: the form outlives its script engine
    QString m_name;
};

// The name is converted once per class and captured by value in both accessors, so each access
// passes the same QString. The call arguments go unused.
void add(script::ScriptClass& scriptClass, const char* name)
{
    const QString property = QString::fromLatin1(name);
    scriptClass.addProperty(
        property,
        [property](
            ScriptObject& self, CallArgs&) { return static_cast<ComponentObject&>(self).read(property); },
        [property](ScriptObject& self, CallArgs&, const Value& v) {
            static_cast<ComponentObject&>(self).write(property, v);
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

script::Ptr<script::ScriptObject> FormScriptObjects::create(
    const script::ScriptClass* scriptClass, FormPropertyTarget* target, const QString& component)
{
    return script::Ptr<ScriptObject>(new ComponentObject(scriptClass, target, component));
}

} // namespace corvel
