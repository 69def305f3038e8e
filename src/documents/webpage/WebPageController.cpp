/*
 * Holds the web-page viewer's state and sends navigation through a WebNavigator. setActualId reads
 * Nombre and URL from pagina_web, substitutes the address's variables and navigates. The remaining
 * calls forward to the navigator.
 */
#include "documents/webpage/WebPageController.h"

#include "documents/webpage/WebNavigator.h"
#include "runtime/TvxQuery.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

WebPageController::WebPageController(WebNavigator& navigator)
    : m_navigator(navigator)
{
}

void WebPageController::setActualId(qint64 id)
{
    FActualId = id;
    // The loaded flag is cleared before the query, so a missing row or a query that raises leaves
    // Loaded() false and the viewer's ActualId() at 0.
    m_loaded = false;
    TvxQuery query;
    query.EstablecerConexion(1);
    query.Close();
    query.setTableName(QStringLiteral("pagina_web"));
    query.AddField(QStringLiteral("Nombre"));
    query.AddField(QStringLiteral("URL"));
    query.AddFilter(QStringLiteral("Id"), id);
    query.Open();
    // With no row there is no navigation, and FNombre is not written.
    if (query.Eof())
        return;
    FNombre = query.FieldByName(QStringLiteral("Nombre")).asString();
    const QString address = ResolvedAddress(query.FieldByName(QStringLiteral("URL")).asString());
    // The flag is set only after the address has been resolved.
    m_loaded = true;
    m_navigator.navigate(address);
}

void WebPageController::setURL(const QString& url)
{
    FURL = url;
    m_navigator.navigate(url);
}

QString WebPageController::Funcionalidades()
{
    return QStringLiteral("Codigo1=1;Nombre1=Visualizar;Codigo2=2;Nombre2=Actualizar;Items=2;");
}

// Reloads the page currently shown.
void WebPageController::Actualizar()
{
    m_navigator.reload();
}

void WebPageController::PaginaInicio()
{
    m_navigator.home();
}

void WebPageController::PaginaAnterior()
{
    // The navigator's error for a missing earlier page is swallowed, and the same goes for forward
    // below.
    try {
        m_navigator.back();
    } catch (...) { // no earlier page is not an error the user sees
    }
}

void WebPageController::PaginaSiguiente()
{
    try {
        m_navigator.forward();
    } catch (...) {
    }
}

QString WebPageController::ResolvedAddress(const QString& stored)
{
    // Substitutes for the web-address target, whose values go in unescaped.
    return ReemplazarVariables(stored, TargetText::WebAddress);
}

} // namespace corvel
