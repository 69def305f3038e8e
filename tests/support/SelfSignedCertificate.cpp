#include "SelfSignedCertificate.h"

#include <QProcess>

namespace corvel::test {

::testing::AssertionResult makeSelfSignedCertificate(const QString& certificateFile, const QString& keyFile)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certificateFile });
    if (!openssl.waitForFinished(60000))
        return ::testing::AssertionFailure() << "openssl did not finish";
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return ::testing::AssertionFailure() << openssl.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace corvel::test
