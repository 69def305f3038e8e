#pragma once

#include "platform/data/FieldKind.h"

#include <QString>

namespace corvel {

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0; // Text: characters kept (0 = unlimited)
    QString label; // display label; empty means the name
    bool visible = true;
    bool readOnly = false;

    QString displayLabel() const { return label.isEmpty() ? name : label; }
};

} // namespace corvel
