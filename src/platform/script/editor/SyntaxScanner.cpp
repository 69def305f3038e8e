/*
 * Colours one line of script text by walking it left to right and appending spans for comments,
 * strings, numbers, words and single symbols; whitespace gets no span. A brace or paren-star
 * comment that does not close on the line is returned as the state. The next line's call, given
 * that state, first looks for the matching closer from column 0. Keywords are told apart from
 * identifiers by the lexer's own keyword lookup on the lower-cased word.
 */
#include "platform/script/editor/SyntaxScanner.h"

#include "platform/script/lexer/Lexer.h"

namespace corvel::script {

int SyntaxScanner::scanLine(const QString& line, int state, QList<Span>& spans)
{
    const int n = line.size();
    int i = 0;
    // Looks for the closer of the given comment kind from `from` onward. If found, it appends a
    // span from `from` to just past the closer and returns that index. Otherwise it covers the
    // rest of the line and returns -1, meaning the comment stays open.
    auto closeComment = [&](int from, int st) {
        int end = st == InBraceComment ? line.indexOf(QLatin1Char('}'), from)
                                       : line.indexOf(QLatin1String("*)"), from);
        if (end < 0) {
            spans.append({ from, n - from, Kind::Comment });
            return -1;
        }
        int stop = end + (st == InBraceComment ? 1 : 2);
        spans.append({ from, stop - from, Kind::Comment });
        return stop;
    };
    // A comment left open by the previous line runs until its closer; if this line has none, the
    // whole line is comment and the state carries over unchanged.
    if (state != Normal) {
        i = closeComment(0, state);
        if (i < 0)
            return state;
    }
    while (i < n) {
        QChar c = line[i];
        int start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && line[i + 1] == QLatin1Char('/')) {
            spans.append({ i, n - i, Kind::Comment });
            return Normal;
        } else if (c == QLatin1Char('{')
            || (c == QLatin1Char('(') && i + 1 < n && line[i + 1] == QLatin1Char('*'))) {
            int st = c == QLatin1Char('{') ? InBraceComment : InParenComment;
            // The search starts past the opener, so `(*)` does not close on its own star.
            i = closeComment(i + (st == InBraceComment ? 1 : 2), st);
            if (i < 0) {
                spans.last().start = start;
                spans.last().length = n - start;
                return st;
            }
            // closeComment's span begins after the opener; it is widened back to include it. For
            // example, `{x}` at column 4 gives a span of start 5, length 2, which becomes start 4,
            // length 3.
            spans.last().length += spans.last().start - start;
            spans.last().start = start;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote is an escaped quote inside the string. An unclosed string runs to
            // the end of the line and does not carry into the next one.
            ++i;
            while (i < n) {
                if (line[i] == c) {
                    if (i + 1 < n && line[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            spans.append({ start, i - start, Kind::String });
        } else if (c == QLatin1Char('#')) {
            ++i;
            while (i < n && (line[i].isLetterOrNumber() || line[i] == QLatin1Char('$')))
                ++i;
            spans.append({ start, i - start, Kind::String });
        } else if (c.isDigit() || c == QLatin1Char('$')) {
            ++i;
            while (i < n
                && (line[i].isLetterOrNumber()
                    || (line[i] == QLatin1Char('.') && i + 1 < n && line[i + 1].isDigit())))
                ++i;
            spans.append({ start, i - start, Kind::Number });
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && (line[i].isLetterOrNumber() || line[i] == QLatin1Char('_')))
                ++i;
            Tok kind;
            bool keyword = Lexer::keywordKind(line.mid(start, i - start).toLower(), kind);
            spans.append({ start, i - start, keyword ? Kind::Keyword : Kind::Identifier });
        } else {
            ++i;
            spans.append({ start, 1, Kind::Symbol });
        }
    }
    return Normal;
}

} // namespace corvel::script
