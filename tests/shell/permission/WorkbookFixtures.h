#pragma once

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace corvel::test {

// Small workbooks in the old binary format: two made with a spreadsheet library, and one damaged
// so that the library reading the format crashes on it.
inline QString fixture(const char* name)
{
    return sourceDir() + QStringLiteral("/tests/shell/permission/fixtures/") + QLatin1String(name);
}

// Reads workbooks with the reader program of this build (the tests do not lie beside it).
class WorkbookReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = qgetenv("CORVEL_WORKBOOK_READER");
        qputenv("CORVEL_WORKBOOK_READER", CORVEL_WORKBOOK_READER);
    }
    void TearDown() override
    {
        if (m_saved.isEmpty())
            qunsetenv("CORVEL_WORKBOOK_READER");
        else
            qputenv("CORVEL_WORKBOOK_READER", m_saved);
    }

private:
    QByteArray m_saved;
};

} // namespace corvel::test
