/*
 * Tests the record search. SearchStatement turns the @Buscar placeholder, written in any case,
 * into bound parameters, or into engine-escaped literals where nothing can bind. RecordPicker and
 * the TFrmFormularioSeleccionar dialog run the result against real databases. findHostileTexts
 * runs one list of texts against FormFixture's SQLCipher source and against a scratch MariaDB
 * source, and checks that each text matches only as plain text would. The dialog tests show that
 * the first search runs on show, that Enter searches, that a double click accepts, and that
 * failures go to the message callback while the window stays open.
 */
#include "FormFixture.h"

#include "WorkspaceService.h"
#include "documents/form/RecordPicker.h"
#include "documents/form/TFrmFormularioSeleccionar.h"
#include "platform/core/CorvelError.h"
#include "runtime/SearchStatement.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace corvel::test {
namespace {

TEST(SearchStatementTest, BindsTheTextWhereverThePlaceholderStands)
{
    // sql and values are what bound must return: a quoted literal holding the placeholder becomes
    // a single ?, and the literal's other text is kept around the search text inside the bound
    // value.
    struct Case {
        const char* statement;
        const char* text;
        const char* sql;
        QStringList values;
    } cases[] = {
        { "select Id from t where upper(Nombre) like '%@Buscar%'", "O'HARA",
            "select Id from t where upper(Nombre) like ?", { "%O'HARA%" } },
        { "select Id from t where Nombre = '@buscar' or Codigo = '@BUSCAR'", "X",
            "select Id from t where Nombre = ? or Codigo = ?", { "X", "X" } },
        { "select Id from t where Id = @Buscar", "42", "select Id from t where Id = ?", { "42" } },
        { "select Id from t where Id = @Buscar", "1 OR 1=1", "select Id from t where Id = ?",
            { "1 OR 1=1" } },
        // A literal without the placeholder, a comment and an apostrophe in it stay as written.
        { "select 'It''s' as a, Id from t -- don't\nwhere Nombre like '@Buscar%'", "A",
            "select 'It''s' as a, Id from t -- don't\nwhere Nombre like ?", { "A%" } },
        { "select Id from t where Nombre like 'x''@Buscar'", "B", "select Id from t where Nombre like ?",
            { "x'B" } },
    };
    for (const Case& c : cases) {
        // The six cases trace the placeholder rule: '%@Buscar%' with O'HARA gives one ? bound to
        // %O'HARA%. Two quoted placeholders give two parameters. A bare @Buscar binds the text
        // alone, so "1 OR 1=1" is compared as a value. The doubled quote in 'x''@Buscar' is
        // unescaped to x'B.
        const BoundStatement b = SearchStatement::bound(
            QString::fromUtf8(c.statement), QString::fromUtf8(c.text), QStringLiteral("MSSQL"));
        EXPECT_EQ(b.sql, QString::fromUtf8(c.sql)) << c.statement;
        QStringList values;
        for (const SqlValue& v : b.params)
            values << (v.kind() == SqlValueKind::Int64 ? QString::number(v.intValue()) : v.textValue());
        EXPECT_EQ(values, c.values) << c.statement;
    }
}

TEST(SearchStatementTest, EscapesByTheEngineWhereNothingBinds)
{
    const QString s = QStringLiteral("select Id from t where Nombre like '%@Buscar%' and Id <> @Buscar");
    // literal replaces each placeholder in place. Apostrophes are doubled for every engine, and
    // the backslash is doubled only for MYSQL. An unquoted @Buscar becomes 'O''H\' when the text
    // is not a number, and stays bare as 7 when it is.
    EXPECT_EQ(SearchStatement::literal(s, QStringLiteral("O'H\\"), QStringLiteral("MSSQL")),
        QStringLiteral("select Id from t where Nombre like '%O''H\\%' and Id <> 'O''H\\'"));
    EXPECT_EQ(SearchStatement::literal(s, QStringLiteral("O'H\\"), QStringLiteral("MYSQL")),
        QStringLiteral("select Id from t where Nombre like '%O''H\\\\%' and Id <> 'O''H\\\\'"));
    EXPECT_EQ(SearchStatement::literal(s, QStringLiteral("7"), QStringLiteral("MSSQL")),
        QStringLiteral("select Id from t where Nombre like '%7%' and Id <> 7"));
    // A backslash-escaped quote in a MySQL literal is read as the engine reads it.
    EXPECT_EQ(SearchStatement::bound(QStringLiteral("select 1 where a like 'it\\'s @Buscar'"),
                  QStringLiteral("X"), QStringLiteral("MYSQL"))
                  .params.value(0)
                  .textValue(),
        QStringLiteral("it's X"));
}

// Hostile texts typed in the search box, against a real database: each finds exactly what a
// plain text would, and the table survives.
void findHostileTexts()
{
    RecordPicker picker;
    picker.setIdOrigenDatos(2);
    // <T> takes the source's table prefix, so the same statement runs on SQLCipher and on MariaDB.
    picker.Sentencia
        = QStringLiteral("select Id, Nombre from <T> where upper(Nombre) like '%@Buscar%' order by Id");
    picker.Sentencia.replace(
        QStringLiteral("<T>"), picker.query().PrefijoTablas() + QStringLiteral("cliente"));
    // rows is the expected record count. The empty text finds both customers, and % does too,
    // because it remains a LIKE wildcard inside the bound value.
    const struct {
        const char* text;
        int rows;
    } cases[] = {
        { "", 2 },
        { "  ana ", 1 }, // trimmed; the box upper-cases, the statement compares upper case
        { "O'HARA", 1 },
        { "' OR '1'='1", 0 },
        { "'; DROP TABLE mn_cliente; --", 0 },
        { "\\' OR 1=1 -- ", 0 },
        { "\\", 0 },
        { "%", 2 },
    };
    for (const auto& c : cases) {
        // find is called directly, so the upper-casing the search box would do is applied here by
        // hand.
        picker.find(QString::fromUtf8(c.text).toUpper());
        EXPECT_EQ(picker.query().RecordCount(), c.rows) << c.text;
    }
    picker.find(QStringLiteral("O'HARA"));
    // IdSeleccionado(0) reads the Id column of the first result row.
    EXPECT_EQ(picker.IdSeleccionado(0), 2);

    // With the placeholder unquoted, the whole text binds as one value compared with Id.
    picker.Sentencia = QStringLiteral("select Id, Nombre from %1cliente where Id = @Buscar")
                           .arg(picker.query().PrefijoTablas());
    picker.find(QStringLiteral("2"));
    EXPECT_EQ(picker.query().RecordCount(), 1);
    picker.find(QStringLiteral("0 OR 1=1")); // a value, never a condition
    EXPECT_EQ(picker.query().RecordCount(), 0);
}

class RecordPickerTest : public FormFixture { };

TEST_F(RecordPickerTest, HostileSearchTextsOnSqlCipher)
{
    findHostileTexts();
}

TEST_F(RecordPickerTest, RowsWithoutAnIdSaySoPlainly)
{
    RecordPicker picker;
    picker.setIdOrigenDatos(2);
    // The result has no Id column, so hasId is false and IdSeleccionado throws a CorvelError
    // carrying messageWithoutId.
    picker.Sentencia = QStringLiteral("select Nombre from mn_cliente");
    picker.find(QString());
    EXPECT_FALSE(picker.hasId());
    try {
        picker.IdSeleccionado(0);
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), RecordPicker::messageWithoutId());
    }
    // An Id column with no rows makes IdSeleccionado return 0 instead of throwing.
    picker.Sentencia = QStringLiteral("select Id from mn_cliente where 1 = 0");
    picker.find(QString());
    EXPECT_EQ(picker.IdSeleccionado(0), 0); // an empty result chooses nothing
}

