#pragma once

#include "platform/script/value/Value.h"

namespace corvel::script {

// The arguments of a call into host code. Each entry refers to the caller's storage for a
// `var` argument, so an assignment to it writes through.
class CallArgs {
public:
    CallArgs(Value* const* args, int count)
        : m_args(args)
        , m_count(count)
    {
    }

    int count() const { return m_count; }
    Value& operator[](int i) const { return *m_args[i]; }

    QString string(int i) const { return m_args[i]->toString(); }
    qint64 integer(int i) const { return m_args[i]->toInt(); }
    double number(int i) const { return m_args[i]->toDouble(); }
    bool boolean(int i) const { return m_args[i]->toBool(); }
    // The object an argument holds; raises a script error when it holds none.
    ScriptObject& object(int i) const;

private:
    Value* const* m_args;
    int m_count;
};

} // namespace corvel::script
