/*
 * Tests FormController::Grabar on the local data connection. A fake view collects the messages a
 * save shows, and the form's script appends one letter per event to Eventos: A before saving, M
 * when an existing record is modified, G after saving. Each test opens a form, calls the script's
 * Configurar to choose whether the save is cancelled and which field is declared mandatory, edits
 * fields, then calls Grabar. It checks the result, the trail returned by Leer, the rows in
 * mn_contacto and the collected messages. FormSaveMariaDbTest changes only the connection
 * parameters, so the engine switch in createData builds the MariaDB column types.
 */
#include "FakeFormView.h"
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "support/SkippedMidnights.h"
#include "support/TestEnvironment.h"

namespace corvel::test {
namespace {

using Result = FormController::SaveResult;

// The script globals live as long as the form's script, so Leer returns letters gathered over
// several saves. For example, an insert then an update yields "AGAMG". AntesDeGrabarFormulario
// also writes 999 to vxIdUsuario, which the insert test checks does not reach PControl.IdUsuario.
const char* const kScript = R"(var Eventos, Exigir: string;
Cancelar: boolean;
procedure Configurar(C: boolean; E: string);
begin
  Cancelar := C;
  Exigir := E;
end;
function Leer: string;
begin
  Result := Eventos;
end;
procedure AntesDeGrabarFormulario;
begin
  Eventos := Eventos + 'A';
  if Exigir <> '' then
    vxAgregarCampoObligatorio(Exigir);
  vxCancelarGrabacion := Cancelar;
  vxIdUsuario := 999;
end;
procedure ModificarRegistroFormulario;
begin
  Eventos := Eventos + 'M';
end;
procedure DespuesDeGrabarFormulario;
begin
  Eventos := Eventos + 'G';
end;
begin
end.)";

// Contacts with the audit columns, saved through a form whose script records its events.
class FormSaveTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // When the fixture leaves m_data empty, no table or form is defined.
        if (m_data.isEmpty())
            return;
        // Besides Id, Nombre and Edad, table 20 has a blob (Foto), a date (Nacido) and a date-time
        // (Visto). The mandatory-blob cases and the date tests use these.
        tabla(20, QStringLiteral("contacto"),
            xmlTable(QStringLiteral("contacto"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Nombre"), QStringLiteral("texto"), false,
                        QStringLiteral("<TIPO>0</TIPO>"), 60)
                    + xmlField(QStringLiteral("Edad"), QStringLiteral("entero"))
                    + xmlField(QStringLiteral("Foto"), QStringLiteral("blob"))
                    + xmlField(QStringLiteral("Nacido"), QStringLiteral("fecha"))
                    + xmlField(QStringLiteral("Visto"), QStringLiteral("fecha-hora"))));
        formulario(5, QStringLiteral("Contactos"), 20,
            componentList({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Edad" } }),
            QString::fromUtf8(kScript));
    }

    void createData() override
    {
        // The engine is inferred from the connection parameters. Any parameters containing MYSQL
        // get the MariaDB column types, including longblob for Foto.
        const bool maria = m_data.contains(QLatin1String("MYSQL"));
        execute(m_data,
            QStringLiteral("create table mn_contacto (Id %1, Nombre varchar(60), Edad int, Foto %2, "
                           "Nacido date, Visto datetime, vx_Estado int, vx_Usuario_creacion int, "
                           "vx_Fecha_creacion datetime, "
                           "vx_Usuario_modificacion int, vx_Fecha_modificacion datetime)")
                .arg(maria ? QStringLiteral("int auto_increment primary key")
                           : QStringLiteral("integer primary key autoincrement"),
                    maria ? QStringLiteral("longblob") : QStringLiteral("blob")));
        // The seed row gets Id 1 and a non-empty Foto. This is why the "mandatory blob loaded"
        // case passes while a new record with a required Foto does not. It also carries vx_Estado
        // 1 and creator 3.
        execute(m_data,
            QStringLiteral("insert into mn_contacto (Nombre, Edad, Foto, vx_Estado, vx_Usuario_creacion) "
                           "values ('Ana', 30, x'706e67', 1, 3)"));
    }

    std::unique_ptr<FormController> open(qint64 recordId)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(recordId);
        auto form = std::make_unique<FormController>();
        // With the view set, messages a save shows land in m_view.messages, where the tests
        // compare them.
        form->setView(&m_view);
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(5);
        return form;
    }

