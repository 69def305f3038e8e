#include "documents/form/FormScriptObjects.h"

#include "platform/script/api/ScriptObject.h"

namespace corvel {

namespace {

using script::CallArgs;
using script::ScriptObject;
using script::Value;

class ComponenteObject : public ScriptObject {
public:
    ComponenteObject(const script::ScriptClass* clase, FormPropertyTarget* destino, QString nombre)
        : ScriptObject(clase)
        , m_destino(destino)
        , m_nombre(std::move(nombre))
    {
    }
    Value leer(const QString& propiedad) { return m_destino->leerPropiedad(m_nombre, propiedad); }
    void escribir(const QString& propiedad, const Value& valor)
    {
        m_destino->escribirPropiedad(m_nombre, propiedad, valor);
    }

private:
    FormPropertyTarget* m_destino; // not owned: the form outlives its script engine
    QString m_nombre;
};

void agregar(script::ScriptClass& clase, const char* nombre)
{
    const QString propiedad = QString::fromLatin1(nombre);
    clase.addProperty(
        propiedad,
        [propiedad](
            ScriptObject& self, CallArgs&) { return static_cast<ComponenteObject&>(self).leer(propiedad); },
        [propiedad](ScriptObject& self, CallArgs&, const Value& v) {
            static_cast<ComponenteObject&>(self).escribir(propiedad, v);
        });
}

} // namespace

std::shared_ptr<script::ScriptClass> FormScriptObjects::claseControl()
{
    auto clase = std::make_shared<script::ScriptClass>(QStringLiteral("TvxControlFormulario"));
    for (const char* nombre : { "Text", "Caption", "Enabled", "Visible", "ReadOnly", "Color", "Hint",
             "Checked", "OnClick", "OnChange", "OnExit" })
        agregar(*clase, nombre);
    return clase;
}

std::shared_ptr<script::ScriptClass> FormScriptObjects::claseItem()
{
    auto clase = std::make_shared<script::ScriptClass>(QStringLiteral("TvxElementoDistribucion"));
    for (const char* nombre : { "Visible", "Caption" })
        agregar(*clase, nombre);
    return clase;
}

script::Ptr<script::ScriptObject> FormScriptObjects::crear(
    const script::ScriptClass* clase, FormPropertyTarget* destino, const QString& componente)
{
    return script::Ptr<ScriptObject>(new ComponenteObject(clase, destino, componente));
}

} // namespace corvel
