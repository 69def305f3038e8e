/*
 * Loads a stored page by id from the pagina_web table of data source 1 and drives a WebNavigator:
 * it substitutes variables into the stored address, then navigates to it.
 */
#include "documents/webpage/PaginaWeb.h"

#include "documents/webpage/WebNavigator.h"
#include "runtime/TvxQuery.h"
#include "runtime/VariableSubstitution.h"

namespace corvel {

PaginaWeb::PaginaWeb(WebNavigator& navigator)
    : m_navigator(navigator)
{
}

void PaginaWeb::setActualId(qint64 id)
{
    // The id and the loaded flag are reset before the query, so when no row is found the page
    // reports not loaded and nothing is navigated.
    FActualId = id;
    m_cargada = false;
    TvxQuery query;
    query.EstablecerConexion(1);
    query.Close();
    query.setTableName(QStringLiteral("pagina_web"));
    query.AddField(QStringLiteral("Nombre"));
    query.AddField(QStringLiteral("URL"));
    query.AddFilter(QStringLiteral("Id"), id);
    query.Open();
    if (query.Eof())
        return;
    FNombre = query.FieldByName(QStringLiteral("Nombre")).asString();
    const QString direccion = DireccionResuelta(query.FieldByName(QStringLiteral("URL")).asString());
    m_cargada = true;
    m_navigator.navigate(direccion);
}

// A given address is stored and opened as it is, with no substitution.
void PaginaWeb::setURL(const QString& url)
{
    FURL = url;
    m_navigator.navigate(url);
}

QString PaginaWeb::Funcionalidades()
{
    return QStringLiteral("Codigo1=1;Nombre1=Visualizar;Codigo2=2;Nombre2=Actualizar;Items=2;");
}

void PaginaWeb::Actualizar() { m_navigator.reload(); }

void PaginaWeb::PaginaInicio() { m_navigator.home(); }

void PaginaWeb::PaginaAnterior()
{
    // A failing back step is swallowed.
    try {
        m_navigator.back();
    } catch (...) { // no earlier page is not an error the user sees
    }
}

void PaginaWeb::PaginaSiguiente()
{
    try {
        m_navigator.forward();
    } catch (...) {
    }
}

QString PaginaWeb::DireccionResuelta(const QString& stored)
{
    // Variables are substituted for the web-address target.
    return ReemplazarVariables(stored, TextoDestino::DireccionWeb);
}

} // namespace corvel
