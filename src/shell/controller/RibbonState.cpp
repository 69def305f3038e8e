/*
 * Computes every ribbon item, group and tab value for one update from a RibbonInputs, then replays
 * that result onto a RibbonTarget. RibbonState::compute hands the inputs to a one-shot Update,
 * whose run calls its steps in a fixed order: start state, the rule for the type, fixed hides, the
 * customer-workspace rule, tab choices, and finish. Later steps overwrite earlier ones in the same
 * maps, so the order decides the outcome. Five commands are buffered in m_decided and written only
 * in finish, so each ends with the last value any step gave it.
 */
#include "shell/controller/RibbonState.h"

#include "documents/common/ObjectTypeTable.h"
#include "shell/controller/DocumentKindTable.h"
#include "shell/controller/PermissionTable.h"
#include "shell/controller/RibbonTarget.h"

#include "runtime/TextRoutines.h"

namespace corvel {

namespace {

// Semicolon-separated list that customerWorkspace matches through EstaEnLista.
const QString kCustomerWorkspaces
    = QStringLiteral("QUENDA-CHILE;QUENDA_CHILE_QA;QUENDA_BRASIL_QA;QUENDA_BRASIL_CDB");

class Update {
public:
    Update(const RibbonInputs& in, RibbonState& out)
        : m_in(in)
        , m_out(out)
    {
        // Each of the five is seeded with false, so a command that no step enables ends up
        // disabled by finish rather than absent from the state.
        for (const char* item : { "blNuevo", "blAbrir", "blHistorial", "blEliminar", "blGrabar" })
            m_decided.insert(QLatin1String(item), false);
    }

