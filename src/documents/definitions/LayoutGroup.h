#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace corvel {

enum class LayoutOrientation {
    Vertical,
    Horizontal,
    Tabs, // each child group is a page under its caption
};

// A group of the form's layout: children (groups or items, by name) shown side by side, one
// under the other, or as pages.
struct LayoutGroup {
    QString name;
    QString caption;
    LayoutOrientation orientation = LayoutOrientation::Vertical;
    bool hidden = false; // no frame and no caption
    QStringList children;
    // What the customisation panel changes beyond the above; each key is written only when it
    // differs from what `hidden` implies or from the default, so older readers lose nothing.
    std::optional<bool> border; // a frame; unset: the opposite of `hidden`
    std::optional<bool> captionVisible; // unset: the opposite of `hidden`
    bool visible = true;
    int indent = -1; // room between children; -1: the default
    int activeTab = 0;

    bool operator==(const LayoutGroup&) const = default;
};

} // namespace corvel
