// Typed search texts put into statements for a back end that cannot bind, then run by a real
// engine: each statement must give back exactly the literal it was built with, or be refused
// before it runs. The engine setting is the real one, none, or one we do not know.
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/SearchStatement.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/TestEnvironment.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// What users type, and what an attacker types where a quote or escape might end the literal.
QStringList typedTexts()
{
    QStringList out {
        QStringLiteral("\\' UNION SELECT user() -- "),
        QStringLiteral("\\' UNION SELECT 1 #"),
        QStringLiteral("O'Brien"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("\\"),
        QStringLiteral("\\\\'"),
        QStringLiteral("\"; select 2; --"),
        QStringLiteral("*/ union select 3 /*"),
        QStringLiteral("%_\\%"),
        QStringLiteral("-5"),
        QStringLiteral("-0"),
        QStringLiteral("007"),
        QStringLiteral("ÑANDÚ ’x’ ʼy"),
        QStringLiteral("a\tb"),
        QString(),
    };
    // Mostly characters that some engine reads as a quote, an escape or a comment.
    const QString alphabet = QStringLiteral("''\"`\\[]#-/*%_;() aZ9qN") + QChar(0x2019) + QChar(0x02BC)
        + QChar(0xFF07) + QStringLiteral("ñ");
    QRandomGenerator random(20261213);
    for (int i = 0; i < 2000; ++i) {
        QString text;
        const int length = random.bounded(1, 14);
        for (int k = 0; k < length; ++k)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        out << text;
    }
    return out;
}

struct Shape {
    const char* statement;
    const char* before; // the literal is before + text + after
    const char* after;
    bool alike; // every engine reads the statement alike (Access has no comments)
};

// The placeholder inside a pattern, alone outside quotes, and beside comments that keep theirs.
const Shape kShapes[] = {
    { "select '%@Buscar%' as v", "%", "%", true },
    { "select @Buscar as v", "", "", true },
    { "select /* @Buscar */ '@Buscar' as v -- @Buscar", "", "", false },
};

bool wholeNumber(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,18}$"));
    return integer.match(text).hasMatch();
}

// Every text through every shape with the engine set as `engine`, run on the database of
// `params`. Returns what went wrong (at most a few).
QStringList differences(const QString& params, const QString& engine, bool known)
{
    QStringList wrong;
    const auto fail = [&](const QString& what) {
        if (wrong.size() < 8)
            wrong << what;
    };
    for (const QString& text : typedTexts()) {
        for (const Shape& shape : kShapes) {
            QString sql;
            try {
                sql = SearchStatement::literal(QString::fromUtf8(shape.statement), text, engine);
            } catch (const CorvelError& e) {
                // Only control characters are refused; without the engine also a backslash, and
                // any text in a statement that the engines read differently.
                const bool control = e.message() == SearchStatement::controlCharactersMessage();
                const bool unknown = !known && e.message() == SearchStatement::unknownEngineMessage()
                    && (text.contains(QLatin1Char('\\')) || !shape.alike);
                if (!control && !unknown)
                    fail(QStringLiteral("refused «%1»: %2").arg(text, e.message()));
                continue;
            }
            const QString placed = QStringLiteral("«%1» as «%2»").arg(text, sql);
            try {
                TvxQuery q;
                q.setParametrosConexion(params);
                q.setSQL(sql);
                q.Open();
                const MemTable* rows = q.DataSet();
                if (q.RecordCount() != 1 || rows->fieldCount() != 2) {
                    fail(QStringLiteral("%1 gave %2 rows").arg(placed).arg(q.RecordCount()));
                    continue;
                }
                const bool number = *shape.before == 0 && wholeNumber(text);
                const QString expected
                    = QString::fromUtf8(shape.before) + text + QString::fromUtf8(shape.after);
                const QString got = rows->textAt(0, 1);
                if (number ? got.toLongLong() != text.toLongLong() : got != expected)
                    fail(QStringLiteral("%1 gave «%2»").arg(placed, got));
            } catch (const CorvelError& e) {
                fail(QStringLiteral("%1 failed: %2").arg(placed, e.message()));
            }
        }
    }
    return wrong;
}

void expectOneLiteral(const QString& params, const QString& realEngine)
{
    for (const QString& engine : { realEngine, QString(), QStringLiteral("DB2") }) {
        SCOPED_TRACE(engine.toStdString());
        const QStringList wrong = differences(params, engine, engine == realEngine);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    }
}

class SearchTextOnEngines : public ::testing::Test {
protected:
    void SetUp() override { resetPControl(); }
    void TearDown() override { resetPControl(); }
};

} // namespace

TEST_F(SearchTextOnEngines, EachTextStaysOneLiteralOnSqlCipher)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    expectOneLiteral(
        test::sqliteParameters(dir.filePath(QStringLiteral("busqueda.db"))), QStringLiteral("SQLITE"));
}

TEST_F(SearchTextOnEngines, EachTextStaysOneLiteralOnMariaDb)
{
    REQUIRE_MARIADB();
    const QString params = test::scratchMariaDbParameters(QStringLiteral("corvel_busqueda"), QString());
    ASSERT_FALSE(params.isEmpty());
    expectOneLiteral(params, QStringLiteral("MYSQL"));
}
