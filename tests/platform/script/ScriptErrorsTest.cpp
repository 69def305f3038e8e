/*
 * Checks that each kind of script failure becomes a ScriptError with one fixed message, the
 * routine it occurred in, and the line and column of the offending statement or token. The kinds
 * covered are syntax, names, type size, constant conversion and run time; the routine is empty in
 * the main block. Separate tests check the formatting of fullText, that a failed compile is
 * reported again on each later call until setSource changes the source, and that runaway recursion
 * ends in a ScriptError that leaves the engine usable.
 */
#include "platform/script/api/ScriptEngine.h"

#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// One table entry: the source, the exact message, the routine name (empty for the main block), and
// the line and column the error must carry, both counted from 1.
struct ErrorCase {
    const char* source;
    const char* message;
    const char* routine;
    int line;
    int column;
};

// One clear message per error, with the routine and the position of the statement or token.
const ErrorCase kErrors[] = {
    // syntax
    { "begin\n  x := ;\nend.", "expression expected but ';' found", "", 2, 8 },
    { "begin\n  if then x;\nend.", "expression expected but 'then' found", "", 2, 6 },
    { "procedure P;\nbegin\n  WriteLn(1)\n  WriteLn(2);\nend;", "';' expected but 'WriteLn' found", "P", 4,
        3 },
    { "begin\n  WriteLn(1);", "'end' expected but end of text found", "", 2, 14 },
    { "var s: string;\nbegin\n  s := 'abc\nend.", "Unterminated string", "", 3, 8 },
    { "{ never closed\nbegin end.", "Unterminated comment", "", 1, 1 },
    { "begin\n  x := 1 ? 2;\nend.", "Illegal character '?'", "", 2, 10 },
    { "type T = class end;\nbegin end.", "Script classes are not supported", "", 1, 10 },
    // names
    { "procedure P;\nbegin\n  Undeclared(1);\nend;", "Unknown identifier: Undeclared", "P", 3, 3 },
    { "var a: TNoSuchType;\nbegin end.", "Unknown type: TNoSuchType", "", 1, 8 },
    { "const K = 1;\nbegin\n  K := 2;\nend.", "Cannot assign to a constant", "", 3, 3 },
    { "var a, a: Integer;\nbegin end.", "Identifier redeclared: a", "", 1, 5 },
    { "procedure P(a: Integer);\nbegin end;\nbegin\n  P(1, 2);\nend.", "Too many actual parameters for P", "",
        4, 3 },
    { "procedure P; forward;\nbegin end.", "Unsatisfied forward declaration: P", "", 1, 11 },
    { "begin\n  try\n  except\n    on E: ENoSuch do ;\n  end;\nend.", "Unknown identifier: ENoSuch", "", 4,
        5 },
    { "procedure P;\nbegin\n  if True then Break;\nend;", "Break outside a loop", "P", 3, 16 },
    // names inside with: a record's fields are known before running
    { "type TR = record X: Integer; end;\nvar r: TR;\nbegin\n  with r do\n    Undeclared;\nend.",
        "Unknown identifier: Undeclared", "", 5, 5 },
    { "type TR = record X: Integer; end;\nvar r: TR;\nbegin\n  with r do\n    Delete;\nend.",
        "Not enough actual parameters for Delete", "", 5, 5 },
    { "type TR = record X: Integer; end;\nvar r: TR;\nbegin\n  with r do\n    for X := 1 to 2 do ;\nend.",
        "For loop control variable must be a variable", "", 5, 5 },
    // types: the cap is on the cells of the whole type; constants convert or fail where written
    { "var a: array[1..100000, 1..100000] of Integer;\nbegin end.", "Array too large", "", 1, 8 },
    { "var a: array[1..1000, 1..1000, 1..1000] of Integer;\nbegin end.", "Array too large", "", 1, 8 },
    { "var a: array[1..100000] of array[1..100000] of Integer;\nbegin end.", "Array too large", "", 1, 8 },
    { "type TR = record A, B: array[1..9000000] of Integer; end;\nbegin end.", "Record too large", "", 1,
        11 },
    { "procedure P;\nvar a: array[Low(Int64)..High(Int64)] of Byte;\nbegin end;\nbegin end.",
        "Array too large", "P", 2, 8 },
    { "var a: array[-9223372036854775807..9223372036854775807] of Byte;\nbegin end.", "Array too large", "",
        1, 8 },
    { "const X: Integer = 'abc';\nbegin end.", "Could not convert variant of type (String) into type (Int64)",
        "", 1, 20 },
    { "procedure P;\nvar X: Integer = 'abc';\nbegin end;\nbegin end.",
        "Could not convert variant of type (String) into type (Int64)", "P", 2, 18 },
    { "var a: array[1..'xy'] of Integer;\nbegin end.",
        "Could not convert variant of type (String) into type (Int64)", "", 1, 17 },
    { "begin\n  WriteLn(Low(Double));\nend.", "Ordinal type required", "", 2, 15 },
    // run time
    { "procedure P;\nvar a: array[1..2] of Integer;\nbegin\n  a[3] := 1;\nend;\nbegin\n  P;\nend.",
        "Index out of range (3)", "P", 4, 3 },
    { "var v: Variant;\nbegin\n  v := Null;\n  WriteLn(IntToStr(v));\nend.",
        "Could not convert variant of type (Null) into type (Int64)", "", 4, 3 },
    { "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Strings[5] := 'x';\nend.",
        "List index out of bounds (5)", "", 4, 3 },
    { "begin\n  raise Exception.Create('propio');\nend.", "propio", "", 2, 3 },
    { "function F(x: Integer): Integer;\nbegin\n  Result := 10 div x;\nend;\nbegin\n  F(0);\nend.",
        "Division by zero", "F", 3, 3 },
    { "var L: TStringList;\nbegin\n  with L do\n    Add('x');\nend.",
        "Invalid object reference (nil) using Add", "", 4, 5 },
    { "begin\n  raise;\nend.", "Re-raising an exception only allowed in exception handler", "", 2, 3 },
};

