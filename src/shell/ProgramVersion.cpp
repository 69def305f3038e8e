#include "shell/ProgramVersion.h"

#include "CorvelVersion.h"

namespace corvel {

std::array<int, 4> ProgramVersion::parts()
{
    return { CORVEL_VERSION_MAJOR, CORVEL_VERSION_MINOR, CORVEL_VERSION_PATCH, CORVEL_VERSION_TWEAK };
}

QString ProgramVersion::text()
{
    const auto p = parts();
    return QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

} // namespace corvel
