/*
 * Checks the watch that stops a running script: its time limit, read from the [scripts]
 * max_seconds key or the CORVEL_SCRIPTS_MAX_SECONDS environment variable, and a stop window whose
 * Detener button ends the run. Each test loads script text into a TFrmEjecutarScript host and runs
 * a routine by name. A stopped run comes back as a ScriptError naming the routine and line, and
 * the same host can then run further routines. A fake dialog counts opens, polls and closes, so
 * tests can say when the window appears and how often the watch asks it. SetUp and TearDown clear
 * the variable and the configuration files, so each test starts from the default limit.
 */
#include "ScriptHostSupport.h"

#include "runtime/CorvelConfig.h"
#include "runtime/ScriptStopDialog.h"
#include "runtime/TFrmEjecutarScript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using script::ScriptError;

namespace {

const char* const kEndless = "procedure Bucle;\n"
                             "var x: Integer;\n"
                             "begin\n"
                             "  while True do\n"
                             "    x := x + 1;\n"
                             "end;\n"
                             "procedure Corto;\n"
                             "begin\n"
                             "  WriteLn('listo');\n"
                             "end;\n";

// The user presses "Detener" at the third look at the window.
class FakeStopDialog : public ScriptStopDialog {
public:
    int opened = 0;
    int asked = 0;
    int closed = 0;
    int pressAt = 3;
    void open() override { ++opened; }
    // Counts each poll and reports a press once the count reaches pressAt. With the default of 3,
    // the first two polls say no and the third stops the run; a pressAt of 1 stops at the first
    // poll.
    bool stopPressed() override { return ++asked >= pressAt; }
    void close() override { ++closed; }
};

class ScriptRunWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removes any override left by the shell or an earlier test, so the 300-second default
        // applies unless a test sets its own limit.
        qunsetenv("CORVEL_SCRIPTS_MAX_SECONDS");
        // An empty file list means no ini is read, so maxSeconds falls back to its default.
        CorvelConfig::setFiles({});
        // Collects each WriteLn line, so tests can compare what a routine printed.
        host.Scripter().setOutput([this](const QString& line) { output << line; });
        host.setCode(QString::fromLatin1(kEndless));
    }
    void TearDown() override
    {
        qunsetenv("CORVEL_SCRIPTS_MAX_SECONDS");
        // Reloads the configuration, so later tests do not keep the files a test pointed it to.
        CorvelConfig::reload();
    }

    // The error the endless routine ends with.
    ScriptError runEndless()
    {
        // A normal return is itself a failure. The empty ScriptError only satisfies the return
        // type, so the caller's checks then fail on its fields.
        try {
            host.RunRoutine(QStringLiteral("Bucle"));
        } catch (const ScriptError& e) {
            return e;
        }
        ADD_FAILURE() << "the endless routine came back";
        return ScriptError(QString(), QString(), 0, 0);
    }

    TFrmEjecutarScript host;
    QStringList output;
};

TEST_F(ScriptRunWatchTest, LimitComesFromTheConfigurationWithThreeHundredSecondsByDefault)
{
    // With no file and no environment variable, the limit is 300 seconds.
    EXPECT_EQ(ScriptRunWatch::maxSeconds(), 300);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("corvel.ini"));
    // Each case pairs an ini text with the limit it must give. Fractions are kept and 0 is taken
    // as written, while a non-number, or the key under another section, both fall back to 300.
    const struct {
        const char* text;
        double seconds;
    } cases[] = { { "[scripts]\nmax_seconds=45\n", 45 }, { "[scripts]\nmax_seconds=0.5\n", 0.5 },
        { "[scripts]\nmax_seconds=0\n", 0 }, { "[scripts]\nmax_seconds=mucho\n", 300 },
        { "[otros]\nmax_seconds=7\n", 300 } };
    for (const auto& c : cases) {
        QFile f(ini);
        // Truncate makes each case replace the previous text instead of adding to it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        // Setting the files again makes the next maxSeconds call see the rewritten ini.
        CorvelConfig::setFiles({ ini });
        EXPECT_EQ(ScriptRunWatch::maxSeconds(), c.seconds) << c.text;
    }
    // The variable wins over the ini still set from the last case, which alone would give 300.
    qputenv("CORVEL_SCRIPTS_MAX_SECONDS", "2");
    EXPECT_EQ(ScriptRunWatch::maxSeconds(), 2);
}

TEST_F(ScriptRunWatchTest, TimeLimitStopsAnEndlessLoopWhereItStands)
{
    // A fifth of a second; the message repeats the limit exactly as it was written.
    qputenv("CORVEL_SCRIPTS_MAX_SECONDS", "0.2");
    ScriptError e = runEndless();
    EXPECT_EQ(e.message(),
        QStringLiteral("Script detenido: pasó el límite de 0.2 segundos ([scripts] max_seconds)"));
    EXPECT_EQ(e.routine(), QStringLiteral("Bucle"));
    // The stop lands inside the loop, on the while line, not at the routine's start or end.
    EXPECT_EQ(e.line(), 4);
    // The host runs the next routine as usual.
    host.RunRoutine(QStringLiteral("Corto"));
    // Only Corto's line appears, since Bucle prints nothing.
    EXPECT_EQ(output, QStringList { QStringLiteral("listo") });
}

