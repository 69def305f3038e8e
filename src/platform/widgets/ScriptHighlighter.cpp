/*
 * Runs the script scanner over each text block and paints the spans it reports; the scanner's
 * returned state is stored as the block state, so a construct left open at the end of one line,
 * such as a comment, carries into the next block.
 */
#include "platform/widgets/ScriptHighlighter.h"

#include "platform/script/editor/SyntaxScanner.h"

namespace corvel {

namespace {

QTextCharFormat formatFor(script::SyntaxScanner::Kind kind)
{
    using Kind = script::SyntaxScanner::Kind;
    QTextCharFormat f;
    switch (kind) {
    case Kind::Keyword:
        f.setForeground(Qt::darkGreen);
        f.setFontWeight(QFont::Bold);
        break;
    case Kind::Comment:
        f.setForeground(QColor(0, 0, 128));
        f.setFontItalic(true);
        break;
    case Kind::String:
        f.setForeground(Qt::blue);
        break;
    case Kind::Number:
        f.setForeground(QColor(255, 0, 255));
        f.setFontWeight(QFont::Bold);
        break;
    case Kind::Symbol:
        f.setForeground(Qt::red);
        break;
    case Kind::Identifier:
        break;
    }
    return f;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void ScriptHighlighter::highlightBlock(const QString& text)
{
    QList<script::SyntaxScanner::Span> spans;
    // Qt gives -1 to a block that has no state yet, such as the first one; the scanner starts
    // those blocks at 0.
    const int previous = previousBlockState() < 0 ? 0 : previousBlockState();
    setCurrentBlockState(script::SyntaxScanner::scanLine(text, previous, spans));
    for (const auto& span : spans)
        if (span.kind != script::SyntaxScanner::Kind::Identifier)
            setFormat(span.start, span.length, formatFor(span.kind));
}

} // namespace corvel
