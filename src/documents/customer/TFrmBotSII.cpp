/*
 * A queued lookup driver runs one taxpayer lookup at a time against the injected page. begin()
 * loads the service page, and the first main-document load submits RUT and DV through the form
 * script. The second load reads the body, and LeerResultadoSII parses it into the name and the
 * activity flag. FTipoPagina counts the loads and m_query tags script answers, so a late answer
 * from an earlier lookup changes nothing. Each end, whether result, failure or time-out, goes
 * through finish() and then next(), which starts the oldest queued request.
 */
#include "documents/customer/TFrmBotSII.h"

#include "documents/customer/WebTaxpayerPage.h"
#include "runtime/CorvelConfig.h"
#include "runtime/EventLog.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvel {

namespace {

// Fills the named elements of the page's first form by their kind, then submits it. Answers
// "" when sent, otherwise why not, also when the page makes the script fail.
const char* const kSend = R"(
(function (valores) {
 try {
  function FormularioHTML(documento, indice) { return documento.forms.length > indice ? documento.forms[indice] : null; }
  function AsignarCampoHTML(formulario, nombre, valor, indice) {
    var n = 0;
    for (var i = 0; i < formulario.elements.length; i++) {
      var e = formulario.elements[i];
      if (e.name !== nombre) continue;
      if (n++ !== indice) continue;
      var tag = e.tagName.toUpperCase();
      if (tag === 'INPUT') {
        var tipo = (e.type || '').toLowerCase();
        if (tipo === 'radio' || tipo === 'checkbox') e.checked = (valor === 'checked'); else e.value = valor;
      } else if (tag === 'SELECT' || tag === 'TEXTAREA') {
        e.value = valor;
      }
      return;
    }
  }
  var f = FormularioHTML(document, 0);
  if (!f) return 'la pagina no tiene formulario';
  AsignarCampoHTML(f, 'RUT', valores[0], 0);
  AsignarCampoHTML(f, 'DV', valores[1], 0);
  f.submit();
  return '';
 } catch (e) {
  return 'error en la pagina: ' + e;
 }
})(%1)
)";

} // namespace

TFrmBotSII::TFrmBotSII(std::unique_ptr<TaxpayerPage> page, QObject* parent)
    : QObject(parent)
    , m_page(page ? std::move(page) : std::make_unique<WebTaxpayerPage>())
{
    // An empty address is not rejected here; begin() reports it as a failure on each lookup.
    m_address = CorvelConfig::value(QStringLiteral("taxpayer/address"));
    // toInt() gives 0 for a missing or non-numeric setting, so only a positive count replaces the
    // 30000 ms default; for example, 45 gives 45000.
    const int seconds = CorvelConfig::value(QStringLiteral("taxpayer/timeout_seconds")).toInt();
    if (seconds > 0)
        m_timeoutMs = seconds * 1000;
    m_timer.setSingleShot(true);
    // The time-out stops the page's loading before failing, so a load that arrives afterwards
    // finds m_busy false and is dropped.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_page->stop();
        fail(QStringLiteral("sin respuesta en %1 segundos").arg(m_timeoutMs / 1000.0));
    });
    // Every main-document load enters the state machine through documentComplete.
    m_page->loaded = [this](bool ok, const QString& error) { documentComplete(ok, error); };
}

TFrmBotSII::~TFrmBotSII()
{
    // Clears the page's callback so nothing the page reports while it is torn down reaches this
    // object.
    m_page->loaded = nullptr;
}

QString TFrmBotSII::errorMessage()
{
    return QStringLiteral(
        "Error al acceder a la pagina del Servicio de Impuestos Internos, intente nuevamente");
}

void TFrmBotSII::BuscarInformacionSII()
{
    // A request made during a lookup copies the current RUT and DV into the queue, so calling
    // setRUT later does not change it.
    if (m_busy) {
        m_pending.emplace_back(m_rut, m_dv);
        return;
    }
    begin();
}

