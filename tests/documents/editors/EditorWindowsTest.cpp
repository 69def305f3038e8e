/*
 * Checks the statement and script windows as a user sees them: titles, the text and formatting of
 * their CodeEditor, the outline beside a script, and that Aceptar saves and accepts. Highlighting
 * is inspected through the format ranges the editor's layout holds for a text block, which
 * formatsOfLine reads. A last test shows highlighting on a bare CodeEditor can be turned off
 * without touching the text.
 */
#include "EditorFixture.h"

#include "documents/editors/TFrmManConjuntoDato02.h"
#include "documents/editors/TFrmManScript.h"
#include "platform/core/CorvelError.h"
#include "platform/widgets/CodeEditor.h"
#include "support/ButtonWithText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

using namespace corvel;
using namespace corvel::test;
using corvel::test::EditorFixture;

namespace {

// Returns the format ranges applied to block number line (0-based); an unhighlighted line gives an
// empty list.
QList<QTextLayout::FormatRange> formatsOfLine(CodeEditor* editor, int line)
{
    return editor->document()->findBlockByNumber(line).layout()->formats();
}

} // namespace

TEST_F(EditorFixture, StatementWindowShowsPlainTextAndSavesOnAceptar)
{
    TFrmManConjuntoDato02 window(source());
    window.setNombreTabla(QStringLiteral("grafico"));
    window.setActualId(4);
    // Showing and processing events lets the window reach its displayed state before it is
    // checked.
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Configuracion"));
    EXPECT_EQ(window.ScrMemo1()->toPlainText(), QStringLiteral("<Datos/>"));
    EXPECT_FALSE(window.ScrMemo1()->scriptHighlighting());
    EXPECT_EQ(window.ScrMemo1()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_GE(window.ScrMemo1()->gutterWidth(), 55);
    EXPECT_TRUE(window.ScrMemo1()->font().fixedPitch());
    // Without a configured editor the button tells how to set one.
    EXPECT_TRUE(window.editButton()->toolTip().contains(QStringLiteral("[editor]")));

    // The edited text reaches the stored Datos only once Aceptar is clicked.
    window.ScrMemo1()->setPlainText(QStringLiteral("<Datos><Cubo/></Datos>"));
    buttonWithText(&window, QStringLiteral("Aceptar"))->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(value(m_central, QStringLiteral("select Datos as v from grafico where Id = 4")),
        QStringLiteral("<Datos><Cubo/></Datos>"));
}

TEST_F(EditorFixture, ScriptWindowColoursTheScriptAndShowsItsOutline)
{
    execute(m_central,
        QStringLiteral("update grafico set Codigo_script = 'procedure Pintar(x: Integer);\n"
                       "begin\n  { nota }\n  x := 12;\nend;' where Id = 4"));
    TFrmManScript window(source());
    window.setTabla(QStringLiteral("grafico"));
    window.setActualId(4);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Codigo Script"));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(window.ScrMemo1()->scriptHighlighting());
    ASSERT_EQ(window.outline()->topLevelItemCount(), 1);
    EXPECT_TRUE(window.outline()->topLevelItem(0)->text(0).startsWith(QStringLiteral("Pintar")));
    EXPECT_EQ(window.splitter()->widget(0), window.outline());

    const auto keyword = formatsOfLine(window.ScrMemo1(), 0);
    ASSERT_FALSE(keyword.isEmpty());
    // The first range starts at column 0, where "procedure" begins, and is bold.
    EXPECT_EQ(keyword.first().start, 0);
    EXPECT_EQ(keyword.first().format.fontWeight(), QFont::Bold);
    const auto comment = formatsOfLine(window.ScrMemo1(), 2);
    ASSERT_FALSE(comment.isEmpty());
    EXPECT_TRUE(comment.first().format.fontItalic());

    window.ScrMemo1()->setPlainText(QStringLiteral("var Y: Integer;"));
    buttonWithText(&window, QStringLiteral("Aceptar"))->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Reading the cache shows the script window saves there as well as centrally.
    EXPECT_EQ(value(m_cache, QStringLiteral("select Codigo_script as v from grafico where Id = 4")),
        QStringLiteral("var Y: Integer;"));
}

TEST_F(EditorFixture, ScriptWindowOnAMissingRowStaysOpen)
{
    TFrmManScript window(source());
    window.setTabla(QStringLiteral("grafico"));
    window.setActualId(99);
    // Row 99 does not exist, so the memo starts empty and saving throws rather than inserting.
    EXPECT_TRUE(window.ScrMemo1()->toPlainText().isEmpty());
    window.ScrMemo1()->setPlainText(QStringLiteral("x"));
    EXPECT_THROW(window.Grabar(), CorvelError);
}

TEST(CodeEditor, HighlightingCanBeSwitchedOff)
{
    CodeEditor editor;
    editor.setScriptHighlighting(true);
    editor.setPlainText(QStringLiteral("begin end;"));
    EXPECT_FALSE(formatsOfLine(&editor, 0).isEmpty());
    // Turning highlighting off has to clear formats already applied, not only stop new ones.
    editor.setScriptHighlighting(false);
    EXPECT_TRUE(formatsOfLine(&editor, 0).isEmpty());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("begin end;"));
}
