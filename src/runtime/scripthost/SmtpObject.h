#pragma once

#include "platform/data/MailClient.h"
#include "platform/script/api/ScriptObject.h"

namespace corvel {

// A script TIdSMTP: the mail client's settings, Connect (reaches the server and logs in),
// Send(message), Disconnect.
class SmtpObject : public script::ScriptObject {
public:
    // UseTLS values scripts write: utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS,
    // utUseExplicitTLS.
    enum UseTls { NoTlsSupport, UseImplicitTls, UseRequireTls, UseExplicitTls };

    explicit SmtpObject(const script::ScriptClass* cls)
        : ScriptObject(cls)
    {
        client.setSecurity(MailClient::Security::None);
    }

    // AuthType values: satNone sends no user, satDefault and satSASL log in when a user is set.
    enum AuthType { SatNone, SatDefault, SatSasl };

    MailClient client;
    bool connected = false;
    int authType = SatDefault;

    // The client as the settings stand, for one connection.
    MailClient session() const;

    int useTls() const { return m_useTls; }
    void setUseTls(int value);

private:
    int m_useTls = NoTlsSupport;
};

} // namespace corvel
