/*
 * Exercises the statement and script editors, which load one column of a definition row, let it be
 * changed in place or through an external program, and save it to the central database and the
 * cache. Statement saves also set vx_Estado to 1 and stamp the current user and time, while script
 * saves leave those audit columns alone. External editing fails with an error and an unchanged
 * text when the program is missing or ends abnormally.
 */
#include "EditorFixture.h"

#include "documents/editors/EjecutarYEsperar.h"
#include "documents/editors/ExternalEditor.h"
#include "documents/editors/ScriptEditor.h"
#include "documents/editors/StatementEditor.h"
#include "platform/core/CorvelError.h"

#include <QDir>

using namespace corvel;
using namespace corvel::test;
using corvel::test::EditorFixture;

namespace {

// One load-and-save case: table, row id, the column the editor should pick for that table and the
// text the fixture stored there.
struct StatementCase {
    const char* tabla;
    int id;
    const char* column;
    const char* loaded;
};

} // namespace

TEST_F(EditorFixture, StatementLoadsAndSavesTheEditedColumnAndMarksTheRowActive)
{
    // conjunto_dato keeps statements in Sentencias while grafico keeps them in Datos, so the
    // editor has to choose its column from the table name.
    const StatementCase cases[] = {
        { "conjunto_dato", 1, "Sentencias", "select 1" },
        { "conjunto_dato", 2, "Sentencias", "select 2" }, // a deleted row is active again
        { "grafico", 4, "Datos", "<Datos/>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabla);
        StatementEditor editor(source());
        editor.setNombreTabla(QString::fromLatin1(c.tabla));
        editor.setActualId(c.id);
        EXPECT_EQ(editor.column(), QString::fromLatin1(c.column));
        EXPECT_EQ(editor.text(), QString::fromLatin1(c.loaded));
        // The quote and the ñ check that the value reaches both databases intact through SQL
        // quoting and encoding.
        editor.setText(QStringLiteral("nuevo 'ñ'"));
        editor.Grabar();
        const QString where
            = QStringLiteral(" as v from %1 where Id = %2").arg(QString::fromLatin1(c.tabla)).arg(c.id);
        for (const QString& p : { m_central, m_cache }) {
            EXPECT_EQ(value(p, QStringLiteral("select ") + QString::fromLatin1(c.column) + where),
                QStringLiteral("nuevo 'ñ'"));
            // Row 2 starts with vx_Estado 0 in the fixture, so a 1 here shows the save marks it
            // active again.
            EXPECT_EQ(value(p, QStringLiteral("select vx_Estado") + where), QStringLiteral("1"));
            EXPECT_EQ(
                value(p, QStringLiteral("select vx_Usuario_modificacion") + where), QStringLiteral("7"));
            EXPECT_NE(value(p, QStringLiteral("select vx_Fecha_modificacion") + where),
                QStringLiteral("2020-01-01 00:00:00.000"));
        }
    }
}

TEST_F(EditorFixture, AMissingRowIsReportedAndNothingIsWritten)
{
    // Neither 0 nor 99 has a row, so each editor loads empty text and Grabar must throw instead of
    // inserting.
    for (int id : { 0, 99 }) {
        StatementEditor statement(source());
        statement.setActualId(id);
        EXPECT_EQ(statement.text(), QString());
        statement.setText(QStringLiteral("x"));
        EXPECT_THROW(statement.Grabar(), CorvelError);

        ScriptEditor script(source());
        script.setTabla(QStringLiteral("formulario"));
        script.setActualId(id);
        script.setText(QStringLiteral("x"));
        EXPECT_THROW(script.Grabar(), CorvelError);
    }
    EXPECT_EQ(
        value(m_central, QStringLiteral("select count(*) as v from conjunto_dato where Sentencias = 'x'")),
        QStringLiteral("0"));
    EXPECT_EQ(
        value(m_central, QStringLiteral("select count(*) as v from formulario where Codigo_script = 'x'")),
        QStringLiteral("0"));
}

TEST_F(EditorFixture, ARowMissingFromTheCacheIsSavedCentrallyOnly)
{
    // With the cache's grafico emptied, the save updates the central row and creates nothing in
    // the cache.
    execute(m_cache, QStringLiteral("delete from grafico"));
    StatementEditor editor(source());
    editor.setNombreTabla(QStringLiteral("grafico"));
    editor.setActualId(4);
    editor.setText(QStringLiteral("<Otro/>"));
    editor.Grabar();
    EXPECT_EQ(value(m_central, QStringLiteral("select Datos as v from grafico where Id = 4")),
        QStringLiteral("<Otro/>"));
    EXPECT_EQ(value(m_cache, QStringLiteral("select count(*) as v from grafico")), QStringLiteral("0"));
}

TEST_F(EditorFixture, ScriptSavesOnlyItsCodeAndListsItsDeclarations)
{
    const char* tables[] = { "conjunto_dato", "formulario", "grafico" };
    const int ids[] = { 2, 3, 4 };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tables[i]);
        ScriptEditor editor(source());
        editor.setTabla(QString::fromLatin1(tables[i]));
        editor.setActualId(ids[i]);
        // A var and a procedure, which the outline later has to list in that order.
        editor.setText(QStringLiteral("var Total: Integer;\nprocedure Calcular(a: Integer);\nbegin\nend;\n"));
        editor.Grabar();
        const QString where
            = QStringLiteral(" as v from %1 where Id = %2").arg(QString::fromLatin1(tables[i])).arg(ids[i]);
        for (const QString& p : { m_central, m_cache }) {
            EXPECT_TRUE(value(p, QStringLiteral("select Codigo_script") + where)
                            .startsWith(QStringLiteral("var Total")));
            // Unlike the statement editor, a script save keeps the fixture's date and user 3.
            EXPECT_EQ(value(p, QStringLiteral("select vx_Fecha_modificacion") + where),
                QStringLiteral("2020-01-01 00:00:00.000"));
            EXPECT_EQ(
                value(p, QStringLiteral("select vx_Usuario_modificacion") + where), QStringLiteral("3"));
        }
    }
    // A fresh editor reloads the stored code, so the outline is built from what Grabar wrote.
    ScriptEditor editor(source());
    editor.setTabla(QStringLiteral("formulario"));
    editor.setActualId(3);
    ASSERT_EQ(editor.outline().size(), 2);
    EXPECT_EQ(editor.outline().at(0).name, QStringLiteral("Total"));
    EXPECT_EQ(editor.outline().at(1).name, QStringLiteral("Calcular"));
}

