/*
 * Declares the registry of host-provided names and the entry types it hands out. A host fills a
 * NativeFunction or HostVariable returned by reference from function() or variable(). Lookups
 * later use the lower-cased key and get back raw pointers to those same entries. Classes are held
 * by shared pointer, and objectSlot gives indices into the public objects vector.
 */
#pragma once

#include "platform/script/api/ScriptClass.h"
#include "platform/script/value/TypeDesc.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace corvel::script {

using NativeFn = std::function<Value(CallArgs& args)>;

struct NativeFunction {
    QString name;
    int minArgs = 0;
    int maxArgs = 0; // -1: any number
    bool hasResult = false;
    quint32 varArgs = 0;
    NativeFn fn;
};

struct HostVariable {
    QString name;
    // Both are empty std::function objects until the host assigns them.
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

// The names the host (and the standard library) gives an engine. Entries keep their address
// when re-registered, so compiled code that points at them stays valid.
class HostRegistry {
public:
    NativeFunction& function(const QString& name);
    HostVariable& variable(const QString& name);
    int objectSlot(const QString& name); // creates the slot
    void setClass(const std::shared_ptr<ScriptClass>& cls);
    void setConstant(const QString& name, const Value& value);
    void setType(const QString& name, const Ptr<TypeDesc>& type);

    const NativeFunction* findFunction(const QString& key) const;
    const HostVariable* findVariable(const QString& key) const;
    int findObject(const QString& key) const;
    const ScriptClass* findClass(const QString& key) const;
    std::shared_ptr<ScriptClass> sharedClass(const QString& key) const;
    const Value* findConstant(const QString& key) const;
    Ptr<TypeDesc> findType(const QString& key) const;

    // Indexed by the slots objectSlot returns; a new slot starts as a default Value.
    std::vector<Value> objects;

private:
    QHash<QString, std::shared_ptr<NativeFunction>> m_functions;
    QHash<QString, std::shared_ptr<HostVariable>> m_variables;
    QHash<QString, int> m_objects;
    QHash<QString, std::shared_ptr<ScriptClass>> m_classes;
    std::vector<std::shared_ptr<ScriptClass>> m_retired;
    QHash<QString, Value> m_constants;
    QHash<QString, Ptr<TypeDesc>> m_types;
};

} // namespace corvel::script
