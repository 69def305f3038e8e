#pragma once

#include "platform/script/api/ScriptObject.h"

#include "platform/script/interpreter/Routine.h"

#include <memory>

namespace corvel::script {

struct Program;
struct Routine;

// A script routine held as a value, as an event property keeps it. It refers to the program it
// came from without keeping it: once the source is replaced the reference is stale.
class RoutineRefObject : public ScriptObject {
public:
    RoutineRefObject(const ScriptClass* cls, std::weak_ptr<Program> owner, const Routine* target)
        : ScriptObject(cls)
        , program(std::move(owner))
        , routine(target)
        , name(target->name)
    {
    }
    std::weak_ptr<Program> program;
    const Routine* routine; // owned by the program
    QString name;
};

} // namespace corvel::script
