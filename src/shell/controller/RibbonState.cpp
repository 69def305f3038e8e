#include "shell/controller/RibbonState.h"

#include "shell/controller/PermissionTable.h"
#include "shell/controller/RibbonTarget.h"

#include "runtime/TextRoutines.h"

namespace corvel {

namespace {

const QString kCustomerWorkspaces
    = QStringLiteral("QUENDA-CHILE;QUENDA_CHILE_QA;QUENDA_BRASIL_QA;QUENDA_BRASIL_CDB");

struct Flags {
    bool agregar = false;
    bool modificar = false;
    bool eliminar = false;
    bool grabar = false;
    bool historial = false;
};

class Update {
public:
    Update(const RibbonInputs& in, RibbonState& out)
        : m_in(in)
        , m_out(out)
    {
    }

    void run();

private:
    bool p(int codigo) const { return allowed(m_in.tipo, m_objectId, codigo); }
    bool allowed(qint64 tipo, qint64 id, int codigo) const
    {
        return m_in.permisos && m_in.permisos->allowed(tipo, id, codigo);
    }
    void hide(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            m_out.hide(QLatin1String(n));
    }
    void disable(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            m_out.enable(QLatin1String(n), false);
    }
    void hideSmallPaging()
    {
        hide({ "bPrimeraPagina", "bUltimaPagina", "bPaginaAnterior", "bPaginaSiguiente" });
    }

    void startState();
    void byKind();
    void kindNone();
    void kindCube();
    void kindDataSet();
    void kindForm();
    void fixedHides();
    void customerRule();
    void budgetButtons();
    void finish();

