/*
 * Runs a table of one-line script bodies through a recording engine and checks the single line
 * each one writes. It then tests three ways for functions to return (through Result, through their
 * own name and through Exit), globals that keep their value across runRoutine calls, and a string
 * grown in a loop while an earlier copy is kept. Every table body is wrapped in one main block
 * with shared declarations, so a case may use i, j, n, s, t, v and d without declaring them.
 */
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// One table entry: a label for failure messages, the statements to run, and the exact text of the
// one line they must write.
struct ConstructCase {
    const char* name;
    const char* body; // statements of a main block that writes one line
    const char* expected; // that line
};

class ScriptConstructs : public ::testing::TestWithParam<ConstructCase> { };

TEST_P(ScriptConstructs, MainBlockWritesItsLine)
{
    const ConstructCase& c = GetParam();
    test::RecordingEngine e;
    // The %1 slot takes the case body between begin and end.; the var line declares every variable
    // that a body may use.
    QString source
        = QStringLiteral("var i, j, n: Integer; s, t: string; v: Variant; d: Double;\nbegin\n%1\nend.")
              .arg(QString::fromUtf8(c.body));
    QStringList lines;
    // A ScriptError is turned into a test failure carrying the case name and the error's full
    // text, rather than escaping the test.
    try {
        lines = e.runMain(source);
    } catch (const ScriptError& err) {
        FAIL() << c.name << ": " << err.fullText().toStdString();
    }
    // More or fewer than one line stops the case and shows every line written, joined with "|".
    ASSERT_EQ(lines.size(), 1) << c.name << ": " << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0].toStdString(), c.expected) << c.name;
}

// Some expected lines encode rules. i := 2.5 is rounded into the Integer as 2. 'B' < 'a' is True
// because comparison is ordinal. WriteLn(Ord(#13), Length(#13#10)) writes 13 then 2 with nothing
// between, giving "132". A Variant holding '10' adds to 5 as 15, but joins with '5' as "105".
const ConstructCase kCases[] = {
    { "precedence", "WriteLn(2 + 3 * 4 - 10 div 3);", "11" },
    { "unary minus binds to the factor", "WriteLn(-2 * -3);", "6" },
    { "real division gives a real", "WriteLn(1 / 4);", "0.25" },
    { "int64 arithmetic", "WriteLn(3000000000 * 3);", "9000000000" },
    { "typed integer takes a rounded real", "i := 2.5; WriteLn(i);", "2" },
    { "typed real takes an integer", "d := 3; WriteLn(d / 2);", "1.5" },
    { "string comparison is ordinal", "WriteLn('B' < 'a');", "True" },
    { "not before comparison", "WriteLn(not (1 > 2));", "True" },
    { "boolean xor", "WriteLn(True xor False);", "True" },
    { "set with a range", "WriteLn(5 in [1, 3..6]);", "True" },
    { "character range", "WriteLn('Q' in ['a'..'z']);", "False" },
    { "string index is 1-based", "s := 'xyz'; WriteLn(s[1] + s[3]);", "xz" },
    { "char codes", "WriteLn(Ord(#13), Length(#13#10));", "132" },
    { "double-quoted string", "WriteLn(\"it's\");", "it's" },
    { "for downto", "s := ''; for i := 3 downto 1 do s := s + IntToStr(i); WriteLn(s);", "321" },
    { "while with break", "i := 0; while True do begin i := i + 1; if i = 4 then Break; end; WriteLn(i);",
        "4" },
    { "repeat runs once", "i := 10; repeat i := i + 1 until True; WriteLn(i);", "11" },
    { "case with else", "i := 9; case i of 1: WriteLn('one'); else WriteLn('other'); end;", "other" },
    { "case of strings", "s := 'b'; case s of 'a': WriteLn(1); 'b': WriteLn(2); end;", "2" },
    { "nested if else",
        "i := 2; if i = 1 then WriteLn('a') else if i = 2 then WriteLn('b') else WriteLn('c');", "b" },
    { "variant holds a string then a number", "v := 'x'; v := 5; WriteLn(v + 1);", "6" },
    { "null propagates through arithmetic", "v := Null; WriteLn(VarIsNull(v + 1));", "True" },
    { "numeric text plus number adds", "v := '10'; WriteLn(v + 5);", "15" },
    { "string plus string joins", "v := '10'; WriteLn(v + '5');", "105" },
    { "typecasts", "WriteLn(Integer('7') + 1, String(8) + '9', Char(65));", "889A" },
    { "boolean to string", "WriteLn(True, ' ', False);", "True False" },
    { "try except with class filter",
        "try i := StrToInt('z'); except on E: EConvertError do WriteLn('conv'); on E: Exception do "
        "WriteLn('other'); end;",
        "conv" },
    { "exception message is writable",
        "try raise Exception.Create('a'); except on E: Exception do begin E.Message := E.Message + 'b'; "
        "WriteLn(E.Message); end; end;",
        "ab" },
    { "with on a list", "with TStringList.Create do begin Add('q'); WriteLn(Count); Free; end;", "1" },
    { "object is/as", "v := TStringList.Create; WriteLn(v is TStrings, ' ', (v as TStringList).Count);",
        "True 0" },
    { "inc on a variable", "i := 1; Inc(i, 4); Dec(i); WriteLn(i);", "4" },
    { "comments of three kinds", "{ a } (* b *) // c\nWriteLn('ok');", "ok" },
    { "identifiers ignore case", "I := 3; wRiTeLn(i + I);", "6" },
};

