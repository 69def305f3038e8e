#include "DemoWorkspace.h"

#include "TestEnvironment.h"

#include <QProcess>

namespace corvel::test {

::testing::AssertionResult createDemoWorkspace(const QString& folder)
{
    QProcess script;
    script.start(QStringLiteral("bash"), { sourceDir() + QStringLiteral("/scripts/create-demo.sh"), folder });
    if (!script.waitForFinished(120000))
        return ::testing::AssertionFailure() << "scripts/create-demo.sh did not finish";
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return ::testing::AssertionFailure() << script.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace corvel::test
