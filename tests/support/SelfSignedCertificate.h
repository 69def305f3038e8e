#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace corvel::test {

// Writes a certificate for 127.0.0.1, valid for a day, and its key (PEM) with openssl; a failure
// carries openssl's error output.
::testing::AssertionResult makeSelfSignedCertificate(const QString& certificateFile, const QString& keyFile);

} // namespace corvel::test
