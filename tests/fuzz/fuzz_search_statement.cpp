// The search text put into a statement for the HTTP query service, which cannot bind, and a
// variable's value put into a statement. Input: a byte choosing the engine, a byte giving the
// length of the text, the statement, then the text. The statement's pieces cover it whole;
// placing the search text leaves the statement the same sequence of pieces as placing a harmless
// text would (the text never becomes code), and so does a variable's value wherever the
// statement puts it in quotes or comments.
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "runtime/SearchStatement.h"
#include "runtime/SqlLexicon.h"
#include "runtime/VariableSubstitution.h"

#include <QRegularExpression>

using namespace corvel;

namespace {

// The last two are no known engine: what is placed must then stay in place on every engine.
const char* const kEngines[] = { "MSSQL", "MYSQL", "ORACLE", "SQLITE", "ACCESS", "", "DB2" };

// The kinds of the statement's pieces, one letter each.
QString kinds(const SqlLexicon& lexicon, const QString& sql)
{
    QString out;
    qsizetype end = 0;
    for (const SqlLexicon::Token& t : lexicon.tokens(sql)) {
        fuzz::check(t.begin == end && t.end > t.begin && t.bodyBegin >= t.begin && t.bodyEnd <= t.end,
            "statement pieces cover it in order", sql);
        end = t.end;
        out += QLatin1Char("ctnkd"[int(t.kind)]);
    }
    fuzz::check(end == sql.size(), "statement pieces reach its end", sql);
    return out;
}

std::optional<QString> placed(const QString& statement, const QString& text, const QString& engine)
{
    try {
        return SearchStatement::literal(statement, text, engine);
    } catch (const CorvelError&) {
        return std::nullopt;
    }
}

// The statement with the variable "V" set to `value`, if it can be placed.
std::optional<QString> substituted(const QString& statement, const QString& value, const SqlLexicon& lexicon)
{
    PControl.Variables = QStringLiteral("V=") + value;
    try {
        return ReemplazarVariables(statement, lexicon);
    } catch (const CorvelError&) {
        return std::nullopt;
    }
}

// The engines that may read the statement: its own, or every one when it is not known.
QList<const SqlLexicon*> readers(const SqlLexicon& lexicon)
{
    return lexicon.known() ? QList<const SqlLexicon*> { &lexicon } : SqlLexicon::knownEngines();
}

void checkVariables(const QString& statement, QString text, const SqlLexicon& lexicon)
{
    // One item whose value is the text as it stands: no separator, escape or outer blank.
    text.remove(QLatin1Char(';')).remove(QLatin1Char('\\'));
    text = text.trimmed();
    for (const SqlLexicon* reader : readers(lexicon))
        for (const SqlLexicon::Token& t : reader->tokens(statement))
            if (t.kind == SqlLexicon::Kind::Code
                && QStringView(statement).sliced(t.begin, t.end - t.begin).contains(u'@'))
                return; // values outside quotes go in as they are, by design
    const std::optional<QString> hostile = substituted(statement, text, lexicon);
    const std::optional<QString> tame = substituted(statement, QStringLiteral("x"), lexicon);
    if (hostile && tame)
        for (const SqlLexicon* reader : readers(lexicon))
            fuzz::check(kinds(*reader, *hostile) == kinds(*reader, *tame),
                "a variable's value changed the statement",
                reader->engine + QStringLiteral(": ") + *hostile + QStringLiteral("\n----\n") + *tame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QString engine = QLatin1String(kEngines[data[0] % std::size(kEngines)]);
    const size_t length = std::min<size_t>(data[1], size - 2);
    const QString statement = fuzz::textOf(data + 2, size - 2 - length);
    const QString text = fuzz::textOf(data + size - length, length);
    const SqlLexicon& lexicon = SqlLexicon::forEngine(engine);
    kinds(lexicon, statement);
    try {
        SearchStatement::bound(statement, text, engine);
    } catch (const CorvelError&) {
    }
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString harmless = integer.match(text).hasMatch() ? QStringLiteral("0") : QStringLiteral("x");
    const std::optional<QString> hostile = placed(statement, text, engine);
    const std::optional<QString> tame = placed(statement, harmless, engine);
    if (hostile && tame)
        for (const SqlLexicon* reader : readers(lexicon))
            fuzz::check(kinds(*reader, *hostile) == kinds(*reader, *tame),
                "the typed text changed the statement",
                reader->engine + QStringLiteral(": ") + *hostile + QStringLiteral("\n----\n") + *tame);
    checkVariables(statement, text, lexicon);
    return 0;
}
