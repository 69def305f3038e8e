/*
 * Checks two editor helpers. ScriptOutline lists a script's declarations with their line and
 * detail text, and gives an empty list plus an error text when the source has a syntax error.
 * SyntaxScanner splits one line into coloured spans and returns the comment state that the next
 * line starts in.
 */
#include "platform/script/editor/ScriptOutline.h"
#include "platform/script/editor/SyntaxScanner.h"

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace corvel::script {
namespace {

TEST(ScriptOutline, ListsDeclarationsInSourceOrderWithNesting)
{
    const QString source = QStringLiteral(R"(uses Classes;
const Limite = 10;
type TPar = record A, B: Integer; end;
var Total: Double; Nombres: TStringList;

procedure ClickBoton1;
var i: Integer;
  function Doble(x: Integer): Integer;
  begin Result := x * 2; end;
begin
end;

function ObtenerSentenciaParaSeleccionar(const Campo: string; var Id: Integer): string;
begin
end;
)");
    QString error;
    QList<ScriptDeclaration> items = ScriptOutline::declarations(source, &error);
    EXPECT_TRUE(error.isEmpty());
    QStringList got;
    for (const ScriptDeclaration& d : items)
        got << QStringLiteral("%1@%2:%3").arg(d.name).arg(d.line).arg(d.detail);
    EXPECT_EQ(got,
        QStringList({ QStringLiteral("Limite@2:"), QStringLiteral("TPar@3:record"),
            QStringLiteral("Total@4:Double"), QStringLiteral("Nombres@4:TStringList"),
            QStringLiteral("ClickBoton1@6:procedure ClickBoton1"),
            QStringLiteral(
                "ObtenerSentenciaParaSeleccionar@13:function ObtenerSentenciaParaSeleccionar(const "
                "Campo: string; var Id: Integer): string") }));
    // items[4] is ClickBoton1. Its local var i and its nested function Doble are its children, not
    // entries of the top-level list.
    ASSERT_EQ(items[4].children.size(), 2);
    EXPECT_EQ(items[4].children[0].name, QStringLiteral("i"));
    EXPECT_EQ(items[4].children[1].kind, ScriptDeclaration::Kind::Function);
    EXPECT_EQ(items[4].children[1].detail, QStringLiteral("function Doble(x: Integer): Integer"));
}

TEST(ScriptOutline, ASyntaxErrorGivesNoListAndTheError)
{
    QString error;
    EXPECT_TRUE(
        ScriptOutline::declarations(QStringLiteral("procedure P;\nbegin\n  x := ;\nend;"), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("expression expected but ';' found (in P, line 3:8)"));
}

// Renders each span of one line as the letter for its kind followed by its text, separated by
// spaces. The letters in names are indexed by the kind's integer value, so their order must match
// SyntaxScanner's kinds; K marks keywords such as "if". When endState is given, it receives the
// state the line ends in.
QString kinds(const QString& line, int state, int* endState = nullptr)
{
    QList<SyntaxScanner::Span> spans;
    int end = SyntaxScanner::scanLine(line, state, spans);
    if (endState)
        *endState = end;
    QString out;
    const char* names = "KCSNYI";
    for (const auto& s : spans)
        out += QStringLiteral("%1%2 ").arg(QLatin1Char(names[int(s.kind)])).arg(line.mid(s.start, s.length));
    return out.trimmed();
}

TEST(SyntaxScanner, ColoursEachKindOfToken)
{
    struct Case {
        const char* line;
        int state;
        const char* spans;
        int endState;
    };
    // State 0 is plain text. A line that ends inside an open { or (* comment returns
    // InBraceComment or InParenComment. Passing that state into the next line makes the scanner
    // treat the text as comment up to the closer. The literal "#13#10" gives two separate string
    // spans, and ":=" gives two symbol spans.
    const Case cases[] = {
        { "if x >= 10 then", 0, "Kif Ix Y> Y= N10 Kthen", 0 },
        { "s := 'it''s' + \"q\"#13#10; // done", 0, "Is Y: Y= S'it''s' Y+ S\"q\" S#13 S#10 Y; C// done", 0 },
        { "a { open", 0, "Ia C{ open", SyntaxScanner::InBraceComment },
        { "still } b", SyntaxScanner::InBraceComment, "Cstill } Ib", 0 },
        { "(* x *) Begin", 0, "C(* x *) KBegin", 0 },
        { "(* open", 0, "C(* open", SyntaxScanner::InParenComment },
        { "1.5 $FF", 0, "N1.5 N$FF", 0 },
    };
    for (const Case& c : cases) {
        int end = -1;
        EXPECT_EQ(kinds(QString::fromUtf8(c.line), c.state, &end).toStdString(), c.spans) << c.line;
        EXPECT_EQ(end, c.endState) << c.line;
    }
}

} // namespace
} // namespace corvel::script
