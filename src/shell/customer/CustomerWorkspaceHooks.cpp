/*
 * Gives the main window its customer-specific behaviour. Each hook first checks the id it was
 * given and whether the session's workspace is in customerList (alertList for the alerts); when
 * not, it returns false or nothing so the caller keeps its plain behaviour. The dashboards are
 * built from CustomerData into one HTML string, written by writePage to a temporary file and
 * handed to the shell as a generated page. Settings are trimmed and stripped of trailing slashes
 * once, in the constructor, so later code can append paths that start with "/".
 */
#include "shell/customer/CustomerWorkspaceHooks.h"

#include "platform/core/CorvelError.h"
#include "runtime/CorvelConfig.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TextRoutines.h"
#include "shell/customer/BillingDashboard.h"
#include "shell/customer/CustomerData.h"
#include "shell/customer/CustomerShell.h"
#include "shell/customer/CustomerStatements.h"
#include "shell/customer/SalesDashboard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace corvel {

namespace {

QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

CustomerWorkspaceHooks::Settings CustomerWorkspaceHooks::programSettings()
{
    // The session values are lambdas, so each call reads PControl as it is then instead of at
    // construction.
    return { CorvelConfig::value(QStringLiteral("customer/intranet")).trimmed(),
        CorvelConfig::value(QStringLiteral("customer/templates")).trimmed(),
        [] { return PControl.NombreEspacioTrabajo; }, [] { return qint64(PControl.IdUsuario); },
        [] { return PControl.Variables; } };
}

CustomerWorkspaceHooks::CustomerWorkspaceHooks(CustomerShell& shell, CustomerData& data, Settings settings)
    : m_shell(shell)
    , m_data(data)
    , m_settings(std::move(settings))
{
    // Done once here so that "/Vantix/" and "/plantilla/" appended later never give a doubled
    // slash.
    m_settings.intranet = withoutTrailingSlash(m_settings.intranet);
    m_settings.templates = withoutTrailingSlash(m_settings.templates);
}

bool CustomerWorkspaceHooks::isCustomerWorkspace() const
{
    return EstaEnLista(m_settings.workspace(), customerList());
}

bool CustomerWorkspaceHooks::openDataSet(qint64 id)
{
    // Any other id or workspace returns false, so the caller opens the data set itself.
    if (id != 3208 || !isCustomerWorkspace())
        return false;
    // Checked only once the id and workspace match, so a missing setting raises only for this data
    // set.
    if (m_settings.intranet.isEmpty())
        throw CorvelError(
            QStringLiteral("corvel.ini no indica la intranet del cliente ([customer] intranet)"));
    m_shell.openExternal(m_settings.intranet + QStringLiteral("/Vantix/?u=%1").arg(m_settings.user()));
    return true;
}

bool CustomerWorkspaceHooks::openWebPage(qint64 id)
{
    if ((id != 15 && id != 16) || !isCustomerWorkspace())
        return false;
    // Page 15 opens the sales dashboard, page 16 the billing one.
    if (id == 15)
        MostrarTableroMetas();
    else
        MostrarTableroAgencias();
    return true;
}

std::optional<int> CustomerWorkspaceHooks::formImage(qint64 id)
{
    if (id == 7 && isCustomerWorkspace())
        return 17;
    return std::nullopt;
}

void CustomerWorkspaceHooks::shownForm(const QString& tabla, qint64 id)
{
    // All three must hold: the id, the table name "formulario" and a workspace in alertList.
    if (id == 51 && tabla == QLatin1String("formulario") && EstaEnLista(m_settings.workspace(), alertList()))
        MostrarAlertas();
}

void CustomerWorkspaceHooks::requireTemplates() const
{
    // Without it the page would open with neither charts nor styles, and no word why.
    if (m_settings.templates.isEmpty())
        throw CorvelError(QStringLiteral(
            "corvel.ini no indica el servidor de plantillas de los tableros ([customer] templates)"));
}

void CustomerWorkspaceHooks::MostrarTableroAgencias()
{
    requireTemplates();
    BillingDashboard dashboard(m_data, m_settings.templates);
    showPage(dashboard.page(), QStringLiteral("Analisis de Facturacion"));
}

void CustomerWorkspaceHooks::MostrarTableroMetas()
{
    requireTemplates();
    SalesDashboard dashboard(m_data, m_settings.templates);
    showPage(dashboard.page(), QStringLiteral("Analisis de Oportunidades"));
}

void CustomerWorkspaceHooks::showPage(const QString& page, const QString& caption)
{
    m_shell.showGeneratedPage(writePage(page), caption);
}

QString CustomerWorkspaceHooks::writePage(const QString& page)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/corvel-XXXXXX.html"));
    // Kept after the QTemporaryFile is destroyed on return; the shell removes the file once its
    // tab closes.
    file.setAutoRemove(false);
    if (!file.open())
        throw CorvelError(QStringLiteral("no se pudo crear el archivo temporal: %1").arg(file.errorString()));
    const QByteArray bytes = page.toUtf8();
    // A short write or a failed flush removes the partial file before throwing, so no half page is
    // left behind; the error text is read before remove, which could replace it.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.remove();
        throw CorvelError(QStringLiteral("no se pudo escribir %1: %2").arg(file.fileName(), error));
    }
    return file.fileName();
}

void CustomerWorkspaceHooks::MostrarAlertas()
{
    TOParser variables(m_settings.variables());
    // The company is the IdRegistro field of the session's variables text.
    const qint64 company = variables.FieldByName(QStringLiteral("IdRegistro")).AsInteger();
    const QVector<ResultRow> alerts
        = m_data.rows(CustomerStatements::kCrm, CustomerStatements::alerts(company));
    // One modal window per alert, in row order; nothing is shown when there are no rows.
    for (const ResultRow& alert : alerts)
        m_shell.showAlert(alert.value(QStringLiteral("Alert_Text")).toString());
}

} // namespace corvel
