/*
 * Keeps the host's names in case-insensitive tables keyed by the lower-cased name. The registering
 * methods create an entry on first use and return it for the host to fill. Functions and variables
 * sit behind shared pointers, so registering a name again updates the same object. The find
 * methods expect a key already in lower case and answer null, or -1 for objects, when it is
 * absent.
 */
#include "platform/script/interpreter/HostRegistry.h"

namespace corvel::script {

NativeFunction& HostRegistry::function(const QString& name)
{
    // The kept spelling is updated on each call: registering `Foo` and then `FOO` changes the name
    // shown, not the entry.
    auto& slot = m_functions[name.toLower()];
    if (!slot)
        slot = std::make_shared<NativeFunction>();
    slot->name = name;
    return *slot;
}

HostVariable& HostRegistry::variable(const QString& name)
{
    auto& slot = m_variables[name.toLower()];
    if (!slot)
        slot = std::make_shared<HostVariable>();
    slot->name = name;
    return *slot;
}

int HostRegistry::objectSlot(const QString& name)
{
    QString key = name.toLower();
    auto it = m_objects.constFind(key);
    if (it != m_objects.constEnd())
        return it.value();
    // Slots are indices into `objects`, which only grows; asking for a name twice gives the same
    // index.
    objects.emplace_back();
    m_objects.insert(key, int(objects.size()) - 1);
    return int(objects.size()) - 1;
}

void HostRegistry::setClass(const std::shared_ptr<ScriptClass>& cls)
{
    auto& slot = m_classes[cls->name().toLower()];
    // Re-registering the very same shared pointer changes nothing and retires nothing.
    if (slot && slot != cls)
        m_retired.push_back(slot); // objects and compiled code may still point at it
    slot = cls;
}
void HostRegistry::setConstant(const QString& name, const Value& value)
{
    // Unlike functions and variables, a constant or type registered again replaces the stored
    // value.
    m_constants.insert(name.toLower(), value);
}
void HostRegistry::setType(const QString& name, const Ptr<TypeDesc>& type)
{
    m_types.insert(name.toLower(), type);
}

const NativeFunction* HostRegistry::findFunction(const QString& key) const
{
    auto it = m_functions.constFind(key);
    return it == m_functions.constEnd() ? nullptr : it.value().get();
}

const HostVariable* HostRegistry::findVariable(const QString& key) const
{
    auto it = m_variables.constFind(key);
    return it == m_variables.constEnd() ? nullptr : it.value().get();
}

int HostRegistry::findObject(const QString& key) const
{
    return m_objects.value(key, -1);
}

const ScriptClass* HostRegistry::findClass(const QString& key) const
{
    auto it = m_classes.constFind(key);
    return it == m_classes.constEnd() ? nullptr : it.value().get();
}

const Value* HostRegistry::findConstant(const QString& key) const
{
    auto it = m_constants.constFind(key);
    return it == m_constants.constEnd() ? nullptr : &it.value();
}

Ptr<TypeDesc> HostRegistry::findType(const QString& key) const
{
    return m_types.value(key);
}

std::shared_ptr<ScriptClass> HostRegistry::sharedClass(const QString& key) const
{
    return m_classes.value(key);
}

} // namespace corvel::script
