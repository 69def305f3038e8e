/*
 * Turns a script's parsed program into the editor's declaration tree. declarations lexes and
 * parses the whole source, then listBlock walks the program block's declarations in order. A
 * routine becomes one entry whose detail text comes from signature and typeText, with its own
 * block listed recursively as its children. Every other declaration makes one entry per declared
 * name, all sharing that declaration's position and type text. A ScriptError from lexing or
 * parsing yields an empty list and, when asked for, the error's full text.
 */
#include "platform/script/editor/ScriptOutline.h"

#include "platform/script/api/ScriptError.h"
#include "platform/script/lexer/Lexer.h"
#include "platform/script/parser/Parser.h"

namespace corvel::script {

namespace {

// Renders a declared type as short text for the detail column. No spec reads as Variant. An array
// shows only whether bounds were written (array[] of Integer), not the bounds themselves. Records
// and subranges show only their kind, and a Named spec with an empty name reads as const.
QString typeText(const TypeSpec* t)
{
    if (!t)
        return QStringLiteral("Variant");
    switch (t->kind) {
    case TypeSpec::Kind::Named:
        return t->name.isEmpty() ? QStringLiteral("const") : t->name;
    case TypeSpec::Kind::Array:
        return (t->bounds.empty() ? QStringLiteral("array of ") : QStringLiteral("array[] of "))
            + typeText(t->element.get());
    case TypeSpec::Kind::Record:
        return QStringLiteral("record");
    case TypeSpec::Kind::Set:
        return QStringLiteral("set of ") + typeText(t->element.get());
    case TypeSpec::Kind::Enum:
        return QLatin1Char('(') + t->fieldNames.join(QStringLiteral(", ")) + QLatin1Char(')');
    case TypeSpec::Kind::Subrange:
        return QStringLiteral("subrange");
    case TypeSpec::Kind::String:
        return QStringLiteral("string");
    }
    return {};
}

// Builds the routine header shown in the outline. For example, a function Max with value
// parameters a and b of Integer gives "function Max(a: Integer; b: Integer): Integer". An untyped
// parameter or result reads as Variant through typeText.
QString signature(const RoutineDecl& r)
{
    QString s = (r.isFunction ? QStringLiteral("function ") : QStringLiteral("procedure ")) + r.name;
    if (!r.params.empty()) {
        QStringList parts;
        for (const ParamDecl& p : r.params) {
            QString mode = p.mode == ParamMode::Var ? QStringLiteral("var ")
                : p.mode == ParamMode::Const        ? QStringLiteral("const ")
                : p.mode == ParamMode::Out          ? QStringLiteral("out ")
                                                    : QString();
            parts << mode + p.name + QStringLiteral(": ") + typeText(p.type);
        }
        s += QLatin1Char('(') + parts.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    if (r.isFunction)
        s += QStringLiteral(": ") + typeText(r.resultType.get());
    return s;
}

// Lists one block's declarations in source order; nested routine blocks recurse, so the tree is as
// deep as the routine nesting.
QList<ScriptDeclaration> listBlock(const Block& block)
{
    QList<ScriptDeclaration> out;
    for (const Decl& d : block.decls) {
        if (d.kind == Decl::Kind::Routine) {
            const RoutineDecl& r = *d.routine;
            ScriptDeclaration item;
            item.kind = r.isFunction ? ScriptDeclaration::Kind::Function : ScriptDeclaration::Kind::Procedure;
            item.name = r.name;
            item.detail = signature(r) + (r.isForward ? QStringLiteral("; forward") : QString());
            item.line = r.line;
            item.column = r.column;
            // A routine without a block gets no children.
            if (r.block)
                item.children = listBlock(*r.block);
            out << item;
            continue;
        }
        // `var a, b: Integer` gives two entries, both at the declaration's line and column and
        // both with the detail Integer.
        for (const QString& name : d.names) {
            ScriptDeclaration item;
            item.name = name;
            item.line = d.line;
            item.column = d.column;
            switch (d.kind) {
            case Decl::Kind::Const:
                item.kind = ScriptDeclaration::Kind::Constant;
                // A constant shows a type only when one was written; otherwise its detail is
                // empty.
                item.detail = d.type ? typeText(d.type.get()) : QString();
                break;
            case Decl::Kind::Type:
                item.kind = ScriptDeclaration::Kind::Type;
                item.detail = typeText(d.type.get());
                break;
            // Only Var reaches here, since Routine declarations were handled above.
            default:
                item.kind = ScriptDeclaration::Kind::Variable;
                item.detail = typeText(d.type.get());
                break;
            }
            out << item;
        }
    }
    return out;
}

} // namespace

QList<ScriptDeclaration> ScriptOutline::declarations(const QString& source, QString* error)
{
    try {
        // The whole text is lexed and parsed again on every call; nothing is kept between calls.
        std::unique_ptr<Block> program = Parser(Lexer(source).tokenize()).parseProgram();
        return listBlock(*program);
    } catch (const ScriptError& e) {
        if (error)
            *error = e.fullText();
        return {};
    }
}

} // namespace corvel::script
