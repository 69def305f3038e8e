#include "platform/script/interpreter/ScriptRaise.h"
#include "platform/script/stdlib/ExceptionObject.h"
#include "platform/script/stdlib/FormatText.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ArrayData.h"

namespace corvel::script::stdlib {

void installExceptions(EngineContext& ctx)
{
    auto exception = std::make_shared<ScriptClass>(QStringLiteral("Exception"));
    exception->addClassMethod(QStringLiteral("Create"), 1, [](const ScriptClass& cls, CallArgs& a) {
        return Value(Ptr<ScriptObject>(new ExceptionObject(&cls, a.string(0))));
    });
    exception->addClassMethod(QStringLiteral("CreateFmt"), 2, [](const ScriptClass& cls, CallArgs& a) {
        std::vector<Value> args;
        if (a[1].type() == ValueType::Array)
            args = a[1].asArray()->items;
        else
            args.push_back(a[1]);
        return Value(Ptr<ScriptObject>(new ExceptionObject(&cls, FormatText::format(a.string(0), args))));
    });
    exception->addProperty(QStringLiteral("Message"),
        ScriptClass::getter<ExceptionObject>([](ExceptionObject& e) { return Value(e.message); }),
        ScriptClass::setter<ExceptionObject>(
            [](ExceptionObject& e, const Value& v) { e.message = v.toString(); }));
    ctx.host.setClass(exception);
    auto sub = [&](const char* name) {
        auto c = std::make_shared<ScriptClass>(QLatin1String(name), exception);
        ctx.host.setClass(c);
        return c.get();
    };
    ctx.classes.exception = exception.get();
    ctx.classes.convertError = sub("EConvertError");
    ctx.classes.divByZero = sub("EDivByZero");
    ctx.classes.rangeError = sub("ERangeError");
    ctx.classes.variantError = sub("EVariantError");
    ctx.classes.accessViolation = sub("EAccessViolation");
    ctx.classes.stackOverflow = sub("EStackOverflow");
    const ScriptClass* abort = sub("EAbort");
    define(ctx.host, QStringLiteral("Abort"), 0, 0, false, [abort](CallArgs&) -> Value {
        ScriptRaise r;
        r.exception = Ptr<ScriptObject>(new ExceptionObject(abort, QStringLiteral("Operation aborted")));
        throw r;
    });
    sub("EInvalidOperation");
}

} // namespace corvel::script::stdlib
