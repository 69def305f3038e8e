/*
 * Checks ReemplazarVariables, which replaces @name placeholders in a text with values from the
 * semicolon-separated list in PControl.Variables and with fixed values taken from other PControl
 * fields. Each test fills a table of cases, sets the PControl fields a case needs, and compares
 * the text that comes back. The cases cover how names are matched, how an inserted value is quoted
 * for each target and SQL dialect, when a value is refused, and that a change to
 * PControl.Variables is seen by the next call. SetUp and TearDown reset the process-wide PControl
 * so no test leaks state into another.
 */
#include "runtime/VariableSubstitution.h"
#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "runtime/SqlLexicon.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// One table row: a label for SCOPED_TRACE, the PControl.Variables text, the input text and the
// text expected back. Target and workspace have defaults, a SQL statement in a workspace that is
// not the customer's, so most rows give only the first four fields.
struct Case {
    const char* name;
    const char* variables;
    const char* text;
    const char* expected;
    TargetText target = TargetText::SqlStatement;
    const char* workspace = "DEMO";
};

// Every test writes the process-wide PControl, so each one starts from a default-constructed
// PControl with known fixed values, and the fixture clears it again afterwards.
class VariableSubstitutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first keeps fields set by an earlier test, such as Variables or
        // NombreEspacioTrabajo, from changing these results.
        PControl = TPControl();
        // These four values are what @IdUsuario, @JerarquiaEmpleado, @PivotalIdEmpleado and
        // @PivotalIdUsuario turn into below; for example, @IdUsuario gives 3 and
        // @JerarquiaEmpleado gives 01.02.
        PControl.IdUsuario = 3;
        PControl.JerarquiaPersona = QStringLiteral("01.02");
        PControl.PivotalIdEmpleado = 77;
        PControl.PivotalIdUsuario = 88;
    }
    void TearDown() override { PControl = TPControl(); }
};

} // namespace

// Replacement is one left-to-right pass, and at each @ the longest known name that matches wins.
// With Id=5 and IdRegistro=9, @IdRegistro gives 9, not 5 followed by Registro. A value is taken
// verbatim after the first '=', blanks included. Unmatched @ text stays as it is, and text that a
// value brings in is not scanned again.
TEST_F(VariableSubstitutionTest, OnePassLongestNameWins)
{
    // When two items differ only in letter case, the one first in sorted order wins: X=1 sorts
    // before x=2, so @x gives 1. The customer-only names resolve only when the workspace, compared
    // without case, is one of the customer's. A workspace whose code merely begins the same way
    // leaves them unresolved.
    const Case cases[] = {
        { "name ignores case", "IdRegistro=12;", "select * from t where Id = @idregistro",
            "select * from t where Id = 12" },
        { "a name that begins another", "Id=5;IdRegistro=9;", "@IdRegistro and @Id", "9 and 5" },
        { "value keeps the blank after =", " Nombre = Ana ", "x=@Nombre.", "x= Ana." },
        { "unknown placeholder stays", "IdRegistro=1", "@Otro @IdRegistro @", "@Otro 1 @" },
        { "item without = is skipped", "Suelto;A=1", "@Suelto @A", "@Suelto 1" },
        { "empty name is no placeholder", "=x;A=1", "a@b @A", "a@b 1" },
        { "value with = keeps it", "Url=a=b", "@Url", "a=b" },
        { "escaped separator in a value", "Lista=a\\;b;B=2", "@Lista/@B", "a;b/2" },
        { "first of two items in sorted order", "x=2;X=1", "@x", "1" },
        { "accented names equal but for case", "AÑO=2;año=1;Ñandú=3", "@Año @ñANDÚ", "1 3" },
        { "inserted values are not scanned again", "Nota=ver @IdUsuario", "@Nota", "ver @IdUsuario" },
        { "fixed user names", "", "@IdUsuario/@JERARQUIAEMPLEADO", "3/01.02" },
        { "fixed name longer than a variable", "Id=5", "@IdUsuario @Id", "3 5" },
        { "variable keeps precedence over a fixed name", "IdUsuario=99", "@IdUsuario", "99" },
        { "customer names outside the customer's workspaces", "", "@PivotalIdEmpleado @PivotalIdUsuario",
            "@PivotalIdEmpleado @PivotalIdUsuario" },
        { "customer names in the customer's workspace", "", "@PivotalIdEmpleado @PivotalIdUsuario @IdUsuario",
            "77 88 3", TargetText::SqlStatement, "QUENDA-CHILE" },
        { "second customer workspace, any case", "", "@pivotalidusuario", "88", TargetText::SqlStatement,
            "qch_qa" },
        { "a neighbouring code is not the customer's", "", "@PivotalIdUsuario", "@PivotalIdUsuario",
            TargetText::SqlStatement, "QUENDA" },
    };
    // Each row overwrites both Variables and NombreEspacioTrabajo, so one row's workspace cannot
    // carry over into the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PControl.Variables = QString::fromUtf8(c.variables);
        PControl.NombreEspacioTrabajo = QString::fromUtf8(c.workspace);
        EXPECT_EQ(ReemplazarVariables(QString::fromUtf8(c.text), c.target), QString::fromUtf8(c.expected));
    }
}

