#pragma once

#include "platform/script/editor/ScriptDeclaration.h"

namespace corvel::script {

// Lists the declarations of a script text for the script editor, in source order.
class ScriptOutline {
public:
    // On a syntax error the list is empty and `error` (when given) holds the error's full text.
    static QList<ScriptDeclaration> declarations(const QString& source, QString* error = nullptr);
};

} // namespace corvel::script
