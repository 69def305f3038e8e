#pragma once

#include "platform/data/MailClient.h"

#include <QByteArray>
#include <QString>
#include <curl/curl.h>
#include <memory>

namespace corvel {

// One libcurl transfer with a mail server, set up as both mail clients talk: no signals, no
// proxy, the reply lines watched for the server's last refusal so that an error can name it.
// Each client adds what its own protocol needs on handle().
class MailTransfer {
public:
    // Whether a reply line is a refusal ("-ERR ...", "550 ...").
    using RefusalTest = bool (*)(const QByteArray& line);

    MailTransfer(const QString& url, RefusalTest refused);
    MailTransfer(const MailTransfer&) = delete;
    MailTransfer& operator=(const MailTransfer&) = delete;

    CURL* handle() const { return m_handle.get(); }
    // A zero connect time leaves libcurl's own limit.
    void setTimeouts(int connectMs, int totalMs);
    // TLS as `security` asks (an implicit one is in the URL's scheme); the server's certificate
    // and name checked when `verifyPeer`.
    void setSecurity(MailClient::Security security, bool verifyPeer);
    void setLogin(const QString& user, const QString& password);
    // The reply's body goes to `body`; by default it is dropped.
    void keepBody(QByteArray* body);
    // Raises CorvelError "<detail>[: <refusal>] (<server>)" when the transfer failed.
    void perform(const QString& server);

private:
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user);

    std::unique_ptr<CURL, void (*)(CURL*)> m_handle;
    RefusalTest m_refused;
    QByteArray m_refusal;
    char m_error[CURL_ERROR_SIZE] = {};
};

} // namespace corvel