    void run();

private:
    // Checks against the active object: m_objectId stays 0 unless startState found a data set,
    // form or cube document.
    bool p(int code) const { return allowed(m_in.type, m_objectId, code); }
    bool allowed(qint64 type, qint64 id, int code) const
    {
        // Without a permission table every check fails, so every grant comes out disabled.
        return m_in.permissions && m_in.permissions->allowed(type, id, code);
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
    // The five commands whose state is decided on the way and set last go through m_decided.
    void setEnabled(const QString& item, bool on)
    {
        // A buffered command only records its latest value here; any other item is written to the
        // state at once.
        if (const auto it = m_decided.find(item); it != m_decided.end())
            *it = on;
        else
            m_out.enable(item, on);
    }
    // Needs both a form document and designState; designState on any other kind of document is
    // ignored.
    bool designing() const { return m_in.document == DocumentKind::Form && m_in.designState; }

    void startState();
    void apply(const RibbonRule& rule);
    void fixedHides();
    void customerRule();
    void budgetButtons();
    void finish();

    const RibbonInputs& m_in;
    RibbonState& m_out;
    QMap<QString, bool> m_decided;
    qint64 m_objectId = 0;
};

void Update::run()
{
    startState();
    apply(ribbonRuleFor(m_in.type));
    fixedHides();
    // Shown for any user id other than 0, and no later step hides this button again.
    if (m_in.userId != 0)
        m_out.show(QStringLiteral("dxBarLargeButton8"));
    if (RibbonState::customerWorkspace(m_in.workspace))
        customerRule();
    // Shown only for that workspace (compared upper-cased) together with user 1; every other
    // combination hides it.
    m_out.setTab(QStringLiteral("dxRibbonTab6"),
        m_in.workspace.toUpper() == QLatin1String("QUENDA_CHILE_BODEGA") && m_in.userId == 1);
    m_out.setTab(QStringLiteral("dxRibbonTab5"), false);
    finish();
}

void Update::startState()
{
    // blEliminar is written directly here, but finish overwrites it with its buffered value, so
    // this line does not decide its final state.
    disable({ "blPrimeraPagina", "blUltimaPagina", "blPaginaAnterior", "blPaginaSiguiente", "blEliminar",
        "blImportar", "blExportar", "dxBarSubItem13", "blExportar2" });
    hide({ "dxBarSubItem13" });
    // With no active document the object id stays 0, and design-state enabling cannot apply.
    if (!m_in.document)
        return;
    const DocumentKind doc = *m_in.document;
    if (doc == DocumentKind::DataSet || doc == DocumentKind::Form || doc == DocumentKind::Cube)
        m_objectId = m_in.actualId;
    // Buffered, so a later grant or forced disable of blNuevo can still turn it off; finish keeps
    // the last value.
    if (designing())
        setEnabled(QStringLiteral("blNuevo"), true);
}

// Grants run first, then hides, shows, forced disables and design enables. For one item a disable
// beats a grant, and a design enable beats both. For example, an item granted with a held code
// becomes true, listed in disabled becomes false, and listed in enabledInDesign while designing
// becomes true again.
void Update::apply(const RibbonRule& rule)
{
    for (const RibbonGrant& grant : rule.grants)
        for (const char* item : grant.items)
            setEnabled(QLatin1String(item), p(grant.code));
    for (const char* item : rule.hidden)
        m_out.hide(QLatin1String(item));
    for (const char* item : rule.shown)
        m_out.show(QLatin1String(item));
    for (const char* item : rule.disabled)
        setEnabled(QLatin1String(item), false);
    if (designing())
        for (const char* item : rule.enabledInDesign)
            setEnabled(QLatin1String(item), true);
}

void Update::fixedHides()
{
    // These tabs and groups are hidden on every update; customerRule runs afterwards and may show
    // tabs 7 and 8 and groups 10, 13 and 15 again.
    for (const char* tab : { "dxRibbonTab4", "dxRibbonTab7", "dxRibbonTab8", "dxRibbonTab9" })
        m_out.setTab(QLatin1String(tab), false);
    for (const char* group :
        { "dxBarManagerBar16", "dxBarManagerBar10", "dxBarManagerBar13", "dxBarManagerBar15" })
        m_out.setGroup(QLatin1String(group), false);
    hide({ "dxBarLargeButton77", "dxBarLargeButton78" });
}

void Update::customerRule()
{
    // Otherwise tab 8 keeps the hidden value fixedHides gave it.
    if (m_in.inGroup62)
        m_out.setTab(QStringLiteral("dxRibbonTab8"), true);
    // The budget buttons are recomputed only when a permission table exists and isOpen returns
    // true. Otherwise they keep whatever the type rule set.
    if (m_in.permissions && m_in.permissions->isOpen())
        budgetButtons();

    auto visible = [this](std::initializer_list<int> numbers) {
        for (int n : numbers) {
            // Reads back from the state being built: a button this update never showed or hid
            // counts as hidden.
            if (m_out.item(QStringLiteral("dxBarLargeButton%1").arg(n)).visible.value_or(false))
                return true;
        }
        return false;
    };
    // Each group appears when at least one of its buttons is visible. For example, with only
    // button 52 visible, group 15 and tab 7 are shown and groups 10 and 13 stay hidden.
    const bool general = visible({ 53, 45, 69 });
    const bool sales = visible({ 47, 48, 46, 62 });
    const bool expenses = visible({ 52 });
    if (general)
        m_out.setGroup(QStringLiteral("dxBarManagerBar10"), true);
    if (sales)
        m_out.setGroup(QStringLiteral("dxBarManagerBar13"), true);
    if (expenses)
        m_out.setGroup(QStringLiteral("dxBarManagerBar15"), true);
    if (general || sales || expenses)
        m_out.setTab(QStringLiteral("dxRibbonTab7"), true);
}

void Update::budgetButtons()
{
    auto button = [](int n) { return QStringLiteral("dxBarLargeButton%1").arg(n); };
    // Every budget button is hidden first; then only those whose data set passes code 1 are shown.
    // Button 72 stays hidden, and 49 and 50 are shown without a check.
    for (int n : { 53, 45, 46, 62, 47, 52, 48, 49, 50, 69, 70, 72, 73, 74, 75 })
        m_out.hide(button(n));
    auto showIfViewable = [&](int n, qint64 dataSet) {
        // Checks the data set's own id under the data set object type, not the active object.
        if (allowed(typeCode(ObjectType::DataSet), dataSet, 1))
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
    // Writing the buffered commands last makes them override the direct write that startState made
    // for blEliminar.
    for (auto it = m_decided.cbegin(); it != m_decided.cend(); ++it)
        m_out.enable(it.key(), it.value());
    // These two groups are forced visible on every update.
    m_out.setGroup(QStringLiteral("tbExtraer"), true);
    m_out.setGroup(QStringLiteral("tbPrincipal"), true);
}

} // namespace

// Update only holds references to the inputs and the state, so it lives only for this call.
RibbonState RibbonState::compute(const RibbonInputs& inputs)
{
    RibbonState state;
    Update(inputs, state).run();
    return state;
}

bool RibbonState::customerWorkspace(const QString& workspace)
{
    return EstaEnLista(workspace, kCustomerWorkspaces);
}

// Tabs go first, then groups, then items. An item sends only the halves some step set, so an unset
// visible or enabled value leaves the target's current value alone.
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

// nullopt means this update never touched the group, which is different from hidden.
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
