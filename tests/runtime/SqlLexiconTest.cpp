/*
 * Checks that SqlLexicon cuts SQL text into code, text, name, comment and date tokens by the
 * quoting and comment rules of the engine it was picked for. Each token is flagged when the
 * statement leaves it open or when its reading depends on the server. The test also checks that
 * text literals are read and written with each engine's escapes. The helper renders tokens as one
 * compact string, so a single expected string per case pins down both the spans and the flags.
 */
#include "runtime/SqlLexicon.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// The tokens as "kind«text»", kinds c code, t text, n name, k comment, d date; "!" marks one
// that the statement leaves open, "?" one whose reading depends on the server.
QString pieces(const char* engine, const QString& sql)
{
    QString out;
    for (const SqlLexicon::Token& t : SqlLexicon::forEngine(QLatin1String(engine)).tokens(sql)) {
        // The index into "ctnkd" follows the order of the kind enum, so that order must match the
        // legend above.
        out += QLatin1Char("ctnkd"[int(t.kind)]);
        if (!t.closed)
            out += u'!';
        if (t.ambiguous)
            out += u'?';
        // The token text is cut from sql by offsets, with end one past its last character.
        out += u'«' + sql.mid(t.begin, t.end - t.begin) + u'»';
    }
    return out;
}

} // namespace

TEST(SqlLexicon, EachEngineReadsItsOwnQuotesAndComments)
{
    // The cases show how engines differ. MSSQL reads brackets and double quotes as names and nests
    // block comments. MYSQL reads # as a comment, needs a space or tab after --, treats double
    // quotes as text and backticks as names, and leaves [ as code. ORACLE accepts q-quoting with
    // any delimiter pair. SQLITE does not double ] inside brackets. ACCESS reads #…# as a date and
    // has no -- comment.
    const struct {
        const char* engine;
        const char* sql;
        const char* expected;
    } cases[] = {
        { "MSSQL", "a [it's]]x] \"b\"\"c\" 'd''e' -- f'\ng",
            "c«a »n«[it's]]x]»c« »n«\"b\"\"c\"»c« »t«'d''e'»c« »k«-- f'»c«\ng»" },
        { "MSSQL", "/* a /* b */ 'c' */ 'd'", "k«/* a /* b */ 'c' */»c« »t«'d'»" },
        { "MSSQL", "x--y\n'z", "c«x»k«--y»c«\n»t!«'z»" },
        { "MYSQL", "a # it's\n'b\\'c' \"d\"\"e\" `f``g`",
            "c«a »k«# it's»c«\n»t«'b\\'c'»c« »t«\"d\"\"e\"»c« »n«`f``g`»" },
        { "MYSQL", "1--'x'\n-- y\n--\tz", "c«1--»t«'x'»c«\n»k«-- y»c«\n»k«--\tz»" },
        { "MYSQL", "[a's] /* a /* b */ 'c'", "c«[a»t«'s] /* a /* b */ '»c«c»t!«'»" },
        { "MYSQL", "/*! 'x */' */ /*!50700 y */ /*M! z */",
            "k«/*!»c« »t«'x */'»c« »k«*/»c« »k?«/*!50700»c« y »k«*/»c« »k?«/*M!»c« z »k«*/»" },
        { "ORACLE", "q'[it's]' nQ'{x}' Q'!a'b!' xq'y' [z]",
            "t«q'[it's]'»c« »t«nQ'{x}'»c« »t«Q'!a'b!'»c« xq»t«'y'»c« [z]»" },
        { "SQLITE", "[a]]'b' `c``d` \"e\" /* f", "n«[a]»c«]»t«'b'»c« »n«`c``d`»c« »n«\"e\"»c« »k!«/* f»" },
        { "ACCESS", "#1/1/2020# \"it's\" [x] -- 'y'", "d«#1/1/2020#»c« »t«\"it's\"»c« »n«[x]»c« -- »t«'y'»" },
        { "ORACLE", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pieces(c.engine, QString::fromUtf8(c.sql)).toStdString(), c.expected)
            << c.engine << ": " << c.sql;
}

TEST(SqlLexicon, TextsReadAndWriteAsTheEngineDoes)
{
    // Reads the value of the first token; value(0) gives a default Token when the text has none.
    const auto value = [](const char* engine, const QString& sql) {
        const SqlLexicon& l = SqlLexicon::forEngine(QLatin1String(engine));
        return l.textValue(l.tokens(sql).value(0), sql);
    };
    // MYSQL undoes backslash escapes except \%, which keeps its backslash, and also accepts
    // doubled quotes. MSSQL leaves backslashes alone. ORACLE's q-quote takes its content verbatim,
    // doubled quotes included.
    EXPECT_EQ(value("MYSQL", QStringLiteral("'it\\'s\\n\\%''x'")), QStringLiteral("it's\n\\%'x"));
    EXPECT_EQ(value("MYSQL", QStringLiteral("\"a\"\"b\\\"\"")), QStringLiteral("a\"b\""));
    EXPECT_EQ(value("MSSQL", QStringLiteral("'it''s\\n'")), QStringLiteral("it's\\n"));
    EXPECT_EQ(value("ORACLE", QStringLiteral("q'[it's '']'")), QStringLiteral("it's ''"));
    // Writing for MYSQL doubles the quote, doubles the backslash and writes the NUL character as
    // \0. Lower-case mssql still resolves, and only the quote is doubled, so forEngine matches
    // names ignoring case, unlike the date literal helpers.
    EXPECT_EQ(SqlLexicon::forEngine(QStringLiteral("MYSQL")).textLiteral(QStringLiteral("a'\\") + QChar(0)),
        QStringLiteral("'a''\\\\\\0'"));
    EXPECT_EQ(SqlLexicon::forEngine(QStringLiteral("mssql")).textLiteral(QStringLiteral("a'\\")),
        QStringLiteral("'a''\\'"));
    // No engine, or one we do not know, is none of the five, whose rules would then be guessed.
    EXPECT_FALSE(SqlLexicon::forEngine(QString()).known());
    EXPECT_FALSE(SqlLexicon::forEngine(QStringLiteral("DB2")).known());
    EXPECT_TRUE(SqlLexicon::forEngine(QStringLiteral("mysql")).known());
}