TEST_F(ScriptRunWatchTest, DetenerInTheStopWindowStopsTheRun)
{
    FakeStopDialog dialog;
    host.setStopDialog(&dialog);
    // A zero delay opens the window at once, instead of after the watch's usual wait.
    host.runWatch().setDialogDelay(0);
    ScriptError e = runEndless();
    EXPECT_EQ(e.message(), QStringLiteral("Script detenido por el usuario"));
    EXPECT_EQ(e.routine(), QStringLiteral("Bucle"));
    EXPECT_EQ(e.line(), 4);
    EXPECT_EQ(dialog.opened, 1);
    // Three polls, two refused and one pressed, show the watch keeps asking the window while the
    // loop runs and stops at the first press. The window is opened and closed once each, even
    // though the run ends by an exception.
    EXPECT_EQ(dialog.asked, 3);
    EXPECT_EQ(dialog.closed, 1);
}

// Loops whose every turn makes long texts: a few thousand turns would take minutes, yet the
// limit of half a second holds within a generous margin (the runs also happen under sanitizers).
struct SlowLoop {
    const char* name;
    const char* body; // of `while True do begin ... end`
};

// Each body makes a single turn slow in a different way: allocation, growth, formatting, sorting
// or a sleep. The limit must therefore hold even while one statement runs long.
const SlowLoop kSlowLoops[] = {
    { "a long string each turn", "s := StringOfChar('x', 20000000);" },
    { "a string doubled", "s := s + s + 'x';\n    if Length(s) > 30000000 then s := '';" },
    { "a wide Format", "s := Format('%*d', [20000000, 1]);" },
    { "a string list filled, sorted and read",
        "sl.Text := DupeString('b'#13#10'a'#13#10, 100000);\n    sl.Sort;\n    s := sl.Text;" },
    { "a long pause", "Sleep(60000);" },
};

TEST_F(ScriptRunWatchTest, TimeLimitHoldsWhateverATurnCosts)
{
    // Half a second, against bodies whose single turn can take far longer.
    qputenv("CORVEL_SCRIPTS_MAX_SECONDS", "0.5");
    for (const SlowLoop& loop : kSlowLoops) {
        // The body is spliced into a routine that declares both s and sl, so every body finds its
        // variables.
        host.setCode(
            QStringLiteral("procedure Lento;\nvar s: string; sl: TStringList;\nbegin\n"
                           "  sl := TStringList.Create;\n  while True do begin\n    %1\n  end;\nend;\n")
                .arg(QLatin1String(loop.body)));
        QElapsedTimer clock;
        clock.start();
        try {
            host.RunRoutine(QStringLiteral("Lento"));
            // Reached only if the routine returns; the catch below holds the expected path.
            ADD_FAILURE() << loop.name << ": the endless routine came back";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.message(),
                QStringLiteral("Script detenido: pasó el límite de 0.5 segundos ([scripts] max_seconds)"))
                << loop.name;
            EXPECT_EQ(e.routine(), QStringLiteral("Lento")) << loop.name;
        }
        // 4000 ms is eight times the limit, as margin. A run that waited for a turn to end would
        // take minutes, and the Sleep case alone 60 s.
        EXPECT_LT(clock.elapsed(), 4000) << loop.name;
    }
}

// The stop window opens when its delay has passed although each turn takes long, and its
// button stops the run.
TEST_F(ScriptRunWatchTest, StopWindowOpensInTimeWhateverATurnCosts)
{
    FakeStopDialog dialog;
    // Press at the first poll, so the run stops as soon as the window is asked.
    dialog.pressAt = 1;
    host.setStopDialog(&dialog);
    // The window waits 300 ms before it opens.
    host.runWatch().setDialogDelay(300);
    host.setCode(QStringLiteral("procedure Lento;\nvar s: string;\nbegin\n  while True do\n"
                                "    s := StringOfChar('x', 20000000);\nend;\n"));
    QElapsedTimer clock;
    clock.start();
    try {
        host.RunRoutine(QStringLiteral("Lento"));
        ADD_FAILURE() << "the endless routine came back";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Script detenido por el usuario"));
        EXPECT_EQ(e.routine(), QStringLiteral("Lento"));
    }
    // 3300 ms is the 300 ms delay plus three seconds of margin.
    EXPECT_LT(clock.elapsed(), 3300);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(dialog.closed, 1);
}

// A routine that returns before the delay never reaches the dialog: no open and no close.
TEST_F(ScriptRunWatchTest, ShortRunNeverOpensTheStopWindow)
{
    FakeStopDialog dialog;
    host.setStopDialog(&dialog);
    host.RunRoutine(QStringLiteral("Corto"));
    EXPECT_EQ(output, QStringList { QStringLiteral("listo") });
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_EQ(dialog.closed, 0);
}

} // namespace
