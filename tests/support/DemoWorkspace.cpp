/*
 * Runs the source tree's scripts/create-demo.sh under bash with the folder as its argument,
 * through runProgram.
 */
#include "DemoWorkspace.h"

#include "TestEnvironment.h"

namespace corvel::test {

::testing::AssertionResult createDemoWorkspace(const QString& folder)
{
    return runProgram(
        QStringLiteral("bash"), { sourceDir() + QStringLiteral("/scripts/create-demo.sh"), folder }, 120000);
}

} // namespace corvel::test
