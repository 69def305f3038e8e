/*
 * Registers the message and input dialog routines, together with their mt, mb and mr constants, in
 * the script host. Each routine goes through the context's dialog service when one is set. When
 * none is set, it writes the prompt as an output line and returns a fixed answer. The lambdas keep
 * a pointer to the EngineContext, so the context must outlive the registered routines.
 */
#include "platform/script/api/DialogCodes.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ArrayData.h"

namespace corvel::script::stdlib {

namespace {

// A button set may come as an array of flags, which are ORed together, so [mbYes, mbNo] gives
// mbYes | mbNo, or as one integer.
int buttonsOf(const Value& v)
{
    if (v.type() == ValueType::Array) {
        int bits = 0;
        for (const Value& item : v.asArray()->items)
            bits |= int(item.toInt());
        return bits;
    }
    return int(v.toInt());
}

// Without a dialog service (tests, tools) a message becomes a line of output and the dialog
// answers its first affirmative button.
int defaultAnswer(int buttons)
{
    using namespace DialogCodes;
    // The checks run Yes, then OK, then Retry, so mbYesNoCancel answers mrYes; any other set
    // answers mrOk.
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbOK)
        return mrOk;
    if (buttons & mbRetry)
        return mrRetry;
    return mrOk;
}

void installConstants(HostRegistry& h)
{
    using namespace DialogCodes;
    // The combined mb sets are ORs of the single flags, so the two forms can be mixed in one set.
    const std::pair<const char*, int> constants[] = { { "mtWarning", mtWarning }, { "mtError", mtError },
        { "mtInformation", mtInformation }, { "mtConfirmation", mtConfirmation }, { "mtCustom", mtCustom },
        { "mbYes", mbYes }, { "mbNo", mbNo }, { "mbOK", mbOK }, { "mbCancel", mbCancel },
        { "mbAbort", mbAbort }, { "mbRetry", mbRetry }, { "mbIgnore", mbIgnore }, { "mbAll", mbAll },
        { "mbNoToAll", mbNoToAll }, { "mbYesToAll", mbYesToAll }, { "mbHelp", mbHelp },
        { "mbClose", mbClose }, { "mbYesNo", mbYes | mbNo }, { "mbYesNoCancel", mbYes | mbNo | mbCancel },
        { "mbOKCancel", mbOK | mbCancel }, { "mbAbortRetryIgnore", mbAbort | mbRetry | mbIgnore },
        { "mbYesAllNoAllCancel", mbYes | mbYesToAll | mbNo | mbNoToAll | mbCancel }, { "mrNone", mrNone },
        { "mrOk", mrOk }, { "mrCancel", mrCancel }, { "mrAbort", mrAbort }, { "mrRetry", mrRetry },
        { "mrIgnore", mrIgnore }, { "mrYes", mrYes }, { "mrNo", mrNo }, { "mrAll", mrAll },
        { "mrNoToAll", mrNoToAll }, { "mrYesToAll", mrYesToAll }, { "mrClose", mrClose } };
    for (const auto& [name, value] : constants)
        h.setConstant(QLatin1String(name), Value(qint64(value)));
}

} // namespace

void installDialogs(EngineContext& ctx)
{
    EngineContext* c = &ctx;
    installConstants(ctx.host);
    define(ctx.host, QStringLiteral("ShowMessage"), 1, 1, false, [c](CallArgs& a) {
        if (c->dialogs)
            c->dialogs->showMessage(a.string(0));
        else
            c->writeLine(a.string(0));
        return Value();
    });
    define(ctx.host, QStringLiteral("MessageDlg"), 3, 4, true, [c](CallArgs& a) {
        // The second argument, the dialog type, is passed through to the service unchanged.
        int buttons = buttonsOf(a[2]);
        if (c->dialogs)
            return Value(qint64(c->dialogs->messageDlg(a.string(0), int(a.integer(1)), buttons)));
        c->writeLine(a.string(0));
        return Value(qint64(defaultAnswer(buttons)));
    });
    define(ctx.host, QStringLiteral("InputBox"), 3, 3, true, [c](CallArgs& a) {
        QString value = a.string(2);
        // On cancel, the original default is returned, discarding anything the service wrote into
        // value; without a service the default comes back as is.
        if (c->dialogs && !c->dialogs->inputBox(a.string(0), a.string(1), value))
            return Value(a.string(2));
        return Value(value);
    });
    define(
        ctx.host, QStringLiteral("InputQuery"), 3, 3, true,
        [c](CallArgs& a) {
            QString value = a.string(2);
            // Without a service the query counts as accepted and the third argument is set to its
            // own value.
            bool ok = c->dialogs ? c->dialogs->inputBox(a.string(0), a.string(1), value) : true;
            if (ok)
                a[2] = Value(value);
            return Value(ok);
        },
        0b100);
}

} // namespace corvel::script::stdlib
