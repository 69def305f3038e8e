#pragma once

#include "platform/script/value/Value.h"

namespace corvel::script {

// Base of every object a script can hold: host objects (a data set, a control) derive from it
// and keep their own state. `Free` and `Destroy` mark an object freed; later use raises an error.
class ScriptObject : public RefCounted {
public:
    explicit ScriptObject(const ScriptClass* scriptClass)
        : m_class(scriptClass)
    {
    }

    const ScriptClass* scriptClass() const { return m_class; }
    bool isFreed() const { return m_freed; }
    void free()
    {
        if (!m_freed) {
            m_freed = true;
            onFree();
        }
    }

protected:
    // Releases what the object holds when the script frees it.
    virtual void onFree() { }

private:
    const ScriptClass* m_class; // not owned: the engine keeps its classes
    bool m_freed = false;
};

} // namespace corvel::script