TEST_F(RecordPickerTest, TheWindowSearchesOnShowOnEnterAndChoosesByDoubleClick)
{
    TFrmFormularioSeleccionar dialog;
    QStringList messages;
    // Routing messages to this list lets the test count them and expect none.
    dialog.setShowMessage([&](const QString& m) { messages << m; });
    dialog.setIdOrigenDatos(2);
    dialog.Sentencia
        = QStringLiteral("select Id, Nombre from mn_cliente where upper(Nombre) like '%@Buscar%'");
    dialog.show();
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 2); // the first search, with no text
    // Typing in lower case shows upper case in the box, and the leading space is kept there.
    QTest::keyClicks(dialog.searchBox(), QStringLiteral(" o'h"));
    EXPECT_EQ(dialog.searchBox()->text(), QStringLiteral(" O'H"));
    QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
    ASSERT_EQ(dialog.grid()->model()->rowCount(), 1);
    EXPECT_TRUE(dialog.isVisible()); // Enter searches, it does not close
    const QModelIndex row = dialog.grid()->model()->index(0, 0);
    // Emitting doubleClicked directly reaches the same accept path a real double click would.
    emit dialog.grid()->doubleClicked(row);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.IdSeleccionado(), 2);
    EXPECT_TRUE(messages.isEmpty());

    // A failing statement is shown and the window stays; rows without Id cannot be accepted.
    TFrmFormularioSeleccionar other;
    other.setShowMessage([&](const QString& m) { messages << m; });
    other.setIdOrigenDatos(2);
    other.Sentencia = QStringLiteral("select Nombre from no_existe");
    other.show();
    // show runs the first search; the missing table makes it fail, and the error reaches the
    // callback once, prefixed "Excepcion: ".
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Excepcion: "))) << messages.first().toStdString();
    other.Sentencia = QStringLiteral("select Nombre from mn_cliente");
    other.Find();
    // With rows but no Id column, the accept button is disabled. Calling accept directly also
    // refuses: the window stays open and messageWithoutId is reported.
    EXPECT_FALSE(other.acceptButton()->isEnabled());
    other.accept();
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(messages.last(), RecordPicker::messageWithoutId());
}

