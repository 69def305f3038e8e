#pragma once

#include "platform/script/interpreter/Routine.h"

#include <QHash>

namespace corvel::script {

struct Symbol {
    enum class Kind { Var, Const, Routine, Type };
    Kind kind = Kind::Var;
    int slot = -1;
    bool varParam = false;
    Ptr<TypeDesc> type;
    Value value;
    Routine* routine = nullptr;
};

// The names of one block. Handler blocks open a scope at the level of their routine.
struct Scope {
    Scope* parent = nullptr;
    Routine* routine = nullptr; // null at the level of the script's globals
    int level = 0;
    QHash<QString, Symbol> names;

    const Symbol* find(const QString& key, int& foundLevel) const
    {
        for (const Scope* s = this; s; s = s->parent) {
            auto it = s->names.constFind(key);
            if (it != s->names.constEnd()) {
                foundLevel = s->level;
                return &it.value();
            }
        }
        return nullptr;
    }
};

} // namespace corvel::script
