#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace corvel::test {

// Makes the demo workspace in `folder` with scripts/create-demo.sh; a failure carries the
// script's error output.
::testing::AssertionResult createDemoWorkspace(const QString& folder);

} // namespace corvel::test
