#pragma once

#include <QPlainTextEdit>

class QSyntaxHighlighter;

namespace corvel {

// A fixed-pitch text editor with line numbers in a gutter, a right margin line and no word
// wrap; script colouring is off until asked for.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    void setScriptHighlighting(bool on);
    bool scriptHighlighting() const { return m_highlighter != nullptr; }

    int gutterWidth() const;
    void paintGutter(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateGutter(const QRect& rect, int dy);

    QWidget* m_gutter;
    QSyntaxHighlighter* m_highlighter = nullptr;
};

} // namespace corvel
