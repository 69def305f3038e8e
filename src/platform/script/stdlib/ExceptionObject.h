#pragma once

#include "platform/script/api/ScriptObject.h"

#include <QString>

namespace corvel::script {

// Instances of Exception and its descendants.
class ExceptionObject : public ScriptObject {
public:
    ExceptionObject(const ScriptClass* cls, QString text)
        : ScriptObject(cls)
        , message(std::move(text))
    {
    }
    QString message;
};

} // namespace corvel::script