TEST_F(EditorFixture, ExternalEditorEditsTheTemporaryFile)
{
    // The shell script appends a line to the file passed as $1 and writes that file's path into
    // nombre.txt for the checks below; the C++ '\\n' reaches printf as \n.
    configureEditor(QStringLiteral("printf 'select 9 -- ñ\\n' >> \"$1\"\necho \"$1\" > \"%1\"\n")
                        .arg(m_dir.filePath(QStringLiteral("nombre.txt"))));
    StatementEditor editor(source());
    editor.setActualId(1);
    editor.Editar();
    // The loaded "select 1" has no trailing newline, so the appended text follows it directly.
    EXPECT_EQ(editor.text(), QStringLiteral("select 1select 9 -- ñ\n"));
    editor.Grabar();
    EXPECT_EQ(value(m_central, QStringLiteral("select Sentencias as v from conjunto_dato where Id = 1")),
        QStringLiteral("select 1select 9 -- ñ\n"));

    QFile name(m_dir.filePath(QStringLiteral("nombre.txt")));
    ASSERT_TRUE(name.open(QIODevice::ReadOnly));
    const QString temporal = QString::fromUtf8(name.readAll()).trimmed();
    EXPECT_TRUE(temporal.endsWith(QStringLiteral(".sql")));
    EXPECT_FALSE(QFile::exists(temporal)); // removed afterwards

    ScriptEditor script(source());
    script.setTabla(QStringLiteral("formulario"));
    script.setActualId(3);
    // This script overwrites the file instead of appending, so the rebuilt outline holds only X.
    configureEditor(QStringLiteral("printf 'var X: Integer;\\n' > \"$1\"\n"));
    script.Editar();
    ASSERT_EQ(script.outline().size(), 1); // rebuilt from the edited text
    EXPECT_EQ(script.outline().at(0).name, QStringLiteral("X"));
}