// Parameterised over kErrors, so each row becomes one test.
class ScriptErrors : public ::testing::TestWithParam<ErrorCase> { };

TEST_P(ScriptErrors, CarryMessageRoutineAndPosition)
{
    const ErrorCase& c = GetParam();
    ScriptEngine e;
    e.setSource(QString::fromUtf8(c.source));
    try {
        // run compiles and then runs the source, so compile errors and run-time errors both
        // surface here. Getting past this call means no error was raised, which fails the case.
        e.run();
        FAIL() << "no error for: " << c.source;
    } catch (const ScriptError& err) {
        // The four parts are checked separately, so a right message at a wrong position still
        // fails.
        EXPECT_EQ(err.message().toStdString(), c.message) << c.source;
        EXPECT_EQ(err.routine().toStdString(), c.routine) << c.source;
        EXPECT_EQ(err.line(), c.line) << c.source;
        EXPECT_EQ(err.column(), c.column) << c.source;
    }
}

// Names each generated test by its row index in kErrors.
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors, ::testing::ValuesIn(kErrors),
    [](const ::testing::TestParamInfo<ErrorCase>& i) { return "case" + std::to_string(i.index); });

TEST(ScriptErrorText, FullTextNamesRoutineAndPosition)
{
    // fullText appends "(in routine, line L:C)". With an empty routine, the "in ..." part is left
    // out, as the second case shows.
    ScriptError e(QStringLiteral("Division by zero"), QStringLiteral("Calcular"), 12, 5);
    EXPECT_EQ(e.fullText(), QStringLiteral("Division by zero (in Calcular, line 12:5)"));
    ScriptError top(QStringLiteral("x"), QString(), 1, 2);
    EXPECT_EQ(top.fullText(), QStringLiteral("x (line 1:2)"));
}

TEST(ScriptErrorText, ACompileErrorIsReportedAgainUntilTheSourceChanges)
{
    ScriptEngine e;
    e.setSource(QStringLiteral("begin x end."));
    // A compile failure is not kept as an empty program: hasRoutine also throws, until setSource
    // supplies valid source.
    EXPECT_THROW(e.run(), ScriptError);
    EXPECT_THROW(e.hasRoutine(QStringLiteral("P")), ScriptError);
    e.setSource(QStringLiteral("procedure P; begin end;"));
    EXPECT_TRUE(e.hasRoutine(QStringLiteral("P")));
}

TEST(ScriptErrorText, DeepRecursionEndsInAScriptError)
{
    ScriptEngine e;
    // D calls itself with no base case. The engine stops this with a ScriptError "Stack overflow"
    // that names D as the routine.
    e.setSource(QStringLiteral("function D(n: Integer): Integer; begin Result := D(n + 1); end;"));
    try {
        e.runRoutine(QStringLiteral("D"), { Value(0) });
        FAIL() << "no error";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.message(), QStringLiteral("Stack overflow"));
        EXPECT_EQ(err.routine(), QStringLiteral("D"));
    }
    // The engine is usable afterwards.
    e.setSource(QStringLiteral("function One: Integer; begin Result := 1; end;"));
    EXPECT_EQ(e.runRoutine(QStringLiteral("One")).toInt(), 1);
}

} // namespace
} // namespace corvel::script
