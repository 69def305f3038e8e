#pragma once

#include "platform/script/ast/Ast.h"

namespace corvel::script {

// A compiled script routine: its frame layout and its body.
struct Routine {
    struct Param {
        QString name;
        ParamMode mode = ParamMode::Value;
        Ptr<TypeDesc> type;
        int slot = 0;
        bool integer = false; // an Integer taken by value
        bool hasDefault = false;
        Value defaultValue;
        bool byReference() const { return mode == ParamMode::Var || mode == ParamMode::Out; }
    };

    QString name;
    QString key;
    bool isFunction = false;
    bool defined = false; // a forward declaration met its body
    int level = 1; // 1 for routines of the script, 2 for routines nested in those, ...
    std::vector<Param> params;
    int minArgs = 0;
    bool hasVarParams = false;
    int resultSlot = -1;
    Ptr<TypeDesc> resultType;
    int frameSize = 0;
    std::vector<Value> slotDefaults;
    bool plainDefaults = false; // no default holds a string, object, array or record
    // Slots of records and static arrays: a small default is built at the first call and shared
    // by later ones until they write to it; a large one is built for each call.
    struct BuiltSlot {
        int slot;
        Ptr<TypeDesc> type;
        mutable Value value;
    };
    std::vector<BuiltSlot> builtSlots;
    const RoutineDecl* decl = nullptr;
    const Block* block = nullptr;
    int line = 0;
    int column = 0;
};

} // namespace corvel::script
