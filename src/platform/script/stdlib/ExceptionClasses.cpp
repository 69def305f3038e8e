/*
 * Builds the script's exception class tree. It registers Exception, with Create, CreateFmt and a
 * Message property, and then each kFamily class linked to its parent. Several of these classes are
 * cached in ctx.classes for use elsewhere in the engine. raiseError creates an ExceptionObject of
 * a named class and throws it as a ScriptRaise, and Abort and Assert both go through it. Class
 * names are lowercased before each lookup.
 */
#include "platform/script/interpreter/ScriptRaise.h"
#include "platform/script/stdlib/ExceptionObject.h"
#include "platform/script/stdlib/FormatText.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ArrayData.h"

namespace corvel::script::stdlib {

namespace {

// The standard exception classes below Exception, each after its parent.
constexpr std::pair<const char*, const char*> kFamily[] = {
    { "EAbort", "Exception" },
    { "EConvertError", "Exception" },
    { "EVariantError", "Exception" },
    { "EInvalidCast", "Exception" },
    { "EAssertionFailed", "Exception" },
    { "EAbstractError", "Exception" },
    { "EInvalidOperation", "Exception" },
    { "EArgumentException", "Exception" },
    { "EArgumentOutOfRangeException", "EArgumentException" },
    { "ENotSupportedException", "Exception" },
    { "ENotImplemented", "Exception" },
    { "EListError", "Exception" },
    { "EStringListError", "Exception" },
    { "EDatabaseError", "Exception" },
    { "EHeapException", "Exception" },
    { "EOutOfMemory", "EHeapException" },
    { "EExternal", "Exception" },
    { "EIntError", "EExternal" },
    { "EDivByZero", "EIntError" },
    { "ERangeError", "EIntError" },
    { "EIntOverflow", "EIntError" },
    { "EMathError", "EExternal" },
    { "EInvalidOp", "EMathError" },
    { "EZeroDivide", "EMathError" },
    { "EOverflow", "EMathError" },
    { "EUnderflow", "EMathError" },
    { "EInvalidArgument", "EMathError" },
    { "EAccessViolation", "EExternal" },
    { "EStackOverflow", "EExternal" },
};

std::shared_ptr<ScriptClass> makeException()
{
    auto exception = std::make_shared<ScriptClass>(QStringLiteral("Exception"));
    exception->addClassMethod(QStringLiteral("Create"), 1, [](const ScriptClass& cls, CallArgs& a) {
        // The object takes `cls`, the class the method was invoked through, so it need not be
        // Exception itself.
        return Value(Ptr<ScriptObject>(new ExceptionObject(&cls, a.string(0))));
    });
    exception->addClassMethod(QStringLiteral("CreateFmt"), 2, [](const ScriptClass& cls, CallArgs& a) {
        // The format arguments may be an array or a single value; listOf turns either into a list.
        return Value(
            Ptr<ScriptObject>(new ExceptionObject(&cls, FormatText::format(a.string(0), listOf(a[1])))));
    });
    exception->addProperty(QStringLiteral("Message"),
        ScriptClass::getter<ExceptionObject>([](ExceptionObject& e) { return Value(e.message); }),
        ScriptClass::setter<ExceptionObject>(
            [](ExceptionObject& e, const Value& v) { e.message = v.toString(); }));
    return exception;
}

} // namespace

std::vector<Value> listOf(const Value& v)
{
    // An array yields a copy of its items; anything else becomes a one-element list.
    if (v.type() == ValueType::Array)
        return v.asArray()->items;
    return { v };
}

void raiseError(const HostRegistry& host, const QString& className, const QString& message)
{
    ScriptRaise r;
    // The class is found by its lowercased name; the ScriptRaise is thrown by value.
    r.exception = Ptr<ScriptObject>(new ExceptionObject(host.findClass(className.toLower()), message));
    throw r;
}

void installExceptions(EngineContext& ctx)
{
    HostRegistry& h = ctx.host;
    h.setClass(makeException());
    // sharedClass looks up the parent by name, so each parent must already be registered, which is
    // why kFamily lists parents before their children.
    for (const auto& [name, parent] : kFamily)
        h.setClass(std::make_shared<ScriptClass>(
            QLatin1String(name), h.sharedClass(QLatin1String(parent).toString().toLower())));
    auto find = [&h](const char* name) { return h.findClass(QLatin1String(name).toString().toLower()); };
    // These lookups must come after every class above has been registered.
    ctx.classes.exception = find("Exception");
    ctx.classes.convertError = find("EConvertError");
    ctx.classes.divByZero = find("EDivByZero");
    ctx.classes.zeroDivide = find("EZeroDivide");
    ctx.classes.invalidOp = find("EInvalidOp");
    ctx.classes.rangeError = find("ERangeError");
    ctx.classes.variantError = find("EVariantError");
    ctx.classes.accessViolation = find("EAccessViolation");
    ctx.classes.stackOverflow = find("EStackOverflow");
    const HostRegistry* host = &h;
    // raiseError always throws, so this lambda never returns a Value.
    define(h, QStringLiteral("Abort"), 0, 0, false, [host](CallArgs&) -> Value {
        raiseError(*host, QStringLiteral("EAbort"), QStringLiteral("Operation aborted"));
    });
    define(h, QStringLiteral("Assert"), 1, 2, false, [host](CallArgs& a) -> Value {
        if (!a.boolean(0))
            raiseError(*host, QStringLiteral("EAssertionFailed"),
                a.count() > 1 ? a.string(1) : QStringLiteral("Assertion failed"));
        return Value();
    });
}

} // namespace corvel::script::stdlib