    static MemField campo(FormController& form, const char* name)
    {
        return form.ConjuntoDeDatos()->fieldByName(QString::fromLatin1(name));
    }

    // What a save that must fail raises.
    static QString saveError(FormController& form)
    {
        // Returns the CorvelError's message. If Grabar returns any result instead of throwing, the
        // test is marked failed and an empty string is returned.
        try {
            form.Grabar();
        } catch (const CorvelError& e) {
            return e.message();
        }
        ADD_FAILURE() << "the save reported no error";
        return QString();
    }

    static QString events(FormController& form)
    {
        // The trail comes from the script's own Leer routine, not from the controller.
        return form.script().Scripter().runRoutine(QStringLiteral("Leer")).toString();
    }

    std::unique_ptr<MemTable> row(qint64 id)
    {
        return selectRows(m_data, QStringLiteral("select * from mn_contacto where Id = %1").arg(id));
    }

    // Counts every row, the seed included, so 1 means nothing was inserted.
    int rows() { return value(m_data, QStringLiteral("select count(*) as v from mn_contacto")).toInt(); }

    FakeFormView m_view;
};

TEST_F(FormSaveTest, SaveOutcomes)
{
    struct Case {
        const char* name;
        qint64 recordId;
        const char* valueName; // "" leaves the name empty
        bool cancelButton;
        // A field name passed to vxAgregarCampoObligatorio before saving. "" declares nothing.
        const char* require;
        Result expected;
        const char* events;
        // The row count after the save. The seed row alone gives 1.
        int rowsAfter;
        // The view's messages joined with '|'. "" means none were shown.
        const char* message;
    };
    // Example: "mandatory text empty" opens record 0, leaves Nombre empty and requires Nombre. The
    // save stops at MissingFields after only the A event, no row is added (1) and one message
    // names Nombre. An existing record adds M, as in "AMG".
    const Case cases[] = {
        { "new record", 0, "Bea", false, "", Result::Saved, "AG", 2, "" },
        { "existing record", 1, "Ana María", false, "", Result::Saved, "AMG", 1, "" },
        { "mandatory text empty", 0, "", false, "Nombre", Result::MissingFields, "A", 1,
            "Falta ingresar valor a los campos obligatorios: Nombre" },
        { "mandatory blob never given", 0, "Bea", false, "Foto", Result::MissingFields, "A", 1,
            "Falta ingresar valor a los campos obligatorios: Foto" },
        { "mandatory blob loaded", 1, "Ana", false, "Foto", Result::Saved, "AMG", 1, "" },
        { "script cancels", 0, "Bea", true, "", Result::Cancelled, "A", 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionCache::session().clear();
        // Removes what an earlier case inserted and keeps the seed row, so rowsAfter counts from
        // 1.
        execute(m_data, QStringLiteral("delete from mn_contacto where Id <> 1"));
        m_view.messages.clear();
        auto form = open(c.recordId);
        // Each case opens a new form, and its trail starts empty, as the expected strings of one
        // save show.
        form->script().Scripter().runRoutine(QStringLiteral("Configurar"),
            { script::Value(c.cancelButton), script::Value(QString::fromUtf8(c.require)) });
        campo(*form, "Nombre").setAsString(QString::fromUtf8(c.valueName));
        EXPECT_EQ(form->Grabar(), c.expected);
        EXPECT_EQ(events(*form), QString::fromLatin1(c.events));
        EXPECT_EQ(rows(), c.rowsAfter);
        EXPECT_EQ(m_view.messages.join(QLatin1Char('|')), QString::fromUtf8(c.message));
        // the user's edits stay on screen whatever happened
        EXPECT_EQ(campo(*form, "Nombre").asString(), QString::fromUtf8(c.valueName));
        // Restores the seed name, which "existing record" changed to "Ana María".
        execute(m_data, QStringLiteral("update mn_contacto set Nombre = 'Ana' where Id = 1"));
    }
}

TEST_F(FormSaveTest, InsertWritesAuditColumnsAndReadsTheNewKeyBackSoTheNextSaveUpdates)
{
    PControl.IdUsuario = 7;
    auto form = open(0);
    campo(*form, "Nombre").setAsString(QStringLiteral("Bea"));
    campo(*form, "Edad").setAsInteger(41);
    // Example: the seed holds Id 1, so the insert gets 2, and the data set's Id field is refreshed
    // to that same value.
    ASSERT_EQ(form->Grabar(), Result::Saved);
    const qint64 id = form->IdRegistro();
    EXPECT_EQ(id, 2);
    EXPECT_EQ(campo(*form, "Id").asInteger(), id);
    // a script write of vxIdUsuario stays in the script
    EXPECT_EQ(PControl.IdUsuario, 7);
    auto replacement = row(id);
    ASSERT_EQ(replacement->recordCount(), 1);
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Bea"));
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("Edad")).asInteger(), 41);
    // The insert sets vx_Estado to 1 and both user columns to 7, even though the script wrote 999
    // to vxIdUsuario.
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("vx_Estado")).asInteger(), 1);
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("vx_Usuario_creacion")).asInteger(), 7);
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("vx_Usuario_modificacion")).asInteger(), 7);
    EXPECT_FALSE(replacement->fieldByName(QStringLiteral("vx_Fecha_creacion")).isNull());

    // the second save updates the same row and writes no audit column
    PControl.IdUsuario = 8;
    campo(*form, "Nombre").setAsString(QStringLiteral("Beatriz"));
    ASSERT_EQ(form->Grabar(), Result::Saved);
    // "AGAMG" is A,G of the insert followed by A,M,G of the update, showing the second save took
    // the existing-record path.
    EXPECT_EQ(events(*form), QStringLiteral("AGAMG"));
    EXPECT_EQ(rows(), 2);
    auto other = row(id);
    EXPECT_EQ(other->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Beatriz"));
    EXPECT_EQ(other->fieldByName(QStringLiteral("vx_Usuario_creacion")).asInteger(), 7);
    EXPECT_EQ(other->fieldByName(QStringLiteral("vx_Usuario_modificacion")).asInteger(), 7);
}

