#pragma once

class QString;

namespace corvel {

class RibbonModel;

// The freedesktop icon of each ribbon command, by component name.
class RibbonIcons {
public:
    // Gives every known command of the ribbon its icon; names the ribbon lacks are skipped.
    static void apply(RibbonModel& ribbon);
    // The icon name of a command, empty when it has none.
    static QString iconOf(const QString& name);
};

} // namespace corvel
