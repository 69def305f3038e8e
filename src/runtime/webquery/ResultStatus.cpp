/*
 * Maps result column types to and from the names a header uses.
 */
#include "runtime/webquery/ResultStatus.h"

namespace corvel {

// Compares the name against each known entry with letter case ignored, so "DateTime" gives
// DateTime; a name not in the table gives Other.
ResultType ResultColumn::typeFromName(QStringView name)
{
    static const struct {
        const char* name;
        ResultType type;
    } table[] = { { "int", ResultType::Int }, { "real", ResultType::Real }, { "string", ResultType::String },
        { "date", ResultType::Date }, { "datetime", ResultType::DateTime }, { "blob", ResultType::Blob } };
    for (const auto& e : table)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.type;
    return ResultType::Other;
}

QString ResultColumn::nameOfType(ResultType type)
{
    switch (type) {
    case ResultType::Int:
        return QStringLiteral("int");
    case ResultType::Real:
        return QStringLiteral("real");
    case ResultType::Date:
        return QStringLiteral("date");
    case ResultType::DateTime:
        return QStringLiteral("datetime");
    case ResultType::Blob:
        return QStringLiteral("blob");
    case ResultType::String:
    case ResultType::Other:
        break;
    }
    // String and Other both fall through to "string", so an unknown type read from a header is
    // written back as string.
    return QStringLiteral("string");
}

} // namespace corvel
