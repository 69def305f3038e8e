#include "ScriptTestSupport.h"
#include "platform/script/limits/StopTicker.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// Answers a stop once it has been asked `stopAfter` times.
struct CountingWatch : ScriptWatch {
    int stopAfter = 3;
    int checks = 0;
    int starts = 0;
    int finishes = 0;
    void started() override { ++starts; }
    QString check() override { return ++checks >= stopAfter ? QStringLiteral("Detenido") : QString(); }
    void finished() override { ++finishes; }
};

struct StopCase {
    const char* name;
    const char* source;
    // Where the run stood: a line of the loop. The check comes every so many steps, or sooner
    // when the stop ticker's beat falls inside the run, so any line of the loop may be the one.
    int firstLine;
    int lastLine;
    const char* lines; // what it wrote, joined by '|'
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

const StopCase kEndless[] = {
    { "while", "procedure Bucle;\nvar x: Integer;\nbegin\n  while True do\n    x := x + 1;\nend;\n", 4, 5,
        "" },
    { "repeat", "procedure Bucle;\nvar s: string;\nbegin\n  repeat\n    s := 'a';\n  until False;\nend;\n", 4,
        6, "" },
    { "for with one assignment",
        "procedure Bucle;\nvar i, x: Integer;\nbegin\n  for i := 1 to 9223372036854775807 do\n    x := x + "
        "i;\nend;\n",
        4, 5, "" },
    { "for over characters",
        "procedure Bucle;\nvar c: Char; n: Integer;\nbegin\n  while True do\n    for c := 'a' to 'z' do\n    "
        "  n := n + 1;\nend;\n",
        4, 6, "" },
    { "handlers do not catch it, finally blocks run",
        "procedure Bucle;\nbegin\n  try\n    try\n      while True do ;\n    except\n      "
        "WriteLn('caught');\n    end;\n"
        "  finally\n    WriteLn('finally');\n  end;\nend;\n",
        5, 5, "finally" },
    { "recursion without loops",
        "procedure Paso(n: Integer);\nbegin\n  if n > 0 then begin Paso(n - 1); Paso(n - 1); end;\nend;\n"
        "procedure Bucle;\nbegin\n  Paso(60);\nend;\n",
        1, 3, "" },
};

class EndlessScripts : public ::testing::TestWithParam<StopCase> { };

TEST_P(EndlessScripts, StopWhereTheyStandWhenTheWatchSaysSo)
{
    const StopCase& c = GetParam();
    test::RecordingEngine e;
    CountingWatch watch;
    e.engine.setWatch(&watch);
    e.engine.setSource(QString::fromLatin1(c.source));
    try {
        e.engine.runRoutine(QStringLiteral("Bucle"));
        FAIL() << "the run did not stop";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.message(), QStringLiteral("Detenido"));
        EXPECT_GE(err.line(), c.firstLine) << err.fullText().toStdString();
        EXPECT_LE(err.line(), c.lastLine) << err.fullText().toStdString();
        EXPECT_FALSE(err.routine().isEmpty());
    }
    EXPECT_EQ(e.lines.join(QLatin1Char('|')), QString::fromLatin1(c.lines));
    EXPECT_EQ(watch.checks, 3);
    EXPECT_EQ(watch.starts, 1);
    EXPECT_EQ(watch.finishes, 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, EndlessScripts, ::testing::ValuesIn(kEndless));

TEST(ScriptStop, NamesTheRoutineAndTheNextRunStartsAfresh)
{
    test::RecordingEngine e;
    CountingWatch watch;
    e.engine.setWatch(&watch);
    e.engine.setSource(
        QStringLiteral("procedure Bucle;\nbegin\n  while True do ;\nend;\n"
                       "procedure Corto;\nvar i, n: Integer;\nbegin\n  for i := 1 to 10000 do n := n + i;\n"
                       "  WriteLn(n);\nend;\n"));
    try {
        e.engine.runRoutine(QStringLiteral("Bucle"));
        FAIL() << "the run did not stop";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.fullText(), QStringLiteral("Detenido (in Bucle, line 3:3)"));
    }
    watch.stopAfter = 1000;
    e.engine.runRoutine(QStringLiteral("Corto"));
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("50005000") });
    EXPECT_EQ(watch.starts, 2);
    EXPECT_EQ(watch.finishes, 2);
}

// The watch is asked every few thousand steps, not at every turn: a loop of 100,000 turns asks
// it some tens of times.
TEST(ScriptStop, WatchIsAskedEveryFewThousandSteps)
{
    test::RecordingEngine e;
    CountingWatch watch;
    watch.stopAfter = 1 << 30;
    e.engine.setWatch(&watch);
    e.runMain(QStringLiteral("var i, n: Integer;\nbegin\n  i := 0;\n  while i < 100000 do i := i + 1;\n"
                             "  for i := 1 to 100000 do n := n + 1;\nend."));
    EXPECT_GE(watch.checks, 20);
    EXPECT_LE(watch.checks, 200);
}

// Answers nothing and counts its askings.
struct PatientWatch : ScriptWatch {
    int checks = 0;
    void started() override { }
    QString check() override
    {
        ++checks;
        return {};
    }
    void finished() override { }
};

// Forty turns that each make a long string take a good part of a second: the watch is asked by
// the clock, not only every few thousand steps.
TEST(ScriptStop, WatchIsAskedInTimeWhateverAStepCosts)
{
    test::RecordingEngine e;
    PatientWatch watch;
    e.engine.setWatch(&watch);
    QElapsedTimer clock;
    clock.start();
    e.runMain(QStringLiteral("var i: Integer; s: string;\nbegin\n"
                             "  for i := 1 to 40 do s := StringOfChar('x', 10000000 + i);\n"
                             "  WriteLn(Length(s));\nend."));
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("10000040") });
    // One asking per interval of the ticker at least, within a generous margin.
    EXPECT_GE(watch.checks, clock.elapsed() / (4 * StopTicker::kIntervalMs)) << clock.elapsed() << " ms";
}

// Stops at its first asking.
struct ImpatientWatch : ScriptWatch {
    void started() override { }
    QString check() override { return QStringLiteral("Detenido"); }
    void finished() override { }
};

// One call that works long (sorting a long list) looks at the watch by the clock; the stop is
// located at the call, and the list is left whole.
TEST(ScriptStop, LongStandardRoutineStopsAtItsCallAndKeepsItsData)
{
    test::RecordingEngine e;
    e.engine.setSource(
        QStringLiteral("var sl: TStringList;\n"
                       "procedure Llenar;\nbegin\n  sl := TStringList.Create;\n"
                       "  sl.Text := DupeString('b'#13#10'a'#13#10, 500000);\nend;\n"
                       "procedure Ordenar;\nbegin\n  sl.Sort;\n  WriteLn('ordenada');\nend;\n"
                       "procedure Contar;\nbegin\n  WriteLn(sl.Count, sl[0], sl[999999]);\nend;\n"));
    e.engine.runRoutine(QStringLiteral("Llenar"));
    ImpatientWatch watch;
    e.engine.setWatch(&watch);
    try {
        e.engine.runRoutine(QStringLiteral("Ordenar"));
        FAIL() << "the sort ran to its end";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.fullText(), QStringLiteral("Detenido (in Ordenar, line 9:3)"));
    }
    e.engine.setWatch(nullptr);
    e.engine.runRoutine(QStringLiteral("Contar"));
    EXPECT_EQ(e.lines, QStringList { QStringLiteral("1000000ba") });
}

} // namespace
} // namespace corvel::script