void TFrmBotSII::begin()
{
    m_busy = true;
    // A new query number makes script answers that belong to the previous lookup fail the check in
    // their callbacks.
    ++m_query;
    // Fixes the RUT and DV for this lookup; the script and the failure log use these copies even
    // if the caller changes RUT() and DV() meanwhile.
    m_sent = { m_rut, m_dv };
    // 1 means the next load is the empty form page; the counter becomes 2 once the form has been
    // submitted.
    FTipoPagina = 1;
    if (m_address.trimmed().isEmpty()) {
        fail(QStringLiteral("falta la direccion del servicio en corvel.ini ([taxpayer] address)"));
        return;
    }
    QString base = m_address.trimmed();
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("https://"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The timer covers the whole lookup, across both loads and both scripts, not each step
    // separately.
    m_timer.start(m_timeoutMs);
    m_page->navigate(base + QLatin1String("/cvc/stc/stc.html"));
}

void TFrmBotSII::documentComplete(bool ok, const QString& error)
{
    // Loads that come after the lookup has ended, for example the result page arriving after a
    // time-out, are ignored.
    if (!m_busy)
        return;
    if (!ok) {
        fail(error);
        return;
    }
    // Post-increment: the first load submits the form and the second reads the answer; any load
    // after that falls through both branches and does nothing.
    const int state = FTipoPagina++;
    if (state == 1)
        EnviarSolicitudSII();
    else if (state == 2)
        readResult();
}

void TFrmBotSII::EnviarSolicitudSII()
{
    // The values go into the script as a compact JSON array of two strings, so quotes or
    // backslashes inside RUT or DV stay inside JavaScript string literals; for example, RUT 1 and
    // DV 9 give ["1","9"].
    const QString values = QString::fromUtf8(
        QJsonDocument(QJsonArray { m_sent.first, m_sent.second }).toJson(QJsonDocument::Compact));
    const quint64 query = m_query;
    // The form script returns an empty string once it has submitted the form; any other text is
    // its reason for failing, which includes a page with no form.
    m_page->runScript(QString::fromLatin1(kSend).arg(values), [this, query](const QString& reason) {
        // A successful submit does nothing here; the lookup continues when the result page's load
        // arrives.
        if (query == m_query && m_busy && !reason.isEmpty())
            fail(reason);
    });
}

void TFrmBotSII::readResult()
{
    const quint64 query = m_query;
    m_page->runScript(
        QStringLiteral("document.body ? document.body.innerHTML : ''"), [this, query](const QString& body) {
            if (query != m_query || !m_busy)
                return;
            // Replaced only on success; after a failure RazonSocial and EmpresaActiva keep the
            // previous lookup's values.
            std::tie(m_razonSocial, m_activeCompany) = LeerResultadoSII(body);
            m_title
                = QStringLiteral("RUT [] Razon Social [%1] Activa[%2]").arg(m_razonSocial, m_activeCompany);
            // finish() runs before the callback, so busy() is already false when the callback is
            // called and a lookup started from it does not queue.
            finish();
            if (m_callBack)
                m_callBack(QStringLiteral("Llamando a Call back"));
            // Starts the next queued request, if any, only after the caller has seen this result.
            next();
        });
}

void TFrmBotSII::finish()
{
    m_timer.stop();
    m_busy = false;
}

void TFrmBotSII::next()
{
    if (m_busy || m_pending.empty())
        return;
    std::tie(m_rut, m_dv) = m_pending.front();
    m_pending.pop_front();
    begin();
}

void TFrmBotSII::fail(const QString& reason)
{
    // Logs the RUT and DV this lookup sent, not the current properties.
    EscribirLog(
        QStringLiteral("Consulta de contribuyente %1-%2: %3").arg(m_sent.first, m_sent.second, reason));
    finish();
    if (m_failure)
        m_failure(errorMessage() + QStringLiteral(" (") + reason + QLatin1Char(')'));
    next();
}

QString TFrmBotSII::TextoDespuesDe(const QString& text, const QString& marker)
{
    const qsizetype p = text.indexOf(marker);
    // When the marker is missing, the whole text is returned unchanged, so the parse chain in
    // LeerResultadoSII keeps going on the uncut text.
    return p < 0 ? text : text.mid(p + marker.size());
}

std::pair<QString, QString> TFrmBotSII::LeerResultadoSII(const QString& body)
{
    // Upper-casing makes every marker match regardless of case, and it also means both returned
    // values come back in upper case.
    const QString page = body.toUpper();
    // The service's refusal text yields two empty strings instead of leftovers from a partial
    // parse.
    if (page.contains(QLatin1String("NO HA SIDO POSIBLE COMPLETAR SU SOLICITUD")))
        return {};
    QString companyName, activeCompany;
    QString name = page;
    const QString nameMarker = QStringLiteral("<STRONG>NOMBRE O RAZ");
    // The name marker is cut at its start and matches only the first part of the label, so its
    // ending after RAZ plays no part; without the marker the search runs over the whole page.
    if (const qsizetype p = name.indexOf(nameMarker); p >= 0)
        name = name.mid(p);
    // Three cuts in turn (after the label's </STRONG>, after its </DIV>, after the next tag's >)
    // and then up to the next </DIV>: for example, <strong>Nombre o Raz…</strong></div><div
    // class=v> Alfa </div> gives ALFA.
    name = TextoDespuesDe(name, QStringLiteral("</STRONG>"));
    name = TextoDespuesDe(name, QStringLiteral("</DIV>"));
    name = TextoDespuesDe(name, QStringLiteral(">"));
    // No closing </DIV> after the cuts leaves the name empty.
    if (const qsizetype closing = name.indexOf(QLatin1String("</DIV>")); closing >= 0)
        companyName = name.left(closing).trimmed();
    const QString activityMarker = QStringLiteral("CONTRIBUYENTE PRESENTA INICIO DE ACTIVIDADES:");
    // Skips one character after the colon and takes the next two, so ACTIVIDADES: SI gives SI; a
    // shorter tail gives fewer characters.
    if (const qsizetype p = page.indexOf(activityMarker); p >= 0)
        activeCompany = page.mid(p + activityMarker.size() + 1, 2);
    return { companyName, activeCompany };
}

} // namespace corvel
