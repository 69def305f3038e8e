#pragma once

#include "platform/data/MailboxClient.h"
#include "platform/script/api/ScriptObject.h"

namespace corvel {

// A script TIdPOP3: a mail box's settings, Connect, CheckMessages, Retrieve, Delete,
// Disconnect.
class Pop3Object : public script::ScriptObject {
public:
    explicit Pop3Object(const script::ScriptClass* cls)
        : ScriptObject(cls)
    {
    }

    MailboxClient client;
    bool connected = false;
    int useTls = 0; // as TIdSMTP's UseTLS

    void requireConnection() const;
};

} // namespace corvel
