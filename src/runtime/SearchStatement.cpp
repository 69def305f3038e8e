#include "runtime/SearchStatement.h"

#include "platform/core/CorvelError.h"
#include "runtime/SqlLexicon.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace corvel {

namespace {

using Kind = SqlLexicon::Kind;

bool isInteger(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]{1,18}$"));
    return integer.match(text).hasMatch();
}

QString withText(const QString& content, const QString& text)
{
    QString result = content;
    return result.replace(SearchStatement::placeholder(), text, Qt::CaseInsensitive);
}

bool hasPlaceholder(QStringView piece)
{
    return piece.contains(SearchStatement::placeholder(), Qt::CaseInsensitive);
}

// Characters next to which a value outside quotes needs no blank to stay a token of its own.
bool separates(QChar c, const char* signs)
{
    return c.isNull() || c.isSpace() || (c.unicode() < 128 && std::strchr(signs, char(c.unicode())));
}

// Walks the statement token by token. `onText` answers for a text literal holding the
// placeholder (its value with the search text put in), `onCode` for a placeholder outside
// quotes; `apart` says whether such a value is kept apart from its neighbours.
template <typename OnText, typename OnCode>
QString walk(const QString& statement, const SqlLexicon& lexicon, bool apart, OnText onText, OnCode onCode)
{
    const QStringView s(statement);
    const QString marker = SearchStatement::placeholder();
    const QList<SqlLexicon::Token> tokens = lexicon.tokens(s);
    if (hasPlaceholder(s)
        && std::any_of(tokens.begin(), tokens.end(), [](const auto& t) { return t.ambiguous; }))
        throw CorvelError(SearchStatement::executableCommentMessage());
    QString out;
    out.reserve(statement.size());
    for (const SqlLexicon::Token& t : tokens) {
        const QStringView piece = s.sliced(t.begin, t.end - t.begin);
        if (t.kind == Kind::Text && hasPlaceholder(piece)) {
            if (!t.closed)
                throw CorvelError(SearchStatement::unterminatedTextMessage());
            out += onText(lexicon.textValue(t, s));
            continue;
        }
        if (t.kind != Kind::Code) {
            out += piece;
            continue;
        }
        for (qsizetype i = 0; i < piece.size();) {
            if (piece.at(i) != u'@' || !piece.sliced(i).startsWith(marker, Qt::CaseInsensitive)) {
                out += piece.at(i++);
                continue;
            }
            const qsizetype after = t.begin + i + marker.size();
            // "@Buscarq'[" is no alternative text, "'x'q'[" would be one.
            if (lexicon.opensAlternativeText(s, after))
                throw CorvelError(SearchStatement::gluedPlaceholderMessage());
            QString value = onCode();
            const QChar before = out.isEmpty() ? QChar() : out.back();
            // After "-" a value starting with "-" would make "--", and a blank "-- ", a comment.
            if (apart && before == u'-')
                value = QLatin1Char('(') + value + QLatin1Char(')');
            else if (apart && !separates(before, "(,=<>+*/%|&^~!;"))
                out += u' ';
            out += value;
            if (apart && !separates(after < s.size() ? s.at(after) : QChar(), "),;=<>+*/%|&^~!-"))
                out += u' ';
            i += marker.size();
        }
    }
    return out;
}

} // namespace

QString SearchStatement::unterminatedTextMessage()
{
    return QStringLiteral("La sentencia de búsqueda tiene un texto sin cerrar donde va %1")
        .arg(placeholder());
}

QString SearchStatement::executableCommentMessage()
{
    return QStringLiteral("La sentencia de búsqueda tiene un comentario con versión (/*!… o /*M!…): no se "
                          "puede saber dónde va el texto buscado");
}

QString SearchStatement::gluedPlaceholderMessage()
{
    return QStringLiteral("La sentencia de búsqueda tiene %1 pegado a un texto q'…': no se puede saber dónde "
                          "termina ese texto")
        .arg(placeholder());
}

QString SearchStatement::unknownEngineMessage()
{
    return QStringLiteral("El texto buscado no se puede poner en la sentencia sin saber el motor de base de "
                          "datos del origen de datos (Tipo_base_datos)");
}

QString SearchStatement::controlCharactersMessage()
{
    return QStringLiteral(
        "El texto buscado no puede contener saltos de línea ni otros caracteres de control");
}

BoundStatement SearchStatement::bound(const QString& statement, const QString& text, const QString& engine)
{
    BoundStatement b;
    b.sql = walk(
        statement, SqlLexicon::forEngine(engine), false,
        [&](const QString& content) {
            b.params.append(SqlValue::text(withText(content, text)));
            return QStringLiteral("?");
        },
        [&] {
            b.params.append(isInteger(text) ? SqlValue::int64(text.toLongLong()) : SqlValue::text(text));
            return QStringLiteral("?");
        });
    return b;
}

QString SearchStatement::literal(const QString& statement, const QString& text, const QString& engine)
{
    const SqlLexicon& lexicon = SqlLexicon::forEngine(engine);
    // A line break would end a comment that the engine and this walk might see end elsewhere.
    const bool control = std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    const auto place = [&](const SqlLexicon& rules) {
        auto placeable = [&] {
            if (control)
                throw CorvelError(controlCharactersMessage());
        };
        return walk(
            statement, rules, true,
            [&](const QString& content) {
                placeable();
                return rules.textLiteral(withText(content, text));
            },
            [&] {
                placeable();
                return isInteger(text) ? text : rules.textLiteral(text);
            });
    };
    if (lexicon.known())
        return place(lexicon);
    // The engine behind the service is not known: MySQL would read a backslash as an escape, and a
    // statement's own quotes may be read otherwise than SQL Server reads them.
    return SqlLexicon::alike(place, unknownEngineMessage());
}

} // namespace corvel
