/*
 * Turns clicks on the ribbon's style options into a state record, reading each item's checked flag
 * from the RibbonModel and, when the ribbon style toggles, showing and hiding the items that
 * belong to only one style.
 */
#include "shell/RibbonStyleOptions.h"

#include "platform/model/RibbonModel.h"

namespace corvel {

RibbonStyleOptions::RibbonStyleOptions(RibbonModel& ribbon)
    : m_ribbon(ribbon)
{
}

QStringList RibbonStyleOptions::items()
{
    return { QStringLiteral("UseRibbonForm"), QStringLiteral("AppBtnCheck"), QStringLiteral("ShowQAT"),
        QStringLiteral("bbAboveRibbon"), QStringLiteral("bbBelowRibbon"), QStringLiteral("blBarsStyle"),
        QStringLiteral("btnSmallRibbonStyle"), QStringLiteral("btnDisableAero") };
}

bool RibbonStyleOptions::down(const char* item) const
{
    return m_ribbon.element(QLatin1String(item)).checked;
}

bool RibbonStyleOptions::run(const QString& item)
{
    if (item == QLatin1String("UseRibbonForm")) {
        // The ribbon paints the frame only while the ribbon style is on, whatever UseRibbonForm's
        // check says.
        m_state.ribbonPaintsFrame = m_state.ribbonStyle && down("UseRibbonForm");
    } else if (item == QLatin1String("AppBtnCheck")) {
        m_state.applicationButton = down("AppBtnCheck");
    } else if (item == QLatin1String("ShowQAT") || item == QLatin1String("bbAboveRibbon")
        || item == QLatin1String("bbBelowRibbon")) {
        // Any of the three items re-reads both flags, since the quick access bar's visibility and
        // position are set together.
        m_state.quickAccessVisible = down("ShowQAT");
        m_state.quickAccessAbove = down("bbAboveRibbon");
    } else if (item == QLatin1String("blBarsStyle")) {
        setRibbonStyle(!m_state.ribbonStyle);
    } else if (item == QLatin1String("btnSmallRibbonStyle")) {
        setRibbonStyle(down("btnSmallRibbonStyle"));
    } else if (item == QLatin1String("btnDisableAero")) {
        m_state.glass = !down("btnDisableAero");
    } else {
        // Unknown items return false and change no state.
        return false;
    }
    return true;
}

void RibbonStyleOptions::setRibbonStyle(bool on)
{
    // Asking for the style already in effect changes nothing, so the visibility below is not
    // reapplied.
    if (on == m_state.ribbonStyle)
        return;
    m_state.ribbonStyle = on;
    for (const char* item : { "UseRibbonForm", "AppBtnCheck", "btnOnTheWeb" })
        m_ribbon.setVisible(QLatin1String(item), on);
    m_state.ribbonPaintsFrame = on && down("UseRibbonForm");
    m_ribbon.setVisible(QStringLiteral("blBarsStyle"), on);
    m_ribbon.setVisible(QStringLiteral("btnSmallRibbonStyle"), !on);
    m_ribbon.setChecked(QStringLiteral("blBarsStyle"), on);
    m_ribbon.setChecked(QStringLiteral("btnSmallRibbonStyle"), on);
}

} // namespace corvel
