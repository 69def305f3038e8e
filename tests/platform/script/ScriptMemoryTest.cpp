#include "ScriptTestSupport.h"
#include "platform/script/value/CellBudget.h"

#include <gtest/gtest.h>
#include <new>

namespace corvel::script {
namespace {

// The cell budget is lowered to a million cells (32 MB) so that the scripts below reach it while
// the test itself allocates little.
class ScriptMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_limit = CellBudget::limit();
        m_before = CellBudget::live();
        CellBudget::setLimit(m_before + 1'000'000);
    }
    void TearDown() override
    {
        CellBudget::setLimit(m_limit);
        EXPECT_EQ(CellBudget::live(), m_before) << "cells left charged after the engine went";
    }

    qint64 m_limit = 0;
    qint64 m_before = 0;
};

struct HungryCase {
    const char* name;
    const char* source;
    const char* lines; // what the script wrote, joined by '|'
};

const HungryCase kHungry[] = {
    { "a recursive routine with a big local",
        "var depth: Integer;\n"
        "procedure Dive;\nvar a: array[1..200000] of Integer;\nbegin\n  a[1] := depth;\n  Inc(depth);\n"
        "  Dive;\nend;\n"
        "begin\n  try\n    Dive;\n  except\n    on E: EOutOfMemory do WriteLn(E.Message, ' at ', depth);\n"
        "  end;\nend.",
        "Out of memory at 5" },
    { "static arrays share their default until written",
        "type TBig = array[1..300000] of Integer;\nvar a, b, c, d: TBig;\n"
        "begin\n  a[1] := 1;\n  b[1] := 2;\n"
        "  try\n    c[1] := 3;\n  except\n    on E: EOutOfMemory do WriteLn(E.Message);\n  end;\n"
        "  d := a;\n  WriteLn(a[1], b[1], c[1], d[1]);\nend.",
        "Out of memory|1201" },
    { "a dynamic array grown past the budget",
        "var a: array of Integer;\nbegin\n  try\n    SetLength(a, 5000000);\n  except\n"
        "    on E: Exception do WriteLn(E.ClassName, ': ', E.Message);\n  end;\n  WriteLn(Length(a));\nend.",
        "EOutOfMemory: Out of memory|0" },
    { "a global static array bigger than the budget",
        "var big: array[1..2000000] of Integer;\nbegin\n  WriteLn('never');\nend.", "" },
};

void PrintTo(const HungryCase& c, std::ostream* os)
{
    *os << c.name;
}

class HungryScripts : public ScriptMemory, public ::testing::WithParamInterface<HungryCase> { };

TEST_P(HungryScripts, StopWithOutOfMemoryBeforeAllocating)
{
    const HungryCase& c = GetParam();
    test::RecordingEngine e;
    e.engine.setSource(QString::fromUtf8(c.source));
    try {
        e.engine.run();
        EXPECT_NE(QString::fromUtf8(c.lines), QString()) << "the script ran to its end";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Out of memory"));
    }
    EXPECT_EQ(e.lines.join(QLatin1Char('|')), QString::fromUtf8(c.lines));
}

INSTANTIATE_TEST_SUITE_P(Table, HungryScripts, ::testing::ValuesIn(kHungry));

// Static arrays of routines and globals are built when they come to life, not when compiling,
// and a multi-dimensional array holds the rows a run writes to.
TEST_F(ScriptMemory, LargeArraysCostWhatTheRunTouches)
{
    test::RecordingEngine e;
    e.engine.setSource(QStringLiteral(
        "var grid: array[1..10000, 1..1000] of Integer;\n"
        "procedure NeverCalled;\nvar big: array[1..16000000] of Double;\nbegin\n  big[1] := 1;\nend;\n"
        "begin\n  grid[1, 1] := 5;\n  grid[10000, 1000] := 7;\n"
        "  WriteLn(grid[1, 1], grid[10000, 1000], grid[5000, 500]);\nend."));
    e.engine.compile();
    EXPECT_EQ(CellBudget::live(), m_before);
    e.engine.run();
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("570") });
    EXPECT_LT(CellBudget::live() - m_before, 20'000);
}

// An allocation that fails anywhere in a run is a script error with the dialect's own text.
TEST_F(ScriptMemory, FailedAllocationIsAScriptError)
{
    test::RecordingEngine e;
    e.engine.registerFunction(
        QStringLiteral("Allocate"), 0, false, [](CallArgs&) -> Value { throw std::bad_alloc(); });
    e.engine.setSource(QStringLiteral("begin\n  try\n    Allocate;\n  except\n    on E: EOutOfMemory do "
                                      "WriteLn('caught: ', E.Message);\n  end;\n  Allocate;\nend."));
    try {
        e.engine.run();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Out of memory"));
        EXPECT_EQ(error.line(), 7);
    }
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("caught: Out of memory") });
}

} // namespace
} // namespace corvel::script
