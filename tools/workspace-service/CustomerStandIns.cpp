// The customer's CRM command service and the taxpayer page, for tests on loopback.
#include "WorkspaceService.h"

#include "GuardedServer.h"

#include <QUrlQuery>
#include <chrono>
#include <thread>

namespace corvel::tools {

namespace {

// The explicit length keeps any embedded zero bytes in the UTF-8 text.
QString fromStd(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Copies an httplib request into a RecordedRequest; for form posts the body is also split into its
// fields, which handlers read back through field().
RecordedRequest recorded(const httplib::Request& req)
{
    RecordedRequest r;
    r.method = fromStd(req.method);
    r.path = fromStd(req.path);
    for (const auto& [k, v] : req.headers)
        r.headers.push_back({ fromStd(k), fromStd(v) });
    r.body = QByteArray(req.body.data(), qsizetype(req.body.size()));
    // rfind at position 0 is a prefix test, so a charset parameter after the type still matches.
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        // '+' becomes a space before decoding, as form encoding requires, because QUrlQuery leaves
        // '+' as it is.
        const QUrlQuery q(QString::fromUtf8(r.body).replace('+', ' '));
        for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
            r.parts.push_back({ k, QString(), v.toUtf8() });
    }
    return r;
}

const char* const kRequestPage = R"(<html><head><title>Consulta</title></head><body>
<iframe src="/cvc/stc/marco.html" width="10" height="10"></iframe>
<form method="post" action="/cvc/stc/resultado">
<input type="text" name="RUT"><input type="text" name="DV">
<input type="checkbox" name="acepto"><input type="submit" value="Consultar">
</form></body></html>)";

const char* const kFrame = "<html><body>marco</body></html>";

QByteArray answerPage(const QString& rut, const QString& dv)
{
    // Both values are HTML-escaped into the company name, and a RUT ending in 0 answers NO for
    // started activities: RUT 12345670 gives NO, while 12345678 gives SI.
    return QStringLiteral(
        "<html><body><iframe src=\"/cvc/stc/marco.html\" width=\"10\" height=\"10\"></iframe>"
        "<div><strong>Nombre o Raz\u00f3n Social&nbsp;:</strong></div>"
        "<div class=\"dato\">  Comercial Prueba %1-%2 Limitada  </div>"
        "<div>Contribuyente presenta Inicio de Actividades: %3</div></body></html>")
        .arg(rut.toHtmlEscaped(), dv.toHtmlEscaped(),
            rut.endsWith(QLatin1Char('0')) ? QStringLiteral("NO") : QStringLiteral("SI"))
        .toUtf8();
}

} // namespace

// A non-zero status makes every CRM post answer with that status and body instead of a new id;
// setting 0 brings the ids back.
void WorkspaceService::setCrmAnswer(int status, const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    m_crmStatus = status;
    m_crmBody = body;
}

void WorkspaceService::setCrmNextId(qint64 id)
{
    std::lock_guard lock(m_mutex);
    m_crmNextId = id;
}

void WorkspaceService::setTaxDelayMs(int ms)
{
    std::lock_guard lock(m_mutex);
    m_taxDelayMs = ms;
}

void WorkspaceService::routeCustomer()
{
    using namespace httplib;
    // Every post is recorded first, whatever answerError then does with it.
    m_server->Post("/epower/xmlservices.asp", [this](const Request& req, Response& res) {
        record(recorded(req));
        if (answerError(res))
            return;
        // The lock covers both reading the CRM settings and incrementing the id, so concurrent
        // posts never share an id.
        std::lock_guard lock(m_mutex);
        if (m_crmStatus != 0) {
            res.status = m_crmStatus;
            res.set_content(m_crmBody.toStdString(), "text/xml");
            return;
        }
        // Ids are written in hexadecimal and count up: with a next id of 255, the first post gets
        // "ff" and the next "100".
        const QByteArray answer = "<commandResult><data><newRecordId>" + QByteArray::number(m_crmNextId++, 16)
            + "</newRecordId></data></commandResult>";
        res.set_content(answer.toStdString(), "text/xml");
    });
    m_server->Get("/cvc/stc/stc.html", [this](const Request& req, Response& res) {
        record(recorded(req));
        if (!answerError(res))
            res.set_content(kRequestPage, "text/html; charset=utf-8");
    });
    // The frame is neither recorded nor passed to answerError, so it always loads.
    m_server->Get("/cvc/stc/marco.html",
        [](const Request&, Response& res) { res.set_content(kFrame, "text/html; charset=utf-8"); });
    m_server->Post("/cvc/stc/resultado", [this](const Request& req, Response& res) {
        const RecordedRequest r = recorded(req);
        record(r);
        if (answerError(res))
            return;
        // Fixed RUTs choose a case: 11111111 gets a page without a result, 33333333 a 500, and
        // 22222222 waits for the delay before the usual answer; any other RUT is answered at once.
        const QString rut = r.field(QStringLiteral("RUT"));
        if (rut == QLatin1String("11111111")) {
            res.set_content("<html><body><p>No ha sido posible completar su solicitud.</p></body></html>",
                "text/html; charset=utf-8");
            return;
        }
        if (rut == QLatin1String("33333333")) {
            res.status = 500;
            res.set_content("<html><body>Error interno</body></html>", "text/html; charset=utf-8");
            return;
        }
        if (rut == QLatin1String("22222222")) {
            int delay = 0;
            {
                std::lock_guard lock(m_mutex);
                delay = m_taxDelayMs;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        }
        const QByteArray page = answerPage(rut, r.field(QStringLiteral("DV")));
        res.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
    });
}

} // namespace corvel::tools
