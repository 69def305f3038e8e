/*
 * Holds shared helpers for the standard routines and the entry point that registers each group of
 * routines into one engine. `install` calls each group's installer in a fixed order; some groups
 * receive the whole context, the rest only the host registry.
 */
#include "platform/script/stdlib/StandardLibrary.h"

#include "platform/script/value/ValueError.h"

namespace corvel::script::stdlib {

void convertError(const QString& message)
{
    throwValueError(ValueError::Kind::Convert, message);
}

void checkReplacing(
    const QString& s, const QString& from, const QString& to, Qt::CaseSensitivity cs, bool all)
{
    // Only a replacement longer than what it replaces can grow the text, so shrinking or
    // equal-length replacements and an empty `from` skip the check. Example: 10 characters with
    // "a" replaced by "abc" at 3 matches projects 10 + 3*2 = 16.
    const qint64 growth = qint64(to.size()) - qint64(from.size());
    if (growth <= 0 || from.isEmpty())
        return;
    // Counting the matches costs a scan; only a growing replacement needs it.
    const qint64 times = all ? qint64(s.count(from, cs)) : (s.indexOf(from, 0, cs) >= 0 ? 1 : 0);
    EngineContext::makingText(qint64(s.size()) + times * growth);
}

void install(EngineContext& ctx)
{
    installExceptions(ctx);
    installSystem(ctx);
    installStrings(ctx.host);
    installStringUtils(ctx.host);
    installConversions(ctx.host);
    installNumbers(ctx.host);
    installMath(ctx.host);
    installFinance(ctx.host);
    installDates(ctx.host);
    installDateUtils(ctx.host);
    installDateSpans(ctx.host);
    installDialogs(ctx);
    installStringList(ctx.host);
}

} // namespace corvel::script::stdlib
