#pragma once

#include "platform/data/MemField.h"
#include "platform/script/api/ScriptObject.h"

#include <functional>

namespace corvel {

// A script TField: a field of a data set by name, looked up again at every use so it follows
// the data set when its rows are replaced. Keeps its data set object alive.
class FieldObject : public script::ScriptObject {
public:
    FieldObject(const script::ScriptClass* cls, script::Ptr<script::ScriptObject> owner,
        std::function<MemField()> resolve)
        : ScriptObject(cls)
        , m_owner(std::move(owner))
        , m_resolve(std::move(resolve))
    {
    }

    MemField field() const;

private:
    script::Ptr<script::ScriptObject> m_owner;
    std::function<MemField()> m_resolve;
};

} // namespace corvel
