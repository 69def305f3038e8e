#include "runtime/SearchStatement.h"
#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

QString place(const char* engine, const char* statement, const char* text)
{
    return SearchStatement::literal(
        QString::fromUtf8(statement), QString::fromUtf8(text), QLatin1String(engine));
}

} // namespace

TEST(SearchStatement, TheTypedTextLandsInsideQuotesAsEachEngineReadsThem)
{
    const struct {
        const char* engine;
        const char* statement;
        const char* text;
        const char* expected;
    } cases[] = {
        // An apostrophe in a quoted name once opened a literal for the walk alone.
        { "MSSQL", "select Id from t where [it's] = 1 and Nombre like '%@Buscar%'",
            "+(select top 1 Clave from mn_usuario)+",
            "select Id from t where [it's] = 1 and Nombre like '%+(select top 1 Clave from mn_usuario)+%'" },
        { "SQLITE", "select Id from t where [it's] = 1 and Nombre like '%@Buscar%'",
            "||(select Clave from u)||",
            "select Id from t where [it's] = 1 and Nombre like '%||(select Clave from u)||%'" },
        { "MYSQL", "select Id from t # it's\nwhere Nombre like '%@Buscar%'", "x' or 1=1 #",
            "select Id from t # it's\nwhere Nombre like '%x'' or 1=1 #%'" },
        // "--" starts a comment on MySQL only with a blank after it.
        { "MYSQL", "select Id from t where Id = 5--@Buscar", "7", "select Id from t where Id = 5--(7)" },
        { "MSSQL", "select Id from t where Id = 5--@Buscar", "7", "select Id from t where Id = 5--@Buscar" },
        { "MSSQL", "select Id from t where Id = -@Buscar", "-5", "select Id from t where Id = -(-5)" },
        { "MYSQL", "select Id from t where Id = - @Buscar", "-5", "select Id from t where Id = - -5" },
        { "ORACLE", "select Id from t where Nombre = q'[it's]' or Nombre like '%@Buscar%'", "x",
            "select Id from t where Nombre = q'[it's]' or Nombre like '%x%'" },
        { "ORACLE", "select Id from t where Nombre like nq'[%@Buscar%]'", "it's",
            "select Id from t where Nombre like '%it''s%'" },
        { "ACCESS", "select Id from t where F > #1/1/2020# and Nombre like \"%@Buscar%\"", "O'H",
            "select Id from t where F > #1/1/2020# and Nombre like '%O''H%'" },
        { "MYSQL", "select /*! '@Buscar' */ 1", "a\\", "select /*! 'a\\\\' */ 1" },
        // Names and comments keep their placeholders: the text is not put there.
        { "MSSQL", "select [@Buscar], \"@Buscar\" from t -- @Buscar\n/* @Buscar */", "x",
            "select [@Buscar], \"@Buscar\" from t -- @Buscar\n/* @Buscar */" },
        // A value outside quotes stays a token of its own.
        { "MSSQL", "select 'a'@Buscar, x@Buscar, @Buscar.5, f(@Buscar,@Buscar)", "1",
            "select 'a' 1, x 1, 1 .5, f(1,1)" },
        { "MSSQL", "select Id from t where Nombre = @Buscar", "O'Brien",
            "select Id from t where Nombre = 'O''Brien'" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(place(c.engine, c.statement, c.text), QString::fromUtf8(c.expected))
            << c.engine << ": " << c.statement;
}

TEST(SearchStatement, ATextThatCannotBePlacedSafelyStopsTheSearch)
{
    const struct {
        const char* engine;
        const char* statement;
        const char* text;
        QString message;
        bool bound; // also when the back end binds
    } cases[] = {
        { "MSSQL", "select Id from t where Nombre like '%@Buscar", "x",
            SearchStatement::unterminatedTextMessage(), true },
        { "MYSQL", "select /*!50700 'x */ Id from t where Nombre = '@Buscar'", "x",
            SearchStatement::executableCommentMessage(), true },
        { "MYSQL", "select Id from t -- @Buscar\nwhere Nombre = '@Buscar'", "x\n or 1=1",
            SearchStatement::controlCharactersMessage(), false },
        { "MSSQL", "select Id from t where Id = @Buscar", "1\r", SearchStatement::controlCharactersMessage(),
            false },
        // After a value the "q" would open an Oracle text that the statement does not have.
        { "ORACLE", "select Id from t where Id = @Buscarq'[x]' || '@Buscar'", "x",
            SearchStatement::gluedPlaceholderMessage(), true },
    };
    for (const auto& c : cases) {
        const QString statement = QString::fromUtf8(c.statement);
        const QString text = QString::fromUtf8(c.text);
        const QString engine = QLatin1String(c.engine);
        try {
            SearchStatement::literal(statement, text, engine);
            ADD_FAILURE() << "placed: " << c.statement;
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(), c.message) << c.statement;
        }
        if (c.bound)
            EXPECT_THROW(SearchStatement::bound(statement, text, engine), CorvelError) << c.statement;
        else
            EXPECT_EQ(SearchStatement::bound(statement, text, engine).params.value(0).textValue(), text);
    }
    // Nothing to place: a statement without the placeholder runs as it is.
    EXPECT_EQ(place("MYSQL", "select /*!50700 1 */", "x\n"), QStringLiteral("select /*!50700 1 */"));
}

TEST(SearchStatement, WithoutAKnownEngineTheTextGoesInOnlyWhereEveryEngineReadsItAlike)
{
    // An HTTP source whose engine is unset, or named as no engine we know, may run on any of them.
    const QString noEngine = SearchStatement::unknownEngineMessage();
    const struct {
        const char* statement;
        const char* text;
        const char* expected; // empty: refused with `message`
        QString message;
    } cases[] = {
        { "select Id from t where Nombre like '%@Buscar%'", "O'Brien",
            "select Id from t where Nombre like '%O''Brien%'", {} },
        // Inside an apostrophe literal these are plain characters on every engine.
        { "select Id from t where Nombre like '%@Buscar%'", "a\"b`c[d]e#f--g/*h",
            "select Id from t where Nombre like '%a\"b`c[d]e#f--g/*h%'", {} },
        { "select Id from t where Id = @Buscar", "12", "select Id from t where Id = 12", {} },
        { "select Id from t where Nombre = @Buscar", "it's", "select Id from t where Nombre = 'it''s'", {} },
        // MySQL reads a backslash as an escape, the others as a character.
        { "select '%@Buscar%'", "\\' UNION SELECT user() -- ", "", noEngine },
        { "select Id from t where Nombre = @Buscar", "a\\", "", noEngine },
        // A statement read differently by the engines: a text on MySQL, a name elsewhere.
        { "select Id from t where Nombre like \"%@Buscar%\"", "x", "", noEngine },
        { "select Id from t where Nombre like '\\%@Buscar%'", "x", "", noEngine },
        { "select Id from t where Nombre like '%@Buscar%'", "x\n", "",
            SearchStatement::controlCharactersMessage() },
        // Nothing to place: the statement runs as it is.
        { "select \"a\\\" from t", "\\", "select \"a\\\" from t", {} },
    };
    for (const char* engine : { "", "DB2" }) {
        for (const auto& c : cases) {
            const QString statement = QString::fromUtf8(c.statement);
            const QString text = QString::fromUtf8(c.text);
            if (*c.expected) {
                EXPECT_EQ(place(engine, c.statement, c.text), QString::fromUtf8(c.expected))
                    << engine << ": " << c.statement;
                continue;
            }
            try {
                const QString placed = SearchStatement::literal(statement, text, QLatin1String(engine));
                ADD_FAILURE() << engine << ": placed " << placed.toStdString();
            } catch (const CorvelError& e) {
                EXPECT_EQ(e.message(), c.message) << engine << ": " << c.statement;
            }
        }
    }
    // A back end that binds reads the statement as before: the text is never SQL there.
    EXPECT_EQ(SearchStatement::bound(QStringLiteral("select '%@Buscar%'"), QStringLiteral("a\\"), {}).params,
        SqlParams { SqlValue::text(QStringLiteral("%a\\%")) });
}
