#pragma once

namespace corvel {

// What a named element of a RibbonModel is. Translation and the ribbon state tell elements
// apart by kind (only some kinds take a translated caption).
enum class RibbonElementKind {
    Tab,
    Group,
    LargeButton,
    SmallButton,
    Combo, // drop-down list or editable box; `text` holds its value
    SubItem, // a button that opens a sub-menu (may have no entries)
    CheckItem,
    MenuItem, // an entry of the application menu or of an unlinked menu
};

} // namespace corvel
