#include "platform/script/stdlib/StandardLibrary.h"

#include "platform/script/value/ValueError.h"

namespace corvel::script::stdlib {

void convertError(const QString& message)
{
    throwValueError(ValueError::Kind::Convert, message);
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
