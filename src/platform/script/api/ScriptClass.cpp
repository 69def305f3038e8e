/*
 * Fills a class's method, class-method and property tables and looks entries up along the parent
 * chain. Each add stores its entry under the lowercased name, replaces an earlier entry with that
 * key, and returns the class for chaining. Each find walks from this class to the root and returns
 * the first match, so a child's entry shadows its parent's.
 */
#include "platform/script/api/ScriptClass.h"

namespace corvel::script {

ScriptClass::ScriptClass(QString name, std::shared_ptr<const ScriptClass> parent)
    : m_name(std::move(name))
    , m_parent(std::move(parent))
{
}

bool ScriptClass::inheritsFrom(const ScriptClass* other) const
{
    // The loop starts at this class, so a class inherits from itself, and a null `other` never
    // matches.
    for (const ScriptClass* c = this; c; c = c->parent())
        if (c == other)
            return true;
    return false;
}

ScriptClass& ScriptClass::addClassMethod(const QString& name, int argCount, ClassMethodFn fn)
{
    m_classMethods.insert(name.toLower(), ScriptClassMethod { name, argCount, std::move(fn) });
    return *this;
}

ScriptClass& ScriptClass::addMethod(const QString& name, int argCount, MethodFn fn, quint32 varArgs)
{
    m_methods.insert(name.toLower(), ScriptMethod { name, argCount, varArgs, std::move(fn) });
    return *this;
}

ScriptClass& ScriptClass::addProperty(const QString& name, GetterFn get, SetterFn set)
{
    m_properties.insert(name.toLower(), ScriptProperty { name, 0, std::move(get), std::move(set) });
    return *this;
}

ScriptClass& ScriptClass::addIndexedProperty(
    const QString& name, int indexCount, GetterFn get, SetterFn set, bool isDefault)
{
    m_properties.insert(name.toLower(), ScriptProperty { name, indexCount, std::move(get), std::move(set) });
    if (isDefault)
        m_defaultProperty = name.toLower();
    return *this;
}

// `key` is used as given, so callers pass it lowercased to match the stored keys.
const ScriptMethod* ScriptClass::findMethod(const QString& key) const
{
    for (const ScriptClass* c = this; c; c = c->parent()) {
        auto it = c->m_methods.constFind(key);
        if (it != c->m_methods.constEnd())
            return &it.value();
    }
    return nullptr;
}

const ScriptClassMethod* ScriptClass::findClassMethod(const QString& key) const
{
    for (const ScriptClass* c = this; c; c = c->parent()) {
        auto it = c->m_classMethods.constFind(key);
        if (it != c->m_classMethods.constEnd())
            return &it.value();
    }
    return nullptr;
}

const ScriptProperty* ScriptClass::findProperty(const QString& key) const
{
    for (const ScriptClass* c = this; c; c = c->parent()) {
        auto it = c->m_properties.constFind(key);
        if (it != c->m_properties.constEnd())
            return &it.value();
    }
    return nullptr;
}

const ScriptProperty* ScriptClass::defaultProperty() const
{
    for (const ScriptClass* c = this; c; c = c->parent())
        if (!c->m_defaultProperty.isEmpty())
            return findProperty(c->m_defaultProperty);
    return nullptr;
}

} // namespace corvel::script
