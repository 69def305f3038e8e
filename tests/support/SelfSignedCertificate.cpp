/*
 * Makes a loopback TLS certificate and its key by running openssl once, with a 60-second limit;
 * -nodes leaves the key unencrypted, so tests need no passphrase.
 */
#include "SelfSignedCertificate.h"

#include "TestEnvironment.h"

namespace corvel::test {

::testing::AssertionResult makeSelfSignedCertificate(const QString& certificateFile, const QString& keyFile)
{
    return runProgram(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certificateFile },
        60000);
}

} // namespace corvel::test
