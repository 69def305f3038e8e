/*
 * Checks that scripts built to nest or chain very deeply end either with their expected output or
 * with a script error at a given line, and never by running out of native stack. Each hostile
 * source is generated once and run twice: on the calling thread, and on a thread with a 1 MB
 * stack. The outcome must be the same either way. The last two tests probe the deepest nesting
 * still accepted and the catchable Stack overflow error raised by endless recursion.
 */
#include "ScriptTestSupport.h"

#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// Concatenates `piece` `times` times, so repeated("(", 3) gives "(((" and zero times gives an
// empty string. Reserving the full size first keeps the 100,000-fold repeats from growing the
// buffer at each append.
QString repeated(const char* piece, int times)
{
    QString once = QString::fromLatin1(piece);
    QString text;
    text.reserve(once.size() * times);
    for (int i = 0; i < times; ++i)
        text += once;
    return text;
}

// What a run ended with: the lines it wrote, or its error.
struct Outcome {
    QStringList lines;
    QString error;
    int errorLine = 0;
};

// Runs a fresh engine on the source's main block. A ScriptError is caught and kept as the
// outcome's message and line, so callers compare one shape for both endings. When the run fails,
// `lines` stays empty because the assignment never happens.
Outcome runScript(const QString& source)
{
    Outcome o;
    test::RecordingEngine e;
    try {
        o.lines = e.runMain(source);
    } catch (const ScriptError& err) {
        o.error = err.message();
        o.errorLine = err.line();
    }
    return o;
}

// Runs the script on a thread of its own with a small stack, as a worker or a sanitizer's
// larger frames would leave it.
Outcome runOnSmallStack(const QString& source, uint stackBytes)
{
    Outcome o;
    // The lambda captures `o` and `source` by reference. That holds because wait() below blocks
    // until the thread has finished, before either goes out of scope.
    std::unique_ptr<QThread> t(QThread::create([&] { o = runScript(source); }));
    // Has to be set before start(), and it applies only to this new thread.
    t->setStackSize(stackBytes);
    t->start();
    t->wait();
    return o;
}

struct HostileCase {
    const char* name;
    // A generator rather than a string, so each large source is built only when its case runs.
    std::function<QString()> source;
    const char* output; // the line written, or nullptr when the run ends with `error`
    const char* error;
    int line; // of the error
};

// The cases that expect the 256-level error (parentheses, unary minus, begin blocks, with lists,
// member chains) show what the engine counts as nesting. Flat sums, else-if chains and index lists
// of similar length must instead give their result.
const HostileCase kHostile[] = {
    { "nested parentheses",
        [] {
            return QStringLiteral("var x: Integer;\nbegin\n  x := %1 1 %2;\n  WriteLn(x);\nend.")
                .arg(repeated("(", 20000), repeated(")", 20000));
        },
        nullptr, "Nested too deeply (more than 256 levels)", 3 },
    { "flat integer sum",
        [] {
            // 1 followed by 74999 " + 1" terms sums to 75000.
            return QStringLiteral("var x: Integer;\nbegin\n  x := 1%1;\n  WriteLn(x);\nend.")
                .arg(repeated(" + 1", 74999));
        },
        "75000", nullptr, 0 },
    { "flat text sum",
        [] { return QStringLiteral("begin\n  WriteLn(Length(''%1));\nend.").arg(repeated(" + 'a'", 75000)); },
        "75000", nullptr, 0 },
    { "unary minus",
        [] { return QStringLiteral("begin\n\n  WriteLn(%1 1);\nend.").arg(repeated("-", 100000)); }, nullptr,
        "Nested too deeply (more than 256 levels)", 3 },
    { "nested begin",
        [] {
            return QStringLiteral("begin\n%1 WriteLn(1) %2\nend.")
                .arg(repeated("begin ", 100000), repeated(" end", 100000));
        },
        nullptr, "Nested too deeply (more than 256 levels)", 2 },
    { "recursion over a deep expression",
        [] {
            return QStringLiteral("var v: Variant;\n"
                                  "function F(n: Integer): Variant;\n"
                                  "begin\n"
                                  "  if n = 0 then Result := 0 else Result := %1F(n - 1)%2;\n"
                                  "end;\n"
                                  "begin\n  v := 1;\n  WriteLn(F(1990));\nend.")
                .arg(repeated("(", 80), repeated(" + v)", 80));
        },
        nullptr, "Stack overflow", 4 },
    { "else-if chain",
        [] {
            // x is 4999, the last value tested by the generated branches 0 to 4999, so the whole
            // chain is walked before WriteLn(4999). Printing 'none' would mean a branch was
            // skipped.
            return QStringLiteral("var x: Integer;\nbegin\n  x := 4999;\n  if x = -1 then WriteLn(-1)%1\n  "
                                  "else WriteLn('none');\nend.")
                .arg([] {
                    QString t;
                    for (int i = 0; i < 5000; ++i)
                        t += QStringLiteral("\n  else if x = %1 then WriteLn(%1)").arg(i);
                    return t;
                }());
        },
        "4999", nullptr, 0 },
    { "index list",
        [] {
            // s[1, 1, ...] with 100,001 indices must still print 'a' rather than hit the nesting
            // limit.
            return QStringLiteral("var s: string;\nbegin\n  s := 'a';\n  WriteLn(s[1%1]);\nend.")
                .arg(repeated(", 1", 100000));
        },
        "a", nullptr, 0 },
    { "with list",
        [] {
            return QStringLiteral("var v: Variant;\nbegin\n  with v%1 do\n    x := 1;\nend.")
                .arg(repeated(", v", 100000));
        },
        nullptr, "Nested too deeply (more than 256 levels)", 3 },
    { "member chain",
        [] { return QStringLiteral("begin\n  WriteLn(x%1);\nend.").arg(repeated(".y", 100000)); }, nullptr,
        "Nested too deeply (more than 256 levels)", 2 },
};

