#pragma once

#include "platform/script/api/ScriptObject.h"

#include <QString>

namespace corvel {

// A script TIdPOP3: the settings of a mail box a script may name.
class Pop3Object : public script::ScriptObject {
public:
    using ScriptObject::ScriptObject;

    QString host;
    int port = 110;
    QString username;
    QString password;
    int useTls = 0;
};

} // namespace corvel
