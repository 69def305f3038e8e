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

// A stop of the whole run that the host asked for; script handlers do not catch it.
struct ScriptStop {
    QString reason;
    QString routine;
    int line = 0;
    int column = 0;
    bool located = false; // a stop found inside a standard routine is located by its caller
};

} // namespace corvel::script
