/*
 * Declares the callback types host code supplies and the descriptors of the classes scripts see. A
 * ScriptClass holds three tables of these descriptors plus a default property, and inherits the
 * entries of a shared parent. The static wrappers turn a lambda written for a concrete object type
 * into the untyped callback the tables store.
 */
#pragma once

#include "platform/script/api/CallArgs.h"
#include "platform/script/api/ScriptObject.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace corvel::script {

using MethodFn = std::function<Value(ScriptObject& self, CallArgs& args)>;
using ClassMethodFn = std::function<Value(const ScriptClass& cls, CallArgs& args)>;
using GetterFn = std::function<Value(ScriptObject& self, CallArgs& index)>;
using SetterFn = std::function<void(ScriptObject& self, CallArgs& index, const Value& value)>;

// argCount -1 takes any number; bit i of varArgs makes argument i a `var` argument.
struct ScriptMethod {
    // The spelling as registered; the table key is its lowercased form.
    QString name;
    int argCount = 0;
    quint32 varArgs = 0;
    MethodFn fn;
};

// Called on the class rather than on an object, and has no `var` arguments.
struct ScriptClassMethod {
    QString name;
    int argCount = 0;
    ClassMethodFn fn;
};

struct ScriptProperty {
    QString name;
    // 0 for a plain property; otherwise the number of index arguments the getter and setter
    // receive in CallArgs.
    int indexCount = 0;
    GetterFn get;
    SetterFn set; // empty: read only
};

// A class that scripts see: class methods (`Create`), methods and properties, looked up
// ignoring case, inherited from the parent class.
class ScriptClass {
public:
    explicit ScriptClass(QString name, std::shared_ptr<const ScriptClass> parent = {});

    const QString& name() const { return m_name; }
    // Null for a root class; the shared pointer member keeps the parent alive while this class
    // lives.
    const ScriptClass* parent() const { return m_parent.get(); }
    bool inheritsFrom(const ScriptClass* other) const;

    ScriptClass& addClassMethod(const QString& name, int argCount, ClassMethodFn fn);
    ScriptClass& addMethod(const QString& name, int argCount, MethodFn fn, quint32 varArgs = 0);
    ScriptClass& addProperty(const QString& name, GetterFn get, SetterFn set = {});
    ScriptClass& addIndexedProperty(
        const QString& name, int indexCount, GetterFn get, SetterFn set = {}, bool isDefault = false);

    const ScriptMethod* findMethod(const QString& key) const;
    const ScriptClassMethod* findClassMethod(const QString& key) const;
    const ScriptProperty* findProperty(const QString& key) const;
    const ScriptProperty* defaultProperty() const;

    // Typed wrappers, so host code writes methods against its own object class.
    template <class T, class F> static MethodFn method(F f)
    {
        // static_cast is unchecked, so a wrapper for T may only be bound to a class whose objects
        // are T.
        return [f](ScriptObject& self, CallArgs& args) -> Value { return f(static_cast<T&>(self), args); };
    }
    template <class T, class F> static GetterFn getter(F f)
    {
        // Index arguments are ignored, so this wrapper and setter suit properties without indexes.
        return [f](ScriptObject& self, CallArgs&) -> Value { return f(static_cast<T&>(self)); };
    }
    template <class T, class F> static SetterFn setter(F f)
    {
        return [f](ScriptObject& self, CallArgs&, const Value& v) { f(static_cast<T&>(self), v); };
    }

private:
    QString m_name;
    std::shared_ptr<const ScriptClass> m_parent;
    QHash<QString, ScriptMethod> m_methods;
    QHash<QString, ScriptClassMethod> m_classMethods;
    QHash<QString, ScriptProperty> m_properties;
    // Lowercased name of the default property; empty when this class sets none.
    QString m_defaultProperty;
};

} // namespace corvel::script
