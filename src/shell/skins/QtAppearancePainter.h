#pragma once

// Paints the whole application: skins and plain styles on the Fusion style with a palette of
// their own, the native style with the desktop's own palette.

#include "platform/widgets/RibbonBar.h"
#include "shell/skins/AppearancePainter.h"

#include <QPalette>
#include <QPointer>
#include <optional>

namespace corvel {

class QtAppearancePainter : public AppearancePainter {
public:
    // Remembers the style the application started with as the native one.
    QtAppearancePainter();
    void apply(const AppearanceState& state) override;

    // The palette of a skin or plain style (not of the native look).
    static QPalette palette(const AppearanceState& state);
    // The ribbon's colours for a colour scheme: a skin's name or "Blue".
    static RibbonBar::Colours ribbonColours(const QString& scheme);
    // The ribbon that follows the colour scheme; none by default.
    void setRibbon(RibbonBar* ribbon) { m_ribbon = ribbon; }
    const QString& nativeStyle() const { return m_nativeStyle; }

private:
    QString m_nativeStyle;
    QPointer<RibbonBar> m_ribbon;
    std::optional<AppearanceState> m_applied;
};

} // namespace corvel