TEST_F(EditorFixture, AFailedOrMissingEditorChangesNothing)
{
    // An ini with an [editor] section but no program, a program that rewrites the file yet exits
    // with 3, and one that kills its own shell.
    const QString cases[] = {
        QString(), // no editor configured
        QStringLiteral("echo cambiado > \"$1\"\nexit 3\n"),
        QStringLiteral("kill -9 $$\n"),
    };
    for (const QString& body : cases) {
        SCOPED_TRACE(body.toStdString());
        if (body.isEmpty())
            writeIni(QStringLiteral("[editor]\n"));
        else
            configureEditor(body);
        StatementEditor editor(source());
        editor.setActualId(1);
        EXPECT_THROW(editor.Editar(), CorvelError);
        // Even when the file was rewritten before the failing exit, the editor keeps the text it
        // loaded.
        EXPECT_EQ(editor.text(), QStringLiteral("select 1"));
    }
    // A program that cannot be started; its error must name the path.
    writeIni(QStringLiteral("[editor]\nprogram=/no/such/editor --wait\n"));
    StatementEditor editor(source());
    editor.setActualId(1);
    try {
        editor.Editar();
        ADD_FAILURE() << "an editor that never starts must be reported";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/no/such/editor")));
    }
    // The untouched date shows none of the failed edits was saved.
    EXPECT_EQ(
        value(m_central, QStringLiteral("select vx_Fecha_modificacion as v from conjunto_dato where Id = 1")),
        QStringLiteral("2020-01-01 00:00:00.000"));
}

// The wait ends when the program does, whatever its code; no code stands for "still running".
TEST(EjecutarYEsperar, ReturnsTheProgramsExitCode)
{
    // Codes 0, 255 and 7 come back as given; the sleep checks that the code is taken only once the
    // program has ended.
    EXPECT_EQ(EjecutarYEsperar(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 0") }), 0);
    EXPECT_EQ(
        EjecutarYEsperar(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 255") }), 255);
    EXPECT_EQ(
        EjecutarYEsperar(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sleep 0.2; exit 7") }),
        7);
    // A program that cannot start throws instead of returning a code.
    EXPECT_THROW(EjecutarYEsperar(QStringLiteral("/no/such/program"), {}), CorvelError);
}

// After a cache rebuild data source 1 is the cache: definitions are still written centrally.
TEST_F(EditorFixture, TheSessionWritesCentrallyAndKeepsTheCacheInStep)
{
    // With the local business model on and the connection parameters pointing at the cache,
    // session() reports the parameters set here as central and the cache ones as cache.
    PControl.ModeloNegocioLocal = true;
    PControl.ParametrosConexionOD = m_cache;
    DefinitionRow::setCentralParameters(m_central);
    const DefinitionRow cached = DefinitionRow::session();
    EXPECT_EQ(cached.central(), m_central);
    EXPECT_EQ(cached.cache(), m_cache);

    // The user with Id 1 keeps the central database as data source 1: nothing to keep in step.
    PControl.ModeloNegocioLocal = false;
    PControl.ParametrosConexionOD = m_central;
    // Data source 1 holds the central parameters, the same as ParametrosConexionOD, so session()
    // reports no cache.
    execute(m_central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
    execute(m_central, QStringLiteral("insert into origen_dato values (1, '%1')").arg(m_central));
    const DefinitionRow central = DefinitionRow::session();
    EXPECT_EQ(central.central(), m_central);
    EXPECT_TRUE(central.cache().isEmpty());
    // The central parameters are set on the class, not on one row, so they are cleared to keep
    // them from reaching later tests.
    DefinitionRow::setCentralParameters(QString());
}