// gtest finds this overload to name each parameter by its case name in test output.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileScripts : public ::testing::TestWithParam<HostileCase> { };

// `where` tells which of the two runs failed. A case with `output` must end without error and
// write exactly that one line; otherwise both the message and the line must match.
void expectOutcome(const HostileCase& c, const Outcome& o, const char* where)
{
    if (c.output) {
        EXPECT_TRUE(o.error.isEmpty()) << c.name << where << ": " << o.error.toStdString();
        EXPECT_EQ(o.lines, QStringList { QString::fromLatin1(c.output) }) << c.name << where;
    } else {
        EXPECT_EQ(o.error, QString::fromLatin1(c.error)) << c.name << where;
        EXPECT_EQ(o.errorLine, c.line) << c.name << where;
    }
}

TEST_P(HostileScripts, EndWithAScriptErrorOrTheirResult)
{
    const HostileCase& c = GetParam();
    // Built once so both runs see the same text.
    QString source = c.source();
    expectOutcome(c, runScript(source), "");
    expectOutcome(c, runOnSmallStack(source, 1024 * 1024), " (1 MB stack)");
}

INSTANTIATE_TEST_SUITE_P(Engine, HostileScripts, ::testing::ValuesIn(kHostile));

// The deepest nesting the compiler takes still runs on a small stack.
TEST(ScriptNesting, DeepestAcceptedNestingRunsOnASmallStack)
{
    // 240 levels stays under the 256 limit. With v = 1, the 240 additions of v give 1 + 240 = 241.
    // The eight nested ifs put the call that starts this deep expression under statement nesting
    // of its own.
    const int depth = 240;
    QString source
        = QStringLiteral("var v: Variant;\n"
                         "function F: Variant;\nbegin\n  Result := %1v%2;\nend;\n"
                         "begin\n  v := 1;\n  %3WriteLn(F)%4;\nend.")
              .arg(repeated("(", depth), repeated(" + v)", depth), repeated("if True then ", 8), QString());
    Outcome deep = runOnSmallStack(source, 1024 * 1024);
    EXPECT_TRUE(deep.error.isEmpty()) << deep.error.toStdString();
    EXPECT_EQ(deep.lines, QStringList { QStringLiteral("241") });
    QString statements
        = QStringLiteral("begin\n%1 WriteLn(1) %2\nend.").arg(repeated("begin ", 250), repeated(" end", 250));
    Outcome o = runOnSmallStack(statements, 1024 * 1024);
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.lines, QStringList { QStringLiteral("1") });
}

// Recursion ends with the script's own error, which the script can catch, on any stack.
TEST(ScriptNesting, DeepRecursionIsACatchableStackOverflow)
{
    // F has no base case, so only the engine's own limit ends it. The handler catches
    // EStackOverflow and prints its message.
    QString source = QStringLiteral(
        "function F(n: Integer): Integer;\nbegin\n  Result := F(n + 1) + 1;\nend;\n"
        "begin\n  try\n    F(0);\n  except\n    on E: EStackOverflow do WriteLn(E.Message);\n"
        "  end;\nend.");
    EXPECT_EQ(runScript(source).lines, QStringList { QStringLiteral("Stack overflow") });
    // A 256 KB stack, smaller than the other tests' 1 MB, must give the same caught error.
    EXPECT_EQ(runOnSmallStack(source, 256 * 1024).lines, QStringList { QStringLiteral("Stack overflow") });
}

} // namespace
} // namespace corvel::script
