#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace corvel {

// Colours script text with the script engine's scanner: keywords bold green, comments italic
// navy, texts blue, numbers bold fuchsia, symbols red.
class ScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit ScriptHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace corvel
