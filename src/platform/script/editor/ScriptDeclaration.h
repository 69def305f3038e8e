#pragma once

#include <QList>
#include <QString>

namespace corvel::script {

// One entry of the script editor's structure tree.
struct ScriptDeclaration {
    enum class Kind { Procedure, Function, Variable, Constant, Type };
    Kind kind = Kind::Variable;
    QString name;
    QString detail; // "procedure Name(a: Integer)", "Integer", ...
    int line = 0;
    int column = 0;
    QList<ScriptDeclaration> children; // a routine's parameters, locals and nested routines
};

} // namespace corvel::script
