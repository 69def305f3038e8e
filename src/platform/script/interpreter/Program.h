#pragma once

#include "platform/script/interpreter/Routine.h"

#include <QHash>

namespace corvel::script {

// One compiled script: the syntax tree, its routines and the storage of its global variables.
struct Program {
    std::weak_ptr<Program> self; // handed to routine references, which must not keep a replaced program
    std::unique_ptr<Block> ast;
    std::vector<std::unique_ptr<Routine>> routines;
    QHash<QString, Routine*> topLevel; // routines of the script, by lower-case name
    std::vector<Value> globals;
    // Global records and static arrays, built when the program first runs.
    std::vector<std::pair<int, Ptr<TypeDesc>>> builtGlobals;
    bool globalsBuilt = false;
};

} // namespace corvel::script