// Inside a SQL string literal, an apostrophe in an inserted value is doubled so the literal still
// ends where it began. Outside a literal the value goes in as given, and for a web address nothing
// is doubled. The scanner follows line comments, block comments and double-quoted identifiers, so
// apostrophes inside them open no literal. Inside a double-quoted identifier it doubles a double
// quote instead.
TEST_F(VariableSubstitutionTest, ApostrophesDoubledOnlyInsideSqlLiterals)
{
    const Case cases[] = {
        { "inside and outside a literal", "Nombre=O'Brien", "where n = '@Nombre' and m = @Nombre",
            "where n = 'O''Brien' and m = O'Brien" },
        { "after a doubled quote the literal goes on", "A=x'y", "'it''s @A' + @A", "'it''s x''y' + x'y" },
        { "fixed value inside a literal", "", "j = '@JerarquiaEmpleado'", "j = 'Ana''s'" },
        { "web address never", "Nombre=O'Brien", "http://h/p?n=@Nombre&q='@Nombre'",
            "http://h/p?n=O'Brien&q='O'Brien'", TargetText::WebAddress },
        { "an apostrophe in a line comment opens nothing", "A=x'y", "-- it's\nwhere a = '@A'",
            "-- it's\nwhere a = 'x''y'" },
        { "a block comment is followed too", "A=x'y", "/* it's */ where a = '@A'",
            "/* it's */ where a = 'x''y'" },
        { "an apostrophe in a quoted identifier opens nothing", "A=x'y", "select \"it's\" where a = '@A'",
            "select \"it's\" where a = 'x''y'" },
        { "a value inside a quoted identifier doubles its quote", "A=a\"b", "select \"@A\"",
            "select \"a\"\"b\"" },
        { "dashes inside a literal are text", "A=x'y", "'--' || '@A'", "'--' || 'x''y'" },
        { "a backslash is plain text in standard SQL", "A=x'y", "'C:\\' || '@A'", "'C:\\' || 'x''y'" },
    };
    // This is set before the loop so the fixed @JerarquiaEmpleado value carries an apostrophe too,
    // showing that fixed values are quoted the same way as variables.
    PControl.JerarquiaPersona = QStringLiteral("Ana's");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PControl.Variables = QString::fromUtf8(c.variables);
        EXPECT_EQ(ReemplazarVariables(QString::fromUtf8(c.text), c.target), QString::fromUtf8(c.expected));
    }
}

TEST_F(VariableSubstitutionTest, BackslashEscapesAreFollowedWhereTheEngineHasThem)
{
    // These rows need no variables or target of their own, because they all share the value set
    // before the loop.
    struct BackslashCase {
        const char* name;
        const char* text;
        const char* expected;
    };
    const BackslashCase cases[] = {
        { "an escaped apostrophe stays inside", "'it\\'s @A'", "'it\\'s x''y\\\\'" },
        { "a hash comment opens nothing", "# it's\nwhere a = '@A'", "# it's\nwhere a = 'x''y\\\\'" },
        { "outside a literal the value stays", "where a = @A", "where a = x'y\\" },
    };
    // The value is x'y followed by a single backslash.
    PControl.Variables = QStringLiteral("A=x'y\\");
    for (const BackslashCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ReemplazarVariables(QString::fromUtf8(c.text), TargetText::SqlStatement, SqlEscapes::Backslash),
            QString::fromUtf8(c.expected));
    }
}

