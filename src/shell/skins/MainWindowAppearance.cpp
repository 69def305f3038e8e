/*
 * Keeps the main window's look in step with the ribbon's "Apariencia" combo. The combo lists the
 * plain styles followed by the skins; a trigger of the combo is turned into an index and queued,
 * and choose then applies a style through AplicarEstilo or a skin through AplicarSkin. Both update
 * m_state and hand it to the painter in apply. forRibbon builds the object with a Qt painter and
 * keeps it alive through the shared pointer held by its connection.
 */
#include "shell/skins/MainWindowAppearance.h"

#include "platform/model/RibbonModel.h"
#include "shell/skins/QtAppearancePainter.h"

#include <QMetaObject>

namespace corvel {

namespace {

// Indexed by combo entries 0 to 4; entry 4, "Windows Theme", reuses Standard and is marked native
// by choose.
const AppearanceKind kStyleType[] = { AppearanceKind::Standard, AppearanceKind::Flat,
    AppearanceKind::UltraFlat, AppearanceKind::Office2003, AppearanceKind::Standard };
constexpr int kNativeStyle = 4;

} // namespace

MainWindowAppearance::MainWindowAppearance(
    RibbonModel& ribbon, std::shared_ptr<AppearancePainter> applier, QStringList skins)
    : m_ribbon(ribbon)
    , m_applier(std::move(applier))
    , m_all(std::move(skins))
{
}

std::shared_ptr<MainWindowAppearance> MainWindowAppearance::forRibbon(RibbonModel& ribbon)
{
    auto appearance = std::make_shared<MainWindowAppearance>(ribbon, std::make_shared<QtAppearancePainter>());
    // The lambda holds a shared pointer, so the appearance lives as long as this connection on the
    // ribbon.
    QObject::connect(&ribbon, &RibbonModel::triggered, &ribbon, [appearance](const QString& item) {
        if (item == QLatin1String(MainWindowAppearance::Combo))
            comboChanged(appearance);
    });
    return appearance;
}

void MainWindowAppearance::comboChanged(const std::shared_ptr<MainWindowAppearance>& appearance)
{
    // Read now, while the combo's text is the one just chosen; -1, text not in the list, is
    // ignored.
    const int index = appearance->chosenIndex();
    if (index < 0)
        return;
    // Queued, so choose runs after the ribbon has finished handling the trigger; the lambda's copy
    // of the pointer keeps the object alive until then.
    QMetaObject::invokeMethod(
        &appearance->m_ribbon, [appearance, index] { appearance->choose(index); }, Qt::QueuedConnection);
}

QStringList MainWindowAppearance::offeredSkins()
{
    return { QStringLiteral("Office2007Blue"), QStringLiteral("Office2007Pink"),
        QStringLiteral("Office2007Black"), QStringLiteral("Office2007Silver") };
}

QStringList MainWindowAppearance::styles()
{
    return { QStringLiteral("Standard"), QStringLiteral("Flat"), QStringLiteral("Ultra Flat"),
        QStringLiteral("Office 2003"), QStringLiteral("Windows Theme") };
}

QStringList MainWindowAppearance::appearanceList(const QStringList& skins)
{
    QStringList list = styles();
    for (const QString& skin : skins)
        if (skin != QLatin1String("DefaultUserSkinData"))
            list << skin;
    return list;
}

bool MainWindowAppearance::SkinSelectorVisible() const
{
    return m_ribbon.isVisible(QLatin1String(Grupo));
}

void MainWindowAppearance::setSkinSelectorVisible(bool visible)
{
    // Setting the current visibility again does nothing: the list is not refilled and the look not
    // reapplied.
    if (visible == SkinSelectorVisible())
        return;
    m_ribbon.setVisible(QLatin1String(Grupo), visible);
    m_state.native = !visible;
    CargarListaSkins();
}

void MainWindowAppearance::CargarListaSkins()
{
    const QStringList list = appearanceList(m_all);
    // Four skins give nine entries; m_skins gets the last four, the only names AplicarSkin accepts
    // as a skin.
    m_skins = list.mid(styles().size());
    m_ribbon.setEntries(QLatin1String(Combo), list);
    AplicarSkin(QLatin1String(InitialSkin));
}

void MainWindowAppearance::AplicarSkin(const QString& name)
{
    m_state.skins = !name.isEmpty();
    m_state.native = false;
    m_ribbon.setText(QLatin1String(Combo), name);
    // An unknown name keeps the previous skin while the combo shows the new text.
    if (m_state.skins && m_skins.contains(name))
        m_state.skin = name;
    // The ribbon's colours follow the skin actually painted.
    m_state.ribbonScheme = m_state.skin.isEmpty() ? QStringLiteral("Blue") : m_state.skin;
    apply();
}

void MainWindowAppearance::AplicarEstilo(AppearanceKind kind, bool native)
{
    m_state.skins = false;
    m_state.kind = kind;
    m_state.native = native;
    // Plain styles and the native theme use the blue ribbon scheme.
    m_state.ribbonScheme = QStringLiteral("Blue");
    apply();
}

void MainWindowAppearance::choose(int index)
{
    // Entries above 4 are skins named by the combo's text; negative indexes do nothing.
    if (index > kNativeStyle)
        AplicarSkin(m_ribbon.text(QLatin1String(Combo)));
    else if (index >= 0)
        AplicarEstilo(kStyleType[index], index == kNativeStyle);
}

int MainWindowAppearance::chosenIndex() const
{
    return int(m_ribbon.element(QLatin1String(Combo)).entries.indexOf(m_ribbon.text(QLatin1String(Combo))));
}

void MainWindowAppearance::apply()
{
    if (m_applier)
        m_applier->apply(m_state);
}

} // namespace corvel
