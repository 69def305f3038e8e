#pragma once

#include "documents/editors/DefinitionCommand.h"

#include <functional>

class QWidget;

namespace corvel {

// Opens the definition editor a design command asks for, modally over `parent`. Errors (a
// missing row, a failed external editor, a definition that cannot load) go to the caller.
class DefinitionEditors {
public:
    static void open(const DefinitionCommand& command, QWidget* parent);

    // The table-definition editor: (table, Id, parent). Unset, the command says it is not
    // available in this build.
    static std::function<void(const QString&, int, QWidget*)>& tableEditor();
};

} // namespace corvel
