#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

enum class LayoutNodeKind {
    Group,
    Item, // holds one control
    EmptySpace, // stretchable blank
    Separator, // a line across the group
    Splitter, // the user drags it to share the room between the siblings before and after it
};

enum class LayoutDirection { Vertical, Horizontal };

enum class CaptionPosition { Left, Top, Right, Bottom };

enum class LayoutAlignment {
    Start, // left or top
    Center,
    End, // right or bottom
    Client, // fills the room
};

// One node of a form layout: a group or a leaf. Which fields matter depends on the kind; the
// rest keep their defaults. Sizes are pixels, 0 meaning "the control's own".
struct LayoutNode {
    QString name;
    LayoutNodeKind kind = LayoutNodeKind::Item;
    QString parent; // empty for the root
    QStringList children; // groups only, in order

    QString caption;
    bool captionVisible = true;
    CaptionPosition captionPosition = CaptionPosition::Left;
    LayoutAlignment captionAlignment = LayoutAlignment::Start;
    bool captionMarked = false; // the mark image beside the caption (mandatory fields)
    bool visible = true; // a hidden item keeps its place and is listed by hiddenItems()

    // groups
    LayoutDirection direction = LayoutDirection::Vertical;
    bool tabbed = false; // child groups are pages captioned by their captions
    bool border = true;
    int indent = -1; // room between children; -1: the widget's default
    int activeTab = 0;

    // items and leaves
    QString control; // the control an item holds
    int width = 0;
    int height = 0;
    LayoutAlignment horizontalAlignment = LayoutAlignment::Client;
    LayoutAlignment verticalAlignment = LayoutAlignment::Start;

    bool isGroup() const { return kind == LayoutNodeKind::Group; }
    // A group without caption and border, as the builder places each new control.
    bool isHiddenGroup() const { return isGroup() && !captionVisible && !border; }

    bool operator==(const LayoutNode&) const = default;
};

} // namespace corvel