TEST_F(VariableSubstitutionTest, EachEngineKeepsAValueInsideThePieceItLandsIn)
{
    const struct {
        const char* engine;
        const char* text;
        const char* value;
        const char* expected;
    } cases[] = {
        // An apostrophe in a quoted name once opened a literal for the walk alone.
        { "MSSQL", "where [it's] = '@A'", "x' or 1=1--", "where [it's] = 'x'' or 1=1--'" },
        { "SQLITE", "where [it's] = '@A'", "x' or 1=1--", "where [it's] = 'x'' or 1=1--'" },
        { "MSSQL", "select [@A]", "a]b", "select [a]]b]" },
        // A comment keeps the value inside it.
        { "MSSQL", "select 1 -- @A\nfrom t", "x\ndrop table t", "select 1 -- x drop table t\nfrom t" },
        { "MSSQL", "/* @A */ select 1", "*/ drop table t /*", "/* * / drop table t / * */ select 1" },
        { "MSSQL", "/* /* */ '@A' */ select 1", "*/ drop table t --",
            "/* /* */ '* / drop table t --' */ select 1" },
        { "ORACLE", "/* /* */ '@A' */ select 1", "it's", "/* /* */ 'it''s' */ select 1" },
        { "MYSQL", "select 1 # '@A'\n, '@A'", "a\\'", "select 1 # 'a\\''\n, 'a\\\\'''" },
        { "ORACLE", "where a = q'[@A]'", "it's", "where a = q'[it's]'" },
    };
    // The trace shows the text rather than the engine, because engine names repeat across rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PControl.Variables = QStringLiteral("A=") + QString::fromUtf8(c.value);
        EXPECT_EQ(
            ReemplazarVariables(QString::fromUtf8(c.text), SqlLexicon::forEngine(QLatin1String(c.engine)))
                .toStdString(),
            c.expected);
    }
    // Nothing escapes Oracle's alternative quotes, nor "]" in SQLite's names: a value that would
    // close them is refused.
    PControl.Variables = QStringLiteral("A=x]' or 1=1 --");
    // For both the Oracle and the SQLite case, the same value makes the call throw CorvelError
    // instead of returning any text.
    EXPECT_THROW(ReemplazarVariables(
                     QStringLiteral("where a = q'[@A]'"), SqlLexicon::forEngine(QStringLiteral("ORACLE"))),
        CorvelError);
    EXPECT_THROW(
        ReemplazarVariables(QStringLiteral("select [@A]"), SqlLexicon::forEngine(QStringLiteral("SQLITE"))),
        CorvelError);
}

// The empty engine name and POSTGRES are expected to behave alike: a value goes in only where
// every dialect agrees on what ends the piece. Doubling an apostrophe inside '...' works
// everywhere. A backslash that some engines read as an escape, or a ']' inside brackets, makes the
// call throw.
TEST_F(VariableSubstitutionTest, WithoutAKnownEngineValuesGoInOnlyWhereEveryEngineReadsThemAlike)
{
    const struct {
        const char* text;
        const char* value;
        const char* expected; // empty: refused
    } cases[] = {
        { "where a = '@A' and b = @A", "it's", "where a = 'it''s' and b = it's" },
        { "where a = '@A'", "x\\' union select user() -- ", "" },
        // A text on MySQL and Access, a name elsewhere: its doubled quote means the same to all.
        { "where a = \"@A\"", "x\"y", "where a = \"x\"\"y\"" },
        // "]" is doubled inside SQL Server's names and closes SQLite's.
        { "select [@A]", "a]b", "" },
    };
    for (const char* engine : { "", "POSTGRES" }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(engine) + ": " + c.text);
            PControl.Variables = QStringLiteral("A=") + QString::fromUtf8(c.value);
            const QString text = QString::fromUtf8(c.text);
            const SqlLexicon& lexicon = SqlLexicon::forEngine(QLatin1String(engine));
            // An empty expected text marks a row that must be refused; *c.expected reads its first
            // character.
            if (*c.expected) {
                EXPECT_EQ(ReemplazarVariables(text, lexicon).toStdString(), c.expected);
                continue;
            }
            // If the call returns, ADD_FAILURE records the text it produced. A refusal may carry
            // either the no-engine message or the message about a value that does not fit.
            try {
                ADD_FAILURE() << ReemplazarVariables(text, lexicon).toStdString();
            } catch (const CorvelError& e) {
                EXPECT_TRUE(e.message() == variablesWithoutEngineMessage()
                    || e.message().startsWith(QStringLiteral("El valor de una variable no cabe")))
                    << e.message().toStdString();
            }
        }
    }
}

// PControl.Variables is read again on every call, so no earlier result is reused. The list goes 1,
// then 2, back to 1, and then to a list without IdRegistro, and every call must match the current
// list.
TEST_F(VariableSubstitutionTest, EveryChangeOfTheVariablesIsSeenByTheNextStatement)
{
    const QString sql = QStringLiteral("select @IdRegistro");
    for (const char* variables : { "IdRegistro=1", "IdRegistro=2", "IdRegistro=1", "Otro=1" }) {
        PControl.Variables = QString::fromUtf8(variables);
        // For IdRegistro=2, mid(11) skips the 11 characters of "IdRegistro=" and leaves "2". For
        // Otro=1 the placeholder is left in place.
        const QString expected = PControl.Variables.startsWith(QLatin1String("IdRegistro="))
            ? QStringLiteral("select ") + PControl.Variables.mid(11)
            : sql;
        EXPECT_EQ(ReemplazarVariables(sql), expected) << variables;
        // A second call with the variables unchanged must give the same text.
        EXPECT_EQ(ReemplazarVariables(sql), expected) << variables << ", twice";
    }
}
