#include "runtime/SearchStatement.h"

#include <QRegularExpression>

namespace corvel {

namespace {

bool esEntero(const QString& texto)
{
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]{1,18}$"));
    return entero.match(texto).hasMatch();
}

QString conTexto(const QString& contenido, const QString& texto)
{
    QString resultado = contenido;
    return resultado.replace(SearchStatement::placeholder(), texto, Qt::CaseInsensitive);
}

// A literal's text as the engine reads it, from its characters between the quotes.
QString decodificar(QStringView cuerpo, QChar comilla, SqlEscapes escapes)
{
    QString valor;
    for (qsizetype i = 0; i < cuerpo.size(); ++i) {
        const QChar c = cuerpo.at(i);
        if (c == comilla && i + 1 < cuerpo.size() && cuerpo.at(i + 1) == comilla) {
            valor += c;
            ++i;
        } else if (c == u'\\' && escapes == SqlEscapes::Backslash && i + 1 < cuerpo.size()) {
            const QChar n = cuerpo.at(++i);
            switch (n.unicode()) {
            case '0':
                valor += QChar(0);
                break;
            case 'n':
                valor += u'\n';
                break;
            case 'r':
                valor += u'\r';
                break;
            case 't':
                valor += u'\t';
                break;
            case 'b':
                valor += u'\b';
                break;
            case 'Z':
                valor += QChar(26);
                break;
            case '%':
            case '_': // kept escaped: they stay literal characters of a pattern
                valor += u'\\';
                valor += n;
                break;
            default:
                valor += n;
            }
        } else {
            valor += c;
        }
    }
    return valor;
}

QString escapar(const QString& texto, SqlEscapes escapes)
{
    QString out = texto;
    if (escapes == SqlEscapes::Backslash)
        out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Walks the statement: code, comments, literals. `enLiteral` answers for a quoted literal
// holding the placeholder, `enCodigo` for a placeholder outside quotes.
template <typename EnLiteral, typename EnCodigo>
QString recorrer(const QString& sentencia, SqlEscapes escapes, EnLiteral enLiteral, EnCodigo enCodigo)
{
    const QStringView s(sentencia);
    const QString marca = SearchStatement::placeholder();
    QString out;
    out.reserve(sentencia.size());
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            const qsizetype fin = sentencia.indexOf(QLatin1Char('\n'), i);
            const qsizetype hasta = fin < 0 ? s.size() : fin;
            out += s.mid(i, hasta - i);
            i = hasta;
        } else if (c == u'/' && next == u'*') {
            const qsizetype fin = sentencia.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype hasta = fin < 0 ? s.size() : fin + 2;
            out += s.mid(i, hasta - i);
            i = hasta;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            qsizetype j = i + 1;
            while (j < s.size()) {
                if (s.at(j) == u'\\' && escapes == SqlEscapes::Backslash && c != u'`') {
                    j += 2;
                    continue;
                }
                if (s.at(j) == c) {
                    if (j + 1 < s.size() && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype fin = std::min(j, s.size());
            const QStringView cuerpo = s.mid(i + 1, fin - i - 1);
            // Double quotes hold texts on MySQL; elsewhere, and backquotes always, a name.
            const bool texto = c == u'\'' || (c == u'"' && escapes == SqlEscapes::Backslash);
            if (texto && cuerpo.contains(marca, Qt::CaseInsensitive))
                out += enLiteral(decodificar(cuerpo, c, escapes), c);
            else
                out += s.mid(i, std::min(fin + 1, s.size()) - i);
            i = fin + 1;
        } else if (c == u'@' && s.mid(i).startsWith(marca, Qt::CaseInsensitive)) {
            out += enCodigo();
            i += marca.size();
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

BoundStatement SearchStatement::bound(const QString& sentencia, const QString& texto, SqlEscapes escapes)
{
    BoundStatement b;
    b.sql = recorrer(
        sentencia, escapes,
        [&](const QString& contenido, QChar) {
            b.params.append(SqlValue::text(conTexto(contenido, texto)));
            return QStringLiteral("?");
        },
        [&] {
            b.params.append(esEntero(texto) ? SqlValue::int64(texto.toLongLong()) : SqlValue::text(texto));
            return QStringLiteral("?");
        });
    return b;
}

QString SearchStatement::literal(const QString& sentencia, const QString& texto, SqlEscapes escapes)
{
    return recorrer(
        sentencia, escapes,
        [&](const QString& contenido, QChar) {
            return QLatin1Char('\'') + escapar(conTexto(contenido, texto), escapes) + QLatin1Char('\'');
        },
        [&] {
            return esEntero(texto) ? texto : QLatin1Char('\'') + escapar(texto, escapes) + QLatin1Char('\'');
        });
}

} // namespace corvel
