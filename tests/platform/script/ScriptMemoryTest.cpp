/*
 * Drives scripts into the engine's cell budget and checks that each oversized allocation becomes
 * the script's EOutOfMemory error instead of a host allocation. The fixture sets the limit a
 * million cells above what is already live. On teardown it restores the limit and requires the
 * live count to be back where it started, so every test also checks that the engine gave back what
 * it charged. A table of scripts runs through one parameterised test, and other tests cover string
 * lengths past 2^31 - 1, arrays charged only where a run writes, and a host std::bad_alloc.
 */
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
        // The limit is relative to the cells already live, so cells charged elsewhere in the
        // process do not shrink the room the scripts get.
        m_limit = CellBudget::limit();
        m_before = CellBudget::live();
        CellBudget::setLimit(m_before + 1'000'000);
    }
    void TearDown() override
    {
        // Runs after the test body has destroyed its engine. Restoring the limit first leaves
        // later tests the original budget even when the check below fails.
        CellBudget::setLimit(m_limit);
        EXPECT_EQ(CellBudget::live(), m_before) << "cells left charged after the engine went";
    }

    qint64 m_limit = 0;
    qint64 m_before = 0;
};

struct HungryCase {
    const char* name;
    const char* source;
    // An empty string marks a script expected to end with an uncaught out-of-memory error before
    // writing anything.
    const char* lines; // what the script wrote, joined by '|'
};

// In the static array case, a and b are written and get their own storage, the write to c fails,
// and d := a shares a's data, so the last line prints 1, 2, 0 and 1 as 1201. In the appending case
// s grows by 3,000,000 characters per pass. After five passes it holds 15,000,000, the sixth
// pass's first append makes 16,000,000, and the second append fails and leaves that length. A
// failed routine leaves its target as it was, so StringReplace without rfReplaceAll later turns
// one 'a' of the 1,000,000 into 'bb'.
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
    // Strings: 32 MB hold 16,777,216 characters.
    { "a string doubled in a loop",
        "var s: string;\nbegin\n  s := 'x';\n  try\n    while True do s := s + s;\n  except\n"
        "    on E: EOutOfMemory do WriteLn(E.Message, ' at ', Length(s));\n  end;\nend.",
        "Out of memory at 8388608" },
    { "a string grown by appending",
        "var s, t: string;\nbegin\n  t := StringOfChar('y', 1000000);\n  try\n"
        "    while True do begin s := s + t; s := s + t + t; end;\n"
        "  except\n    on E: EOutOfMemory do WriteLn(E.Message, ' at ', Length(s));\n  end;\nend.",
        "Out of memory at 16000000" },
    { "standard routines that make long strings",
        "var s: string;\n"
        "begin\n"
        "  try s := StringOfChar('x', 20000000); except on E: Exception do WriteLn(E.ClassName); end;\n"
        "  try s := DupeString('ab', 10000000); except on E: Exception do WriteLn(E.ClassName); end;\n"
        "  try s := Format('%*d', [20000000, 1]); except on E: Exception do WriteLn(E.ClassName); end;\n"
        "  try s := Format('%.20000000d', [1]); except on E: Exception do WriteLn(E.ClassName); end;\n"
        "  try s := Concat(StringOfChar('x', 9000000), StringOfChar('y', 9000000)); except on E: Exception "
        "do WriteLn(E.ClassName); end;\n"
        "  s := StringOfChar('a', 1000000);\n"
        "  try s := StringReplace(s, 'a', 'aaaaaaaaaaaaaaaaaaaa', [rfReplaceAll]); except on E: Exception do "
        "WriteLn(E.ClassName); end;\n"
        "  try s := ReplaceStr(s, 'a', 'aaaaaaaaaaaaaaaaaaaa'); except on E: Exception do "
        "WriteLn(E.ClassName); "
        "end;\n"
        "  try SetLength(s, 20000000); except on E: Exception do WriteLn(E.ClassName); end;\n"
        "  WriteLn(Length(s), ' ', Length(StringReplace(s, 'a', 'bb', [])));\n"
        "end.",
        "EOutOfMemory|EOutOfMemory|EOutOfMemory|EOutOfMemory|EOutOfMemory|EOutOfMemory|EOutOfMemory|"
        "EOutOfMemory|1000000 1000001" },
    { "a string list filled past the budget gives it back when cleared",
        "var sl: TStringList; s: string; i: Integer;\n"
        "begin\n  sl := TStringList.Create;\n  s := StringOfChar('x', 1000000);\n"
        "  try\n    while True do sl.Add(s + IntToStr(sl.Count));\n  except\n"
        "    on E: EOutOfMemory do WriteLn(E.Message, ' at ', sl.Count);\n  end;\n"
        "  sl.Clear;\n  for i := 1 to 10 do sl.Add(s + IntToStr(i));\n"
        "  sl.Delete(0);\n  sl[0] := 'corto';\n"
        "  for i := 1 to 6 do sl.Insert(0, s + IntToStr(i));\n  WriteLn(sl.Count);\n"
        "  sl.Free;\nend.",
        "Out of memory at 15|15" },
    { "a string split into more parts than the budget holds",
        "var parts: array of string;\nbegin\n  try\n    WriteLn(Length(SplitString(StringOfChar(',', "
        "1500000), ',')));\n"
        "  except\n    on E: EOutOfMemory do WriteLn(E.Message);\n  end;\n"
        "  parts := SplitString('a,b;c', ',;');\n  WriteLn(Length(parts), parts[2]);\nend.",
        "Out of memory|3c" },
    { "a string list's text past the budget",
        "var sl: TStringList;\n"
        "begin\n  sl := TStringList.Create;\n  sl.Text := DupeString('linea'#13#10, 300000);\n"
        "  WriteLn(sl.Count);\n"
        "  try\n    sl.Text := DupeString(sl.Text, 2);\n  except\n"
        "    on E: EOutOfMemory do WriteLn(E.Message);\n  end;\n"
        "  sl.Clear;\n  sl.Text := DupeString('linea'#13#10, 300000);\n  WriteLn(sl.Count);\n"
        "  sl.Free;\nend.",
        "300000|Out of memory|300000" },
};

