/*
 * Registers the system routines of the script standard library: Write and WriteLn output, variant
 * tests and constants, ordinal stepping, lengths and bounds, set Include and Exclude, random
 * numbers and Sleep, and the Application and Screen objects with their cursor constants.
 * installSystem is the entry point. It first finds or creates the EOutOfMemory class and registers
 * TNotifyEvent as the routine-reference class, then runs the groups. Routines registered with a
 * trailing 1 all write their result back into a[0], the script's first argument, and return an
 * empty Value. Lambdas that need the engine capture a pointer to the EngineContext, which must
 * outlive every call.
 */
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ArrayData.h"
#include "platform/script/value/ValueError.h"

#include <QRandomGenerator>
#include <QThread>

namespace corvel::script::stdlib {

namespace {

// A null value reads as an empty string, so Write(Null) prints nothing and Length(Null) is 0.
QString textOf(const Value& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Booleans give 0 or 1 and a one-character string gives its UTF-16 code, so Ord('A') is 65;
// anything else goes through toInt.
qint64 ordinal(const Value& v)
{
    if (v.type() == ValueType::Bool)
        return v.asBool() ? 1 : 0;
    if (v.isString() && v.asString().size() == 1)
        return v.asString()[0].unicode();
    return v.toInt();
}

void installIo(EngineContext& ctx)
{
    EngineContext* c = &ctx;
    // Write only collects text in pendingOutput; nothing is written until the next WriteLn.
    define(ctx.host, QStringLiteral("Write"), 0, -1, false, [c](CallArgs& a) {
        for (int i = 0; i < a.count(); ++i)
            c->pendingOutput += textOf(a[i]);
        return Value();
    });
    define(ctx.host, QStringLiteral("WriteLn"), 0, -1, false, [c](CallArgs& a) {
        // WriteLn takes and clears the pending text and puts it before its own arguments, so
        // Write('a'); WriteLn('b') writes the single line ab.
        QString line = std::exchange(c->pendingOutput, QString());
        for (int i = 0; i < a.count(); ++i)
            line += textOf(a[i]);
        c->writeLine(line);
        return Value();
    });
}

void installVariants(HostRegistry& h)
{
    define(h, QStringLiteral("Null"), 0, 0, true, [](CallArgs&) { return Value::null(); });
    // Null gives Value::null() and Unassigned gives a default Value. VarIsNull and VarIsEmpty tell
    // the two apart, and VarIsClear is the same test as VarIsEmpty.
    define(h, QStringLiteral("Unassigned"), 0, 0, true, [](CallArgs&) { return Value(); });
    define(h, QStringLiteral("VarIsNull"), 1, 1, true, [](CallArgs& a) { return Value(a[0].isNull()); });
    define(h, QStringLiteral("VarIsEmpty"), 1, 1, true, [](CallArgs& a) { return Value(a[0].isEmpty()); });
    define(h, QStringLiteral("VarToStr"), 1, 1, true, [](CallArgs& a) { return Value(textOf(a[0])); });
    define(h, QStringLiteral("VarIsClear"), 1, 1, true, [](CallArgs& a) { return Value(a[0].isEmpty()); });
    // An object counts as assigned when its pointer is non-null; any other value counts when it is
    // neither empty nor null.
    define(h, QStringLiteral("Assigned"), 1, 1, true, [](CallArgs& a) {
        const Value& v = a[0];
        if (v.type() == ValueType::Object)
            return Value(v.asObject() != nullptr);
        return Value(!v.isEmpty() && !v.isNull());
    });
    define(
        h, QStringLiteral("FreeAndNil"), 1, 1, false,
        [](CallArgs& a) {
            // Frees the object only when there is one, then sets the variable to nil in every
            // case.
            if (a[0].type() == ValueType::Object && a[0].asObject())
                a[0].asObject()->free();
            a[0] = Value::nil();
            return Value();
        },
        1);
    h.setConstant(QStringLiteral("True"), Value(true));
    h.setConstant(QStringLiteral("False"), Value(false));
    // MaxInt is the 32-bit maximum even though script integers are 64-bit.
    h.setConstant(QStringLiteral("MaxInt"), Value(qint64(2147483647)));
}

// The next or previous ordinal: a Char stays a Char, a Boolean a Boolean.
Value ordinalStep(const Value& v, qint64 by)
{
    // Char steps stay within 0..0xFFFF and raise a range error outside it: Succ('a') is 'b', and
    // Pred of character code 0 raises.
    if (v.isString() && v.asString().size() == 1) {
        qint64 code = v.asString()[0].unicode() + by;
        if (code < 0 || code > 0xFFFF)
            throwValueError(ValueError::Kind::Range, QStringLiteral("Range check error"));
        return Value(QString(QChar(char16_t(code))));
    }
    // Booleans step within False..True: Succ(False) is True, and Succ(True) raises.
    if (v.type() == ValueType::Bool) {
        qint64 b = (v.asBool() ? 1 : 0) + by;
        if (b < 0 || b > 1)
            throwValueError(ValueError::Kind::Range, QStringLiteral("Range check error"));
        return Value(b == 1);
    }
    // Integers are added in unsigned arithmetic, so stepping past the 64-bit limits wraps around
    // instead of raising.
    return Value(qint64(quint64(v.toInt()) + quint64(by)));
}

void installOrdinals(HostRegistry& h)
{
    // Inc and Dec take an optional step, default 1. A Double is stepped as a floating value and
    // anything else through ordinalStep; the result replaces the variable.
    auto step = [](int sign) {
        return [sign](CallArgs& a) {
            qint64 by = a.count() > 1 ? a.integer(1) : 1;
            Value& v = a[0];
            if (v.type() == ValueType::Double)
                v = Value(v.asDouble() + sign * double(by));
            else
                v = ordinalStep(v, sign * by);
            return Value();
        };
    };
    define(h, QStringLiteral("Inc"), 1, 2, false, step(1), 1);
    define(h, QStringLiteral("Dec"), 1, 2, false, step(-1), 1);
    define(h, QStringLiteral("Ord"), 1, 1, true, [](CallArgs& a) { return Value(ordinal(a[0])); });
    define(h, QStringLiteral("Succ"), 1, 1, true, [](CallArgs& a) { return ordinalStep(a[0], 1); });
    define(h, QStringLiteral("Pred"), 1, 1, true, [](CallArgs& a) { return ordinalStep(a[0], -1); });
    // Tests the low bit, which in two's complement still makes Odd(-3) true.
    define(h, QStringLiteral("Odd"), 1, 1, true, [](CallArgs& a) { return Value((a.integer(0) & 1) != 0); });
    // Arrays give their item count; anything else gives the length of its text.
    define(h, QStringLiteral("Length"), 1, 1, true, [](CallArgs& a) {
        if (a[0].type() == ValueType::Array)
            return Value(qint64(a[0].asArray()->items.size()));
        return Value(qint64(textOf(a[0]).size()));
    });
    define(
        h, QStringLiteral("SetLength"), 2, 2, false,
        [](CallArgs& a) {
            qint64 n = a.integer(1);
            // Lengths outside 0..100,000,000 raise before any memory is touched.
            if (n < 0 || n > 100'000'000)
                throwValueError(ValueError::Kind::Range, QStringLiteral("Invalid length (%1)").arg(n));
            Value& v = a[0];
            if (v.type() == ValueType::Array) {
                // The array comes out unique: one that other names share is copied first.
                Ptr<ArrayData> own(v.asArray());
                // own and the variable hold two references between them, so a third means another
                // name shares the array. It is copied first, and the other names keep the old
                // contents.
                if (own->refCount() > 2)
                    own = makePtr<ArrayData>(*own);
                // The budget is charged before resize, so a refused length raises while the
                // variable still holds its old array.
                own->reserveCells(n);
                // New items take the element type's default, or an empty variant when the array
                // has no element type.
                own->items.resize(size_t(n), own->element ? own->element->defaultValue() : Value());
                v = Value::array(own);
            } else {
                QString s = textOf(v);
                EngineContext::makingText(n);
                // Strings are cut, or padded with spaces, to n characters.
                s.resize(qsizetype(n), QLatin1Char(' '));
                v = Value(s);
            }
            return Value();
        },
        1);
    define(h, QStringLiteral("High"), 1, 1, true, [](CallArgs& a) {
        // An array's High is low + size - 1, so an empty array gives low - 1. A string's High is
        // its length, since its first index is 1.
        if (a[0].type() == ValueType::Array)
            return Value(a[0].asArray()->high());
        return Value(qint64(textOf(a[0]).size()));
    });
    define(h, QStringLiteral("Low"), 1, 1, true, [](CallArgs& a) {
        if (a[0].type() == ValueType::Array)
            return Value(a[0].asArray()->low);
        return Value(qint64(1));
    });
    // Include and Exclude work on a copy of the set, or on a new one when a[0] is not an array, so
    // other holders of the old set are untouched. Members match on both string form and type, so 1
    // and '1' are different members. Adding a member that is already there, or removing one that
    // is absent, changes nothing but the order set by orderAsSet.
    auto include = [](bool add) {
        return [add](CallArgs& a) {
            auto set = a[0].type() == ValueType::Array ? makePtr<ArrayData>(*a[0].asArray())
                                                       : makePtr<ArrayData>();
            auto it = std::find_if(set->items.begin(), set->items.end(),
                [&](const Value& v) { return v.toString() == a[1].toString() && v.type() == a[1].type(); });
            if (add && it == set->items.end())
                set->items.push_back(a[1]);
            if (!add && it != set->items.end())
                set->items.erase(it);
            set->orderAsSet();
            a[0] = Value::array(set);
            return Value();
        };
    };
    define(h, QStringLiteral("Include"), 2, 2, false, include(true), 1);
    define(h, QStringLiteral("Exclude"), 2, 2, false, include(false), 1);
    // With no argument, Random gives a double in [0, 1). With n, it gives an integer in 0..n-1,
    // and an n of 0 or less gives 0.
    define(h, QStringLiteral("Random"), 0, 1, true, [](CallArgs& a) {
        if (a.count() == 0)
            return Value(QRandomGenerator::global()->generateDouble());
        qint64 n = a.integer(0);
        return Value(n <= 0 ? qint64(0) : qint64(QRandomGenerator::global()->bounded(quint64(n))));
    });
    // QRandomGenerator::global() is seeded by Qt, so Randomize has nothing to do.
    define(h, QStringLiteral("Randomize"), 0, 0, false, [](CallArgs&) { return Value(); });
    define(h, QStringLiteral("Sleep"), 1, 1, false, [](CallArgs& a) {
        // In short naps, so that a watched run stops in time during a long pause.
        for (qint64 left = std::clamp<qint64>(a.integer(0), 0, 60000); left > 0;) {
            const qint64 nap = std::min<qint64>(left, 10);
            QThread::msleep(quint64(nap));
            left -= nap;
            EngineContext::poll();
        }
        return Value();
    });
}

void installApplication(EngineContext& ctx)
{
    EngineContext* c = &ctx;
    auto app = std::make_shared<ScriptClass>(QStringLiteral("TApplication"));
    // ProcessMessages calls the engine's processMessages callback only when one is set.
    app->addMethod(QStringLiteral("ProcessMessages"), 0, [c](ScriptObject&, CallArgs&) {
        if (c->processMessages)
            c->processMessages();
        return Value();
    });
    ctx.host.setClass(app);
    // The one TApplication instance goes into the host's object slot named Application, and the
    // TScreen instance below goes into Screen in the same way.
    ctx.host.objects[size_t(ctx.host.objectSlot(QStringLiteral("Application")))]
        = Value(Ptr<ScriptObject>(new ScriptObject(app.get())));

    auto screen = std::make_shared<ScriptClass>(QStringLiteral("TScreen"));
    screen->addProperty(
        QStringLiteral("Cursor"),
        [c](ScriptObject&, CallArgs&) {
            // Cursor reads and writes the engine's cursor holder when there is one; without it,
            // the value is kept in defaultCursor and read back from there.
            return Value(qint64(c->cursor ? c->cursor->cursor() : c->defaultCursor));
        },
        [c](ScriptObject&, CallArgs&, const Value& v) {
            if (c->cursor)
                c->cursor->setCursor(int(v.toInt()));
            else
                c->defaultCursor = int(v.toInt());
        });
    ctx.host.setClass(screen);
    ctx.host.objects[size_t(ctx.host.objectSlot(QStringLiteral("Screen")))]
        = Value(Ptr<ScriptObject>(new ScriptObject(screen.get())));
    const std::pair<const char*, int> cursors[]
        = { { "crDefault", 0 }, { "crNone", -1 }, { "crArrow", -2 }, { "crCross", -3 }, { "crIBeam", -4 },
              { "crHourGlass", -11 }, { "crSQLWait", -17 }, { "crAppStart", -19 }, { "crHandPoint", -21 } };
    // Each cursor name becomes an integer constant of the host.
    for (const auto& [name, value] : cursors)
        ctx.host.setConstant(QLatin1String(name), Value(qint64(value)));
}

} // namespace

void installSystem(EngineContext& ctx)
{
    // Allocations that fail or pass the cell budget raise EOutOfMemory, which the exception
    // family may already hold.
    ctx.classes.outOfMemory = ctx.host.findClass(QStringLiteral("eoutofmemory"));
    // A new class, derived from the shared exception class, is made only when no such class
    // already exists.
    if (!ctx.classes.outOfMemory) {
        auto outOfMemory = std::make_shared<ScriptClass>(
            QStringLiteral("EOutOfMemory"), ctx.host.sharedClass(QStringLiteral("exception")));
        ctx.host.setClass(outOfMemory);
        ctx.classes.outOfMemory = outOfMemory.get();
    }
    // TNotifyEvent is registered and kept as the class of routine references.
    auto handler = std::make_shared<ScriptClass>(QStringLiteral("TNotifyEvent"));
    ctx.host.setClass(handler);
    ctx.classes.routineRef = handler.get();
    installIo(ctx);
    installVariants(ctx.host);
    installOrdinals(ctx.host);
    installApplication(ctx);
}

} // namespace corvel::script::stdlib
