/*
 * Keeps a map from ribbon item name to a parameterless handler, refuses a second handler for the
 * same name, and lists the items meant to do nothing. The list overload wraps one item-taking
 * handler in a closure per item, so one function can serve many items and still learn which was
 * clicked. run is the dispatch point: it reports whether the name is known, separately from
 * whether a handler actually ran.
 */
#include "shell/RibbonCommands.h"

#include "platform/core/CorvelError.h"

namespace corvel {

void RibbonCommands::add(const QString& item, Handler handler)
{
    // The check comes before the insert, so an earlier handler is never silently replaced.
    if (m_handlers.contains(item))
        throw CorvelError(QStringLiteral("El elemento de la cinta %1 ya tiene una acción").arg(item));
    m_handlers.insert(item, std::move(handler));
}

void RibbonCommands::add(const QStringList& items, const std::function<void(const QString&)>& handler)
{
    // Each closure copies the handler and its own item name; if an item in the middle is a
    // duplicate, the items before it stay registered when the exception leaves.
    for (const QString& item : items)
        add(item, [handler, item] { handler(item); });
}

void RibbonCommands::remove(const QStringList& items)
{
    // Names that are not present are ignored, so removing a list twice is harmless.
    for (const QString& item : items)
        m_handlers.remove(item);
}

bool RibbonCommands::run(const QString& item) const
{
    const auto handler = m_handlers.constFind(item);
    if (handler == m_handlers.constEnd())
        return false;
    // An empty std::function is registered but not called; run still returns true because the item
    // is known.
    if (*handler)
        (*handler)();
    return true;
}

const QStringList& RibbonCommands::inert()
{
    // Built once on first call; these names are only listed, not registered, so handles() is false
    // for them unless a handler is added.
    static const QStringList all = {
        // "Inicio"
        QStringLiteral("blPrimeraPagina"),
        QStringLiteral("blPaginaAnterior"),
        QStringLiteral("blPaginaSiguiente"),
        QStringLiteral("blUltimaPagina"),
        QStringLiteral("bEjecutar"),
        QStringLiteral("blImportar"),
        QStringLiteral("dxBarLargeButton96"),
        QStringLiteral("blAlertas"),
        QStringLiteral("dxBarLargeButton11"),
        QStringLiteral("dxbSave"),
        // "Calendario"
        QStringLiteral("blDia"),
        QStringLiteral("blSemanaLaboral"),
        QStringLiteral("blSemanaCompleta"),
        QStringLiteral("blMes"),
        QStringLiteral("blGantt"),
        // "Diseño"
        QStringLiteral("dxBarLargeButton21"),
        QStringLiteral("dxBarLargeButton42"),
        // "Seguros", "Acciones"
        QStringLiteral("dxBarLargeButton27"),
        QStringLiteral("dxBarLargeButton29"),
        QStringLiteral("dxBarLargeButton34"),
        QStringLiteral("dxBarLargeButton28"),
        QStringLiteral("dxBarLargeButton61"),
        // "Budget" buttons placed in no group
        QStringLiteral("dxBarLargeButton46"),
        QStringLiteral("dxBarLargeButton49"),
        QStringLiteral("dxBarLargeButton50"),
        QStringLiteral("dxBarLargeButton62"),
        // linked nowhere
        QStringLiteral("bPrimeraPagina"),
        QStringLiteral("bUltimaPagina"),
        QStringLiteral("bPaginaAnterior"),
        QStringLiteral("bPaginaSiguiente"),
        QStringLiteral("bSeguridad"),
        QStringLiteral("blHistorial"),
        QStringLiteral("dxEmpleados"),
        QStringLiteral("dxGrupos"),
        QStringLiteral("dxOrigenDeDatos"),
        QStringLiteral("dxConjuntoDeDatos"),
        QStringLiteral("dxReporte"),
        QStringLiteral("dxCubo"),
        QStringLiteral("dxIndicador"),
        QStringLiteral("dxDiagrama"),
        QStringLiteral("dxTabla"),
        QStringLiteral("dxFlujo"),
        QStringLiteral("dxFormulario"),
        // linked nowhere, they only carry the ribbon state; the sub-menu only opens its list
        QStringLiteral("blExportar"),
        QStringLiteral("blConfigurar"),
        QStringLiteral("bCortar"),
        QStringLiteral("bCopiar"),
        QStringLiteral("bPegar"),
        QStringLiteral("bImprimir"),
        QStringLiteral("bParametros"),
        QStringLiteral("bFormulario"),
        QStringLiteral("bScript"),
        QStringLiteral("dxBarLargeButton77"),
        QStringLiteral("dxBarLargeButton78"),
        QStringLiteral("dxBarSubItem13"),
    };
    return all;
}

} // namespace corvel