// Lets gtest name each parameter by its description in test output.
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
    // Either the script catches the error itself and finishes, which only cases with expected
    // output may do, or the error escapes the run, and then it must be the out-of-memory one.
    try {
        e.engine.run();
        EXPECT_NE(QString::fromUtf8(c.lines), QString()) << "the script ran to its end";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Out of memory"));
    }
    // Lines written before an uncaught error are kept, so both paths compare the output.
    EXPECT_EQ(e.lines.join(QLatin1Char('|')), QString::fromUtf8(c.lines));
}

INSTANTIATE_TEST_SUITE_P(Table, HungryScripts, ::testing::ValuesIn(kHungry));

// A count past the longest string (2^31 - 1 characters) is refused whatever the budget, never cut
// to its low 32 bits.
TEST_F(ScriptMemory, CountsPastTheLongestStringAreRefused)
{
    // A limit of 2^60 cells keeps the budget from being what refuses. 4294967297 is 2^32 + 1,
    // whose low 32 bits would be a count of 1, and 2147483648 is one past the longest string.
    CellBudget::setLimit(qint64(1) << 60);
    const char* const calls[]
        = { "StringOfChar('x', 4294967297)", "StringOfChar('x', 2147483648)", "DupeString('ab', 2147483648)",
              "DupeString('x', 9223372036854775807)", "Format('%*d', [4294967300, 1])",
              "Format('%4294967300d', [1])", "Format('%99999999999999999999999d', [1])",
              "Format('%.4294967300d', [1])", "Format('%.*x', [4294967300, 255])" };
    for (const char* call : calls) {
        test::RecordingEngine e;
        e.runMain(QStringLiteral("var s: string;\nbegin\n  try\n    s := %1;\n    WriteLn(Length(s));\n"
                                 "  except\n    on E: Exception do WriteLn(E.ClassName, ': ', E.Message);\n"
                                 "  end;\nend.")
                      .arg(QLatin1String(call)));
        // Each call must throw inside the script, so WriteLn(Length(s)) never runs.
        EXPECT_EQ(e.lines, QStringList { QStringLiteral("EOutOfMemory: Out of memory") }) << call;
    }
}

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
    // Compiling alone charges nothing, not even for NeverCalled's 16,000,000 Doubles.
    e.engine.compile();
    EXPECT_EQ(CellBudget::live(), m_before);
    e.engine.run();
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("570") });
    // grid has 10,000,000 elements, yet only rows 1 and 10000 are written. grid[5000, 500] reads
    // as 0, so the output is 5, 7 and 0, and the charge stays under 20,000 cells.
    EXPECT_LT(CellBudget::live() - m_before, 20'000);
}

// An allocation that fails anywhere in a run is a script error with the dialect's own text.
TEST_F(ScriptMemory, FailedAllocationIsAScriptError)
{
    test::RecordingEngine e;
    // The host routine throws std::bad_alloc on every call.
    e.engine.registerFunction(
        QStringLiteral("Allocate"), 0, false, [](CallArgs&) -> Value { throw std::bad_alloc(); });
    e.engine.setSource(QStringLiteral("begin\n  try\n    Allocate;\n  except\n    on E: EOutOfMemory do "
                                      "WriteLn('caught: ', E.Message);\n  end;\n  Allocate;\nend."));
    try {
        e.engine.run();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Out of memory"));
        // The first call is caught by the script's own handler, and the second, on the script's
        // seventh line, escapes the run carrying that line.
        EXPECT_EQ(error.line(), 7);
    }
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("caught: Out of memory") });
}

} // namespace
} // namespace corvel::script
