#pragma once

// The stand-in services on 127.0.0.1:
//   POST /servicios/Corvel_espacio_trabajo.php   the workspace service (login)
//   GET  /servicios/Corvel/version_actual.html   the update service, and the setup files beside it
//   POST /servicios/Corvel_consulta.php          the HTTP query service ("sentencia", or "ci"/"c1".."cn")
//   POST /epower/xmlservices.asp                 the customer's CRM command service
//   GET  /cvc/stc/stc.html, POST /cvc/stc/resultado   the taxpayer page and its answers
// Every request is recorded; a configured error status answers every request with it.
// A body past MaxBodyBytes, chunked or not, is answered 413 (on its declared length, before it
// is read) and a body that cannot be read, or a "ci" outside 1..MaxStatements or naming a
// statement the request lacks, 400: refusals carry a short reason and never a session. The
// query service answers only a request whose "sesion" is one the workspace service gave out
// (403 otherwise), an answer holds at most AnswerBudget::MaxBytes of rows and a request's
// statements run within the statement time limit together. Queries and bodies past
// SmallBodyBytes wait for one of GuardedServer::Workers (503 when none comes free within
// WorkerWait); other requests do not. A request must arrive, and its answer leave, within the
// request timeout.

#include "QueryRunner.h"
#include "ServiceConfig.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
struct Request;
struct Response;
class ContentReader;
} // namespace httplib

namespace corvel::tools {

class GuardedServer;

// One request as the service received it; form parts in the order they came.
struct RecordedRequest {
    struct Part {
        QString name;
        QString fileName;
        QByteArray data;
    };
    QString method;
    QString path;
    QList<QPair<QString, QString>> headers;
    std::vector<Part> parts;
    QByteArray body; // raw bodies (the CRM's command documents)

    QString field(const QString& name) const; // "" when absent
    QString header(const QString& name) const;
};

class WorkspaceService {
public:
    static constexpr const char* WorkspacePath = "/servicios/Corvel_espacio_trabajo.php";
    static constexpr const char* QueryPath = "/servicios/Corvel_consulta.php";
    static constexpr const char* UpdatePrefix = "/servicios/Corvel/";
    static constexpr std::size_t MaxBodyBytes = 16 * 1024 * 1024;
    static constexpr std::size_t SmallBodyBytes = 64 * 1024;
    static constexpr std::chrono::seconds WorkerWait { 2 };
    static constexpr int MaxStatements = 1000;
    static constexpr std::size_t MaxSessions = 10000; // the oldest are forgotten past this

    explicit WorkspaceService(ServiceConfig config);
    ~WorkspaceService();

    // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its own; returns the port.
    int start(int port = 0);
    // Stops listening and waits for the running requests.
    void stop();
    int port() const { return m_port; }
    QString baseUrl() const;
    QString queryUrl() const;

    void setErrorStatus(int status);
    // The requests received, when the configuration keeps them (the program does not).
    std::vector<RecordedRequest> requests() const;
    void clearRequests();
    // How long reading one request, or writing one answer, may take (default 20 s).
    void setRequestTimeout(std::chrono::milliseconds timeout);
    // How long the statements of one query request may run together (default 30 s).
    void setStatementTimeout(std::chrono::seconds timeout);
    // A live session, as a login gets it, for a caller that does not log in.
    QByteArray openSession();

    // The CRM command service answers each document with the next Id (hexadecimal, from 1);
    // a status other than 0 answers with that status and body instead, as they stand.
    void setCrmAnswer(int status, const QByteArray& body);
    void setCrmNextId(qint64 id);
    // The taxpayer answer for the number "22222222" waits this long (default 3000 ms).
    void setTaxDelayMs(int ms);

    // The answer of the workspace service for a workspace code (exposed for the demo script);
    // a known workspace's answer opens a session.
    QByteArray workspaceAnswer(const QString& code);

private:
    void route();
    void routeCustomer(); // the CRM and taxpayer stand-ins
    bool answerError(httplib::Response& res);
    // Refuses, before its body is read, a request declared too large or one that finds no worker.
    bool admit(const httplib::Request& req, httplib::Response& res);
    // Reads and records a posted form; false when the answer is already given (a body that
    // could not be read, or the error the service was told to answer with).
    bool takePost(const httplib::Request& req, const httplib::ContentReader& reader, httplib::Response& res,
        RecordedRequest& r);
    // Answers a file of the folder by the name the path matched; 404 for anything else.
    void serveFile(const httplib::Request& req, httplib::Response& res, const QString& folder);
    void record(const RecordedRequest& r);
    bool liveSession(const QString& session) const;
    QString connectionParameters(const WorkspaceEntry& w) const;

    ServiceConfig m_config;
    std::atomic<std::chrono::seconds> m_statementTimeout;
    std::unique_ptr<GuardedServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    int m_errorStatus = 0;
    std::vector<RecordedRequest> m_requests;
    QSet<QByteArray> m_sessions;
    std::deque<QByteArray> m_sessionOrder;
    int m_crmStatus = 0;
    QByteArray m_crmBody;
    qint64 m_crmNextId = 1;
    int m_taxDelayMs = 3000;
};

} // namespace corvel::tools