    const RibbonInputs& m_in;
    RibbonState& m_out;
    Flags m_flags;
    qint64 m_objectId = 0;
};

void Update::run()
{
    startState();
    byKind();
    fixedHides();
    if (m_in.idUsuario != 0)
        m_out.show(QStringLiteral("dxBarLargeButton8"));
    if (RibbonState::customerWorkspace(m_in.espacioTrabajo))
        customerRule();
    m_out.setTab(QStringLiteral("dxRibbonTab6"),
        m_in.espacioTrabajo.toUpper() == QLatin1String("QUENDA_CHILE_BODEGA") && m_in.idUsuario == 1);
    m_out.setTab(QStringLiteral("dxRibbonTab5"), false);
    finish();
}

void Update::startState()
{
    disable({ "blPrimeraPagina", "blUltimaPagina", "blPaginaAnterior", "blPaginaSiguiente", "blEliminar",
        "blImportar", "blExportar", "dxBarSubItem13", "blExportar2" });
    hide({ "dxBarSubItem13" });
    if (!m_in.documento)
        return;
    const DocumentKind doc = *m_in.documento;
    if (doc == DocumentKind::DataSet || doc == DocumentKind::Form || doc == DocumentKind::Cube)
        m_objectId = m_in.actualId;
    if (doc == DocumentKind::Form && m_in.estadoDiseno)
        m_flags.agregar = true;
}

void Update::byKind()
{
    switch (m_in.tipo) {
    case 0:
        kindNone();
        break;
    case 1:
        kindCube();
        break;
    case 6:
        kindDataSet();
        break;
    case 7:
        m_out.enable(QStringLiteral("blActualizar"), p(2));
        break;
    case 11:
        kindForm();
        break;
    default:
        break;
    }
}

void Update::kindNone()
{
    hideSmallPaging();
    hide({ "bCortar", "bCopiar", "bImprimir", "bPegar", "bZoom", "bEjecutar", "bGrafico" });
    disable({ "blActualizar", "blImportar", "blExportar", "blImprimir", "blTotalizadores" });
    m_flags.modificar = m_flags.grabar = m_flags.agregar = false;
}

void Update::kindCube()
{
    m_out.enable(QStringLiteral("blActualizar"), p(2));
    m_out.enable(QStringLiteral("blExportar"), p(3));
    m_out.enable(QStringLiteral("blConfigurar"), p(4));
    hideSmallPaging();
    hide({ "bCopiar", "bCortar", "bImprimir", "bPegar", "bZoom", "bEjecutar" });
    m_out.show(QStringLiteral("bGrafico"));
    disable({ "blImprimir", "blTotalizadores" });
    m_flags.modificar = m_flags.grabar = m_flags.agregar = m_flags.eliminar = false;
}

void Update::kindDataSet()
{
    m_out.enable(QStringLiteral("blActualizar"), p(2));
    m_flags.agregar = p(3);
    m_flags.modificar = p(4);
    m_flags.grabar = p(8);
    m_flags.eliminar = p(5);
    m_flags.historial = p(9);
    for (const char* name : { "blExportar", "dxBarSubItem13", "blExportar2" })
        m_out.enable(QLatin1String(name), p(6));
    m_out.enable(QStringLiteral("blTotalizadores"), p(7));
    m_out.enable(QStringLiteral("blImportar"), p(10));
    hideSmallPaging();
    hide({ "bImprimir", "bZoom", "bCortar", "bCopiar", "bPegar", "bEjecutar", "bGrafico" });
    disable({ "blImprimir", "blConfigurar" });
}

void Update::kindForm()
{
    m_flags.grabar = p(2);
    if (m_in.documento == DocumentKind::Form && m_in.estadoDiseno)
        m_flags.agregar = m_flags.grabar = true;
    hide({ "bEjecutar", "bGrafico" });
    disable({ "blTotalizadores", "blExportar" });
}

void Update::fixedHides()
{
    for (const char* tab : { "dxRibbonTab4", "dxRibbonTab7", "dxRibbonTab8", "dxRibbonTab9" })
        m_out.setTab(QLatin1String(tab), false);
    for (const char* group :
        { "dxBarManagerBar16", "dxBarManagerBar10", "dxBarManagerBar13", "dxBarManagerBar15" })
        m_out.setGroup(QLatin1String(group), false);
    hide({ "dxBarLargeButton77", "dxBarLargeButton78" });
}

void Update::customerRule()
{
    if (m_in.miembroGrupo62)
        m_out.setTab(QStringLiteral("dxRibbonTab8"), true);
    if (m_in.permisos && m_in.permisos->isOpen())
        budgetButtons();

    auto visible = [this](std::initializer_list<int> numbers) {
        for (int n : numbers) {
            if (m_out.item(QStringLiteral("dxBarLargeButton%1").arg(n)).visible.value_or(false))
                return true;
        }
        return false;
    };
    const bool general = visible({ 53, 45, 69 });
    const bool ventas = visible({ 47, 48, 46, 62 });
    const bool gastos = visible({ 52 });
    if (general)
        m_out.setGroup(QStringLiteral("dxBarManagerBar10"), true);
    if (ventas)
        m_out.setGroup(QStringLiteral("dxBarManagerBar13"), true);
    if (gastos)
        m_out.setGroup(QStringLiteral("dxBarManagerBar15"), true);
    if (general || ventas || gastos)
        m_out.setTab(QStringLiteral("dxRibbonTab7"), true);
}

void Update::budgetButtons()
{
    auto button = [](int n) { return QStringLiteral("dxBarLargeButton%1").arg(n); };
    for (int n : { 53, 45, 46, 62, 47, 52, 48, 49, 50, 69, 70, 72, 73, 74, 75 })
        m_out.hide(button(n));
    auto showIfViewable = [&](int n, qint64 dataSet) {
        if (allowed(6, dataSet, 1))
            m_out.show(button(n));
    };
    showIfViewable(53, 3168);
    showIfViewable(45, 3152);
    showIfViewable(47, 3193);
    showIfViewable(52, 3192);
    showIfViewable(70, 3191);
    showIfViewable(48, 3154);
    m_out.show(button(49));
    m_out.show(button(50));
    showIfViewable(46, 3171);
    showIfViewable(69, 3190);
    showIfViewable(75, 3199);
    showIfViewable(73, 3201);
    showIfViewable(74, 3202);
}

void Update::finish()
{
    m_out.enable(QStringLiteral("blNuevo"), m_flags.agregar);
    m_out.enable(QStringLiteral("blAbrir"), m_flags.modificar);
    m_out.enable(QStringLiteral("blHistorial"), m_flags.historial);
    m_out.enable(QStringLiteral("blEliminar"), m_flags.eliminar);
    m_out.enable(QStringLiteral("blGrabar"), m_flags.grabar);
    m_out.setGroup(QStringLiteral("tbExtraer"), true);
    m_out.setGroup(QStringLiteral("tbPrincipal"), true);
}

} // namespace

RibbonState RibbonState::compute(const RibbonInputs& inputs)
{
    RibbonState state;
    Update(inputs, state).run();
    return state;
}

bool RibbonState::customerWorkspace(const QString& espacioTrabajo)
{
    return EstaEnLista(espacioTrabajo, kCustomerWorkspaces);
}

void RibbonState::applyTo(RibbonTarget& target) const
{
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it)
        target.setTabVisible(it.key(), it.value());
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        target.setGroupVisible(it.key(), it.value());
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it->visible)
            target.setItemVisible(it.key(), *it->visible);
        if (it->enabled)
            target.setItemEnabled(it.key(), *it->enabled);
    }
}

std::optional<bool> RibbonState::group(const QString& name) const
{
    const auto it = m_groups.constFind(name);
    return it == m_groups.cend() ? std::nullopt : std::optional<bool>(*it);
}

std::optional<bool> RibbonState::tab(const QString& name) const
{
    const auto it = m_tabs.constFind(name);
    return it == m_tabs.cend() ? std::nullopt : std::optional<bool>(*it);
}

} // namespace corvel
