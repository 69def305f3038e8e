#pragma once

#include <QStringList>

namespace corvel {

class RibbonModel;

// The switches of the tab "Style Options" (never shown): how the ribbon and its quick-access
// toolbar are arranged. The state is kept here and on the items; the window has no frame or
// glass of its own to change, so those two stay settings.
class RibbonStyleOptions {
public:
    struct State {
        bool ribbonPaintsFrame = false; // "Use Ribbon Form"
        bool applicationButton = true;
        bool quickAccessVisible = true;
        bool quickAccessAbove = true;
        bool ribbonStyle = true; // ribbon, not classic toolbars
        bool glass = true; // "Disable Aero" up
    };

    explicit RibbonStyleOptions(RibbonModel& ribbon);

    static QStringList items();
    // The item's effect; false when it is not one of these items.
    bool run(const QString& item);
    const State& state() const { return m_state; }

private:
    bool down(const char* item) const;
    void setRibbonStyle(bool on);

    RibbonModel& m_ribbon; // not owned
    State m_state;
};

} // namespace corvel