// A form saves back the dates it read: the days whose midnight the zone skips are dates, and a
// mandatory one counts as given.
TEST_F(FormSaveTest, SkippedMidnightDatesSaveBackAsTheyWere)
{
    test::expectZoneSkipsMidnightsWhenSet();
    for (const QDate& day : test::skippedMidnights()) {
        const QString iso = day.toString(Qt::ISODate);
        SCOPED_TRACE(qPrintable(iso));
        // Nacido gets the skipped day and Visto half an hour past that day's midnight.
        execute(m_data,
            QStringLiteral("update mn_contacto set Nacido = '%1', Visto = '%1 00:30:00' where Id = 1")
                .arg(iso));
        auto form = open(1);
        // Declaring Nacido mandatory makes the save fail if the read-back date counted as empty.
        form->script().Scripter().runRoutine(
            QStringLiteral("Configurar"), { script::Value(false), script::Value(QStringLiteral("Nacido")) });
        EXPECT_EQ(campo(*form, "Nacido").value(), QVariant(day));
        campo(*form, "Nombre").setAsString(QStringLiteral("Ana ") + iso);
        // On failure, the view's messages are printed to show why the save stopped.
        ASSERT_EQ(form->Grabar(), Result::Saved) << m_view.messages.join(QLatin1Char('|')).toStdString();
        auto saved = row(1);
        EXPECT_EQ(saved->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Ana ") + iso);
        EXPECT_EQ(saved->fieldByName(QStringLiteral("Nacido")).value(), QVariant(day));
        // Visto must come back as the same wall-clock time, 00:30 on that day.
        EXPECT_EQ(saved->fieldByName(QStringLiteral("Visto")).asDateTime(), WallClock::at(day, QTime(0, 30)));
    }
}

// A date the save did not touch stays in the form it was stored in, so a filter on it keeps
// matching; an empty date is stored as NULL.
TEST_F(FormSaveTest, DatesAreWrittenInTheirOwnFormAndAnEmptyOneAsNull)
{
    execute(m_data,
        QStringLiteral(
            "update mn_contacto set Nacido = '2024-03-15', Visto = '2024-03-15 10:20:30' where Id = 1"));
    auto form = open(1);
    campo(*form, "Nombre").setAsString(QStringLiteral("Ana María"));
    // A second save writes the values the first one stored, so any change of form would show here.
    ASSERT_EQ(form->Grabar(), Result::Saved);
    ASSERT_EQ(form->Grabar(), Result::Saved);
    // quote() shows the stored text. The filters only match the stored forms. For example,
    // '2024-03-15 00:00:00' would fail Nacido <= '2024-03-15' because it compares as greater text.
    EXPECT_EQ(
        value(m_data,
            QStringLiteral("select quote(Nacido) || ' ' || quote(Visto) as v from mn_contacto where Id = 1 "
                           "and Nacido <= '2024-03-15' and Visto <= '2024-03-15 10:20:30'")),
        QStringLiteral("'2024-03-15' '2024-03-15 10:20:30'"));

    auto created = open(0);
    campo(*created, "Nombre").setAsString(QStringLiteral("Bea"));
    ASSERT_EQ(created->Grabar(), Result::Saved);
    // A new record with no dates must store real NULLs, not empty strings, for both columns.
    EXPECT_EQ(
        value(m_data,
            QStringLiteral("select quote(Nacido) || ' ' || quote(Visto) as v from mn_contacto where Id = %1")
                .arg(created->IdRegistro())),
        QStringLiteral("NULL NULL"));
}

TEST_F(FormSaveTest, TheMandatoryListKeepsEveryDeclaration)
{
    // Declared at each save and still empty: named once per declaration.
    auto form = open(0);
    form->script().Scripter().runRoutine(
        QStringLiteral("Configurar"), { script::Value(false), script::Value(QStringLiteral("Nombre")) });
    // Each save runs AntesDeGrabarFormulario again and adds another Nombre, so three saves give
    // three entries.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form->Grabar(), Result::MissingFields);
    EXPECT_EQ(m_view.messages.last(),
        QStringLiteral("Falta ingresar valor a los campos obligatorios: Nombre, Nombre, Nombre"));
    EXPECT_EQ(form->requiredFields(), QStringList(3, QStringLiteral("Nombre")));
    // A declaration outlives the save that made it: filled, the field passes; emptied, it stops
    // the next save though the script no longer declares it.
    form->script().Scripter().runRoutine(
        QStringLiteral("Configurar"), { script::Value(false), script::Value(QString()) });
    form->ConjuntoDeDatos()->edit(); // a stopped save leaves the record posted
    campo(*form, "Nombre").setAsString(QStringLiteral("Bea"));
    // With Nombre filled, the three inherited declarations no longer block the save.
    EXPECT_EQ(form->Grabar(), Result::Saved);
    campo(*form, "Nombre").setAsString(QString());
    // Emptied again, the save stops, and the stored row keeps "Bea" from the earlier save.
    EXPECT_EQ(form->Grabar(), Result::MissingFields);
    EXPECT_EQ(
        row(form->IdRegistro())->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Bea"));
}

TEST_F(FormSaveTest, AnUpdateThatFindsNoRowRaisesWhyAndWritesNothing)
{
    auto form = open(1);
    campo(*form, "Nombre").setAsString(QStringLiteral("Ana María"));
    execute(m_data, QStringLiteral("delete from mn_contacto where Id = 1"));
    EXPECT_EQ(
        saveError(*form), QStringLiteral("No existe el registro 1 de contacto: no se grabaron los cambios"));
    // The trail stops at A because the failed update ends the save before M and G.
    EXPECT_EQ(events(*form), QStringLiteral("A")) << "no event after the failed update";
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(m_view.messages.isEmpty()) << "the window shows the error, once";
}

TEST_F(FormSaveTest, DesignSaveWritesTheLayoutAndReportsAMissingRow)
{
    // Adds the two modification columns to the central formulario table before the design save
    // runs on it.
    for (const char* sql : { "alter table formulario add column vx_Usuario_modificacion int",
             "alter table formulario add column vx_Fecha_modificacion datetime" })
        execute(m_central, QString::fromLatin1(sql));
    auto form = open(1);
    // In design mode, Grabar writes the form's own layout to Datos_layout of form 5, not the
    // contact record.
    form->setDisenando(true);
    EXPECT_EQ(form->Grabar(), Result::Saved);
    TvxQuery q;
    q.setParametrosConexion(m_central);
    q.setSQL(QStringLiteral("select Datos_layout from formulario where Id = 5"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Datos_layout")).asString(), form->ObtenerDiseno());

    // With form 5 deleted, the design save reports the missing row in the same wording as a
    // missing data row.
    execute(m_central, QStringLiteral("delete from formulario where Id = 5"));
    EXPECT_EQ(saveError(*form),
        QStringLiteral("No existe el registro 5 de formulario: no se grabaron los cambios"));
    // A data error keeps its own cause.
    execute(m_central, QStringLiteral("drop table formulario"));
    // With the table dropped, the error still names formulario but lacks the missing-row wording.
    const QString error = saveError(*form);
    EXPECT_TRUE(error.contains(QLatin1String("formulario"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("no se grabaron"))) << error.toStdString();
}

// The same saves on the private MariaDB server.
class FormSaveMariaDbTest : public FormSaveTest {
protected:
    QString dataParameters() override
    {
        // A scratch database named formsave with the same mn_ prefix as the local tests.
        return scratchMariaDbParameters(QStringLiteral("formsave"), QStringLiteral("mn_"));
    }
    // Forwards to the base class, whose check for MYSQL in m_data chooses the MariaDB column
    // types.
    void createData() override { FormSaveTest::createData(); }
};

TEST_F(FormSaveMariaDbTest, InsertThenUpdateReadBack)
{
    REQUIRE_MARIADB();
    PControl.IdUsuario = 7;
    auto form = open(0);
    campo(*form, "Nombre").setAsString(QStringLiteral("Bea"));
    ASSERT_EQ(form->Grabar(), Result::Saved);
    const qint64 id = form->IdRegistro();
    EXPECT_EQ(id, 2);
    campo(*form, "Nombre").setAsString(QStringLiteral("Beatriz"));
    ASSERT_EQ(form->Grabar(), Result::Saved);
    auto readBack = row(id);
    EXPECT_EQ(readBack->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Beatriz"));
    EXPECT_EQ(readBack->fieldByName(QStringLiteral("vx_Usuario_creacion")).asInteger(), 7);

    auto ana = open(1);
    execute(m_data, QStringLiteral("delete from mn_contacto where Id = 1"));
    // As on SQLite, updating a row deleted meanwhile throws.
    EXPECT_THROW(ana->Grabar(), CorvelError);
}

} // namespace
} // namespace corvel::test