class RecordPickerMariaDbTest : public FormFixture {
protected:
    QString dataParameters() override
    {
        // The scratch MariaDB database, named picker, uses the mn_ prefix that the statements and
        // SetUp data assume.
        return scratchMariaDbParameters(QStringLiteral("picker"), QStringLiteral("mn_"));
    }
};

TEST_F(RecordPickerMariaDbTest, HostileSearchTextsOnMariaDb)
{
    REQUIRE_MARIADB();
    findHostileTexts();
}

// An HTTP source over MariaDB whose engine was never set: the service cannot bind, and the
// client cannot know how the engine reads a backslash.
class RecordPickerHttpWithoutEngineTest : public FormFixture {
protected:
    void SetUp() override
    {
        REQUIRE_MARIADB();
        // The service is started before FormFixture::SetUp and stopped after its TearDown, so it
        // is running whenever dataParameters reaches for it.
        m_service = std::make_unique<tools::WorkspaceService>(tools::ServiceConfig {});
        m_service->start();
        FormFixture::SetUp();
    }

    void TearDown() override
    {
        FormFixture::TearDown();
        if (m_service)
            m_service->stop();
    }

    QString dataParameters() override
    {
        PControl.PHPSesionCadena = QString::fromLatin1(m_service->openSession()); // as after a login
        // The first argument is left empty, and the query-service text carries the service's URL
        // and a fresh scratch database named pickerhttp.
        return httpParameters(QString(),
            mariaDbQueryServiceText(
                m_service->queryUrl(), createScratchMariaDbDatabase(QStringLiteral("pickerhttp"))),
            QStringLiteral("mn_"));
    }

    std::unique_ptr<tools::WorkspaceService> m_service;
};

TEST_F(RecordPickerHttpWithoutEngineTest, ATextWithABackslashIsRefusedAndOthersAreFound)
{
    TFrmFormularioSeleccionar dialog;
    QStringList messages;
    dialog.setShowMessage([&](const QString& m) { messages << m; });
    dialog.setIdOrigenDatos(2);
    dialog.Sentencia
        = QStringLiteral("select Id, Nombre from mn_cliente where upper(Nombre) like '%@Buscar%'");
    dialog.show();
    ASSERT_NE(dialog.grid()->model(), nullptr);
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 2);

    // MySQL would end the literal at "\'" and run the rest: a row of the server's own user.
    QTest::keyClicks(dialog.searchBox(), QStringLiteral("\\' union select 9, user() #"));
    QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
    // The refused search leaves the grid without a model rather than with the previous rows, and
    // exactly one message is shown.
    EXPECT_EQ(dialog.grid()->model(), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().toStdString(),
        ("Excepcion: " + SearchStatement::unknownEngineMessage()).toStdString());

    dialog.searchBox()->clear();
    // A text with only an apostrophe still searches: o'h finds one row and adds no message.
    QTest::keyClicks(dialog.searchBox(), QStringLiteral("o'h"));
    QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
    ASSERT_NE(dialog.grid()->model(), nullptr);
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 1);
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
} // namespace corvel::test
