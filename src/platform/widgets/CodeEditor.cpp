/*
 * Shows plain text in a fixed-pitch font without wrapping, with line numbers in a gutter on the
 * left and a grey line at the 80th character column. The gutter is a child widget placed over a
 * left viewport margin. The editor sets that margin from gutterWidth() and keeps it current as the
 * line count changes. Scroll and repaint requests from the text area are passed on to the gutter,
 * and the gutter's paints call back into paintGutter().
 */
#include "platform/widgets/CodeEditor.h"

#include "platform/widgets/ScriptHighlighter.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace corvel {

namespace {

// Measured in widths of the digit '9', the same unit the gutter uses.
constexpr int kMarginColumn = 80;
constexpr int kMinimumGutter = 55;

class Gutter : public QWidget {
public:
    explicit Gutter(CodeEditor* editor)
        : QWidget(editor)
        , m_editor(editor)
    {
    }
    // The height is unused: resizeEvent sets the gutter's geometry to the full contents height.
    QSize sizeHint() const override { return { m_editor->gutterWidth(), 0 }; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintGutter(event); }

private:
    CodeEditor* m_editor;
};

} // namespace

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_gutter(new Gutter(this))
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    setFont(fixed);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A new digit in the line count widens the gutter, for example going from 99 to 100 lines, so
    // the margin is recomputed on each block count change.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
        [this] { setViewportMargins(gutterWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateGutter);
    setViewportMargins(gutterWidth(), 0, 0, 0);
}

void CodeEditor::setScriptHighlighting(bool on)
{
    if (on == scriptHighlighting())
        return;
    if (on) {
        m_highlighter = new ScriptHighlighter(document());
    } else {
        // Setting the same text again makes every block be laid out again without the
        // highlighter's formats.
        delete m_highlighter;
        m_highlighter = nullptr;
        // Formats stay on the blocks until they are laid out again.
        const QString text = toPlainText();
        setPlainText(text);
    }
}

int CodeEditor::gutterWidth() const
{
    // qMax keeps at least one digit for an empty document; 1234 lines gives 4 digits.
    const int digits = QString::number(qMax(1, blockCount())).size();
    // If '9' is 7 px wide, 4 digits need 8 + 28 = 36 px, so the 55 px minimum applies; 6 digits at
    // 10 px need 68 px.
    return qMax(kMinimumGutter, 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits);
}

void CodeEditor::updateGutter(const QRect& rect, int dy)
{
    // A nonzero dy means the text scrolled, so the gutter scrolls by the same amount to keep
    // numbers beside their lines; otherwise only the dirty band is repainted.
    if (dy)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    // The gutter fills the left strip that the viewport margin leaves empty.
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), gutterWidth(), cr.height()));
}

void CodeEditor::paintEvent(QPaintEvent* event)
{
    // The text is painted first so that the margin line is drawn on top of it.
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    // With no horizontal scroll, a document margin of 4 and a '9' 8 px wide, x = 4 + 640 = 644;
    // contentOffset moves the line when the view scrolls sideways.
    const int x = qRound(contentOffset().x()) + document()->documentMargin()
        + fontMetrics().horizontalAdvance(QLatin1Char('9')) * kMarginColumn;
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(x, 0, x, viewport()->height());
}

void CodeEditor::paintGutter(QPaintEvent* event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Blocks above the dirty rect are not drawn but still advance top; the loop stops at the first
    // block below it.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, m_gutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

} // namespace corvel