// The generated tests are named case0, case1... by table position, so a failure is traced by its
// index here or by the name in its message.
INSTANTIATE_TEST_SUITE_P(Table, ScriptConstructs, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ConstructCase>& i) { return "case" + std::to_string(i.index); });

TEST(ScriptRoutines, FunctionsReturnThroughResultOrTheirName)
{
    ScriptEngine e;
    e.setSource(QStringLiteral(R"(
function ByResult(a, b: Integer): Integer;
begin
  Result := a * b;
end;

function ByName(s: string): string;
begin
  ByName := s + '!';
end;

function WithExit(n: Integer): string;
begin
  if n > 0 then Exit('positive');
  Result := 'not positive';
end;
)"));
    EXPECT_EQ(e.runRoutine(QStringLiteral("ByResult"), { Value(6), Value(7) }).toInt(), 42);
    // Routine lookup ignores case: "byname" finds ByName.
    EXPECT_EQ(e.runRoutine(QStringLiteral("byname"), { Value(QStringLiteral("hola")) }).toString(),
        QStringLiteral("hola!"));
    // For n > 0, Exit('positive') returns at once with that value, so the later Result assignment
    // does not run.
    EXPECT_EQ(e.runRoutine(QStringLiteral("WithExit"), { Value(1) }).toString(), QStringLiteral("positive"));
    EXPECT_EQ(
        e.runRoutine(QStringLiteral("WithExit"), { Value(0) }).toString(), QStringLiteral("not positive"));
}

TEST(ScriptRoutines, GlobalsKeepTheirValueBetweenRuns)
{
    ScriptEngine e;
    e.setSource(QStringLiteral("var Counter: Integer;\nprocedure Tick; begin Counter := Counter + 1; end;\n"
                               "function Count: Integer; begin Result := Counter; end;"));
    // Both Tick runs add to the same Counter, which starts at 0 and is not reset between runs, so
    // Count sees 2.
    e.runRoutine(QStringLiteral("Tick"));
    e.runRoutine(QStringLiteral("Tick"));
    EXPECT_EQ(e.runRoutine(QStringLiteral("Count")).toInt(), 2);
}

TEST(ScriptRoutines, StringBuiltInPlaceKeepsEarlierCopies)
{
    ScriptEngine e;
    // The snapshot is taken at i = 3 ("ababab") and must not change during the 997 appends that
    // follow, while s ends at 1000 * 2 = 2000 characters.
    e.setSource(QStringLiteral(R"(
function Build: string;
var s, snapshot: string; i: Integer;
begin
  s := '';
  for i := 1 to 1000 do
  begin
    s := s + 'ab';
    if i = 3 then snapshot := s;
  end;
  Result := snapshot + '|' + IntToStr(Length(s));
end;
)"));
    EXPECT_EQ(e.runRoutine(QStringLiteral("Build")).toString(), QStringLiteral("ababab|2000"));
}

} // namespace
} // namespace corvel::script
