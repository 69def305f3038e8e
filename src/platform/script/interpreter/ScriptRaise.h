#pragma once

#include "platform/script/api/ScriptObject.h"

namespace corvel::script {

// A script exception in flight: the exception object and where it was raised.
struct ScriptRaise {
    Ptr<ScriptObject> exception;
    bool located = false;
    QString routine;
    int line = 0;
    int column = 0;
};

} // namespace corvel::script
