#include "WorkspaceService.h"

#include "GuardedServer.h"
#include "platform/core/CorvelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace corvel::tools {

namespace {

QString fromStd(const std::string& s)
{
    // The explicit length lets an embedded NUL pass through instead of ending the text.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The body of a POST as ordered parts: multipart, or form-URL-encoded. False when the body
// could not be read (too large, or broken multipart); the parts are then dropped. The body is
// counted here: a chunked one declares no length the server could refuse beforehand.
bool readRequest(
    const httplib::Request& req, const httplib::ContentReader& reader, RecordedRequest& r, bool& tooLarge)
{
    r.method = fromStd(req.method);
    r.path = fromStd(req.path);
    for (const auto& [k, v] : req.headers)
        r.headers.push_back({ fromStd(k), fromStd(v) });
    // One running total covers names, file names and data of all parts, so the limit applies to
    // the whole body, not to each part.
    std::size_t received = 0;
    tooLarge = false;
    const auto fits = [&](std::size_t length) {
        received += length;
        // Example with the 16 MiB limit: chunks of 10 MiB then 7 MiB reach 17 MiB on the second
        // call, so tooLarge is set and false stops the reader.
        tooLarge = received > WorkspaceService::MaxBodyBytes;
        return !tooLarge;
    };
    bool read = false;
    if (req.is_multipart_form_data()) {
        read = reader(
            [&](const httplib::MultipartFormData& file) {
                r.parts.push_back({ fromStd(file.name), fromStd(file.filename), {} });
                return fits(file.name.size() + file.filename.size());
            },
            [&](const char* data, size_t length) {
                // Data before any part header has no part to join; refusing it fails the read,
                // which is answered 400.
                if (r.parts.empty() || !fits(length))
                    return false;
                r.parts.back().data.append(data, qsizetype(length));
                return true;
            });
    } else {
        QByteArray body;
        read = reader([&](const char* data, size_t length) {
            if (!fits(length))
                return false;
            body.append(data, qsizetype(length));
            return true;
        });
        // QUrlQuery does not turn '+' into a space, so it is replaced before decoding; a literal
        // plus sent as %2B is decoded only afterwards and survives.
        const QUrlQuery q(QString::fromUtf8(body).replace('+', ' '));
        for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
            r.parts.push_back({ k, QString(), v.toUtf8() });
    }
    // A failed read is still recorded, but only with its method, path and headers.
    if (!read)
        r.parts.clear();
    // Both are checked, so a body past the limit counts as unread whatever the reader returned.
    return read && !tooLarge;
}

void refuse(httplib::Response& res, int status, const QString& reason)
{
    res.status = status;
    res.set_content(reason.toStdString(), "text/plain; charset=utf-8");
}

// A body the service could not read: past the limit, or broken. What is left of it stays in the
// connection, which therefore carries no other request.
void refuseBody(httplib::Response& res, bool tooLarge)
{
    // The unread rest of the body would otherwise be parsed as the next request on this
    // connection.
    res.set_header("Connection", "close");
    GuardedServer::closeAfterAnswer();
    // A 413 already set on the response stays 413 even when this reader did not count the excess.
    if (tooLarge || res.status == 413)
        refuse(res, 413,
            QStringLiteral("solicitud demasiado grande: mas de %1 MB")
                .arg(WorkspaceService::MaxBodyBytes >> 20));
    else
        refuse(res, 400, QStringLiteral("solicitud no valida"));
}

// The statements of a query request: "sentencia", or "c1".."cn" for "ci" = n. Raises with the
// refusal's reason.
QStringList statementsOf(const RecordedRequest& r)
{
    const QString count = r.field(QStringLiteral("ci"));
    // Without "ci" the one statement is "sentencia", an empty string when that field is absent
    // too.
    if (count.isEmpty())
        return { r.field(QStringLiteral("sentencia")) };
    bool ok = false;
    const int n = count.toInt(&ok);
    // toInt fails on non-numeric text; n must lie in 1..MaxStatements, and only 20 characters of a
    // bad value are echoed back.
    if (!ok || n < 1 || n > WorkspaceService::MaxStatements)
        throw CorvelError(QStringLiteral("ci no valido: %1").arg(count.left(20)));
    // The first value of each name wins, as in field(), and one map avoids scanning all parts for
    // each statement.
    QHash<QString, QString> parts;
    for (const auto& p : r.parts)
        if (!parts.contains(p.name))
            parts.insert(p.name, QString::fromUtf8(p.data));
    QStringList statements;
    // Example: ci=2 with c1 and c2 yields both in order; ci=3 with the same parts raises "falta
    // c3".
    for (int i = 1; i <= n; ++i) {
        const auto found = parts.constFind(QStringLiteral("c%1").arg(i));
        if (found == parts.constEnd())
            throw CorvelError(QStringLiteral("falta c%1").arg(i));
        statements << *found;
    }
    return statements;
}

QJsonObject toJson(const RecordedRequest& r)
{
    QJsonArray parts;
    for (const auto& p : r.parts) {
        QJsonObject o { { "name", p.name } };
        // Only parts that arrived with a file name, from multipart uploads, get a "file" key.
        if (!p.fileName.isEmpty())
            o.insert("file", p.fileName);
        o.insert("value", QString::fromUtf8(p.data));
        parts.push_back(o);
    }
    return { { "method", r.method }, { "path", r.path }, { "parts", parts } };
}

bool safeFileName(const std::string& name)
{
    // A leading dot excludes ".", ".." and hidden names, and no separator of either kind means the
    // joined path names an entry of the folder itself.
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos;
}

} // namespace

QString RecordedRequest::field(const QString& name) const
{
    // The first part with the name is returned; a later duplicate is never seen.
    for (const auto& p : parts)
        if (p.name == name)
            return QString::fromUtf8(p.data);
    return {};
}

QString RecordedRequest::header(const QString& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

WorkspaceService::WorkspaceService(ServiceConfig config)
    : m_config(std::move(config))
    , m_statementTimeout(std::chrono::seconds(std::max(1, m_config.statementSeconds)))
    // Room for the headers and the multipart framing around the largest body.
    , m_server(std::make_unique<GuardedServer>(MaxBodyBytes + (1 << 20)))
    , m_errorStatus(m_config.errorStatus)
{
    // The server's own payload limit matches the total that readRequest counts.
    m_server->set_payload_max_length(MaxBodyBytes);
    route();
}

WorkspaceService::~WorkspaceService()
{
    stop();
}

int WorkspaceService::start(int port)
{
    // bind_to_any_port returns the port it got; a failed bind to a given port becomes -1, so one
    // check below covers both.
    if (port == 0)
        m_port = m_server->bind_to_any_port("127.0.0.1");
    else
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    if (m_port <= 0)
        throw CorvelError(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
    m_server->widenBacklog();
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // start returns only once the listening thread reports running, so a caller can send a request
    // right away.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void WorkspaceService::stop()
{
    // joinable makes a second stop, such as the destructor's after an explicit one, or a stop
    // before start, do nothing.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

QString WorkspaceService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString WorkspaceService::queryUrl() const
{
    return baseUrl() + QLatin1String(QueryPath);
}

void WorkspaceService::setErrorStatus(int status)
{
    std::lock_guard lock(m_mutex);
    m_errorStatus = status;
}

std::vector<RecordedRequest> WorkspaceService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void WorkspaceService::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void WorkspaceService::setRequestTimeout(std::chrono::milliseconds timeout)
{
    m_server->setPhaseTimeout(timeout);
}

void WorkspaceService::setStatementTimeout(std::chrono::seconds timeout)
{
    m_statementTimeout = timeout;
}

QByteArray WorkspaceService::openSession()
{
    // 64 random bits written in hexadecimal, at most 16 characters.
    const QByteArray session = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    std::lock_guard lock(m_mutex);
    m_sessions.insert(session);
    m_sessionOrder.push_back(session);
    // Set and deque grow and shrink together; the 10001st session evicts the oldest from both.
    if (m_sessionOrder.size() > MaxSessions) {
        m_sessions.remove(m_sessionOrder.front());
        m_sessionOrder.pop_front();
    }
    return session;
}

bool WorkspaceService::liveSession(const QString& session) const
{
    std::lock_guard lock(m_mutex);
    // Sessions are hexadecimal, so the Latin-1 bytes match those handed out.
    return m_sessions.contains(session.toLatin1());
}

void WorkspaceService::record(const RecordedRequest& r)
{
    std::lock_guard lock(m_mutex);
    // Writing under the lock keeps lines from concurrent handlers from interleaving; a file that
    // fails to open silently drops the line.
    if (m_config.keepRequests)
        m_requests.push_back(r);
    if (!m_config.recordFile.isEmpty()) {
        QFile f(m_config.recordFile);
        if (f.open(QIODevice::Append))
            f.write(QJsonDocument(toJson(r)).toJson(QJsonDocument::Compact) + '\n');
    }
}

bool WorkspaceService::answerError(httplib::Response& res)
{
    std::lock_guard lock(m_mutex);
    // Status 0 means no error is configured and the request is served normally.
    if (m_errorStatus == 0)
        return false;
    res.status = m_errorStatus;
    res.set_content("error configurado", "text/plain");
    return true;
}

QString WorkspaceService::connectionParameters(const WorkspaceEntry& w) const
{
    // Configured parameters are used as they stand, with each "{url}" replaced by the query URL.
    if (!w.connectionParameters.isEmpty())
        return QString(w.connectionParameters).replace(QLatin1String("{url}"), queryUrl());
    // The connection string is a parameter line: ";" inside a value is written "\;".
    const auto item = [](const char* name, const QString& v) {
        // Example: a key "a;b" becomes "Clave=a\;b;".
        return QStringLiteral("%1=%2;").arg(
            QLatin1String(name), QString(v).replace(';', QLatin1String("\\;")));
    };
    const QString connectString = item("URL", queryUrl()) + item("Servidor", w.server)
        + item("Puerto", w.port) + item("Usuario", w.usuario) + item("Clave", w.key)
        + item("Nombre_base", w.databaseName);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Parametros_conexion>"
                          "<Tipo_conexion>HTTP</Tipo_conexion><Tipo_base_datos>%1</Tipo_base_datos>"
                          "<Cadena_conexion>%2</Cadena_conexion><Prefijo_tablas>%3</Prefijo_tablas>"
                          "</Parametros_conexion>")
        .arg(w.databaseType.toHtmlEscaped(), connectString.toHtmlEscaped(), w.tablePrefix.toHtmlEscaped());
}

QByteArray WorkspaceService::workspaceAnswer(const QString& code)
{
    const WorkspaceEntry* w = m_config.workspace(code);
    // A workspace it does not know gets no parameters, so no use for a live session either.
    QByteArray answer = "Sesion="
        + (w ? openSession() : QByteArray::number(QRandomGenerator::system()->generate64(), 16)) + ';';
    // Percent-encoding turns the ';' and '=' of the XML into escapes, so they cannot be mistaken
    // for the answer's own separators.
    if (w)
        answer += "ParametrosConexionMN=" + connectionParameters(*w).toUtf8().toPercentEncoding() + ';';
    return answer;
}

void WorkspaceService::serveFile(const httplib::Request& req, httplib::Response& res, const QString& folder)
{
    // The request is recorded before the error check and the 404, so refused GETs appear in the
    // record too.
    RecordedRequest r;
    r.method = fromStd(req.method);
    r.path = fromStd(req.path);
    for (const auto& [k, v] : req.headers)
        r.headers.push_back({ fromStd(k), fromStd(v) });
    record(r);
    if (answerError(res))
        return;
    // The first capture group of the route's pattern, a name with no slash.
    const std::string name = req.matches[1];
    QFile f(QDir(folder).filePath(fromStd(name)));
    // An unconfigured folder answers 404 instead of resolving names against the current directory.
    if (folder.isEmpty() || !safeFileName(name) || !f.open(QIODevice::ReadOnly)) {
        res.status = 404;
        res.set_content("no encontrado", "text/plain");
        return;
    }
    const QByteArray bytes = f.readAll();
    // Only ".html" files go out as HTML; any other file goes out as octet-stream.
    const bool html = QFileInfo(f.fileName()).suffix() == QLatin1String("html");
    res.set_content(bytes.constData(), size_t(bytes.size()),
        html ? "text/html; charset=utf-8" : "application/octet-stream");
}

bool WorkspaceService::takePost(const httplib::Request& req, const httplib::ContentReader& reader,
    httplib::Response& res, RecordedRequest& r)
{
    bool tooLarge = false;
    const bool read = readRequest(req, reader, r, tooLarge);
    // Recording comes before any refusal, so unreadable and errored posts are kept too.
    record(r);
    if (!read) {
        refuseBody(res, tooLarge);
        return false;
    }
    return !answerError(res);
}

bool WorkspaceService::admit(const httplib::Request& req, httplib::Response& res)
{
    const bool declared = req.has_header("Content-Length");
    // An absent or non-numeric header parses as 0; declared tells an absent header from a real
    // "0".
    const auto length = std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10);
    // A declared length over the server's request limit is refused before any byte of the body is
    // read.
    if (declared && length > m_server->maxRequestBytes()) {
        refuseBody(res, true);
        return false;
    }
    // A body of no declared length (chunked) may be as large as any.
    const bool body = declared ? length > SmallBodyBytes : req.method != "GET" && req.method != "HEAD";
    // A query is always heavy; otherwise only a large or undeclared body is, so a 100 KB form post
    // counts and a page GET does not.
    const bool heavy = req.path == QueryPath || body;
    if (heavy && !m_server->holdWorker(WorkerWait)) {
        // Closing the connection drops any body already on its way.
        refuse(res, 503, QStringLiteral("servicio ocupado: intente de nuevo"));
        GuardedServer::closeAfterAnswer();
        return false;
    }
    return true;
}

void WorkspaceService::route()
{
    using namespace httplib;
    m_server->set_pre_routing_handler([this](const Request& req, Response& res) {
        // Unhandled lets routing reach the handlers; Handled means admit has already written the
        // answer.
        return admit(req, res) ? Server::HandlerResponse::Unhandled : Server::HandlerResponse::Handled;
    });
    m_server->Post(WorkspacePath, [this](const Request& req, Response& res, const ContentReader& reader) {
        RecordedRequest r;
        if (!takePost(req, reader, res, r))
            return;
        // Only a known workspace code yields a session and connection parameters.
        res.set_content(
            workspaceAnswer(r.field(QStringLiteral("espacio_trabajo"))).toStdString(), "text/html");
    });

    m_server->Post(QueryPath, [this](const Request& req, Response& res, const ContentReader& reader) {
        RecordedRequest r;
        if (!takePost(req, reader, res, r))
            return;
        // The session is checked after takePost, so the request is recorded and a configured error
        // takes precedence over 403.
        if (!liveSession(r.field(QStringLiteral("sesion"))))
            return refuse(res, 403, QStringLiteral("sesion no valida"));
        // Absent fields come through as empty strings.
        QueryTarget t { r.field("servidor"), r.field("puerto"), r.field("usuario"), r.field("clave"),
            r.field("nombre_base") };
        QStringList statements;
        try {
            statements = statementsOf(r);
        } catch (const CorvelError& e) {
            return refuse(res, 400, e.message());
        }
        const QByteArray text
            = QueryRunner(m_config.dataFolder, m_statementTimeout.load()).run(t, statements);
        res.set_content(text.constData(), size_t(text.size()), "text/plain; charset=utf-8");
    });

    m_server->Get(R"(/servicios/Corvel/([^/]+))",
        [this](const Request& req, Response& res) { serveFile(req, res, m_config.updateFolder); });
    m_server->Get(R"(/paginas/([^/]+))",
        [this](const Request& req, Response& res) { serveFile(req, res, m_config.pagesFolder); });
    routeCustomer();
}

} // namespace corvel::tools
