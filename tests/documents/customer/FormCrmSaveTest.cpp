/*
 * Tests saving a form whose table lives in the CRM's database, registered as data source 3 on a
 * SQLite file. Each test opens form 9 through FormController, sets the company name, calls Grabar
 * and reads the Company table back to see which key and Rn_ columns the save wrote. The workspace
 * name in PControl picks the way of saving. The form script's AntesDeGrabarFormulario copies a
 * flag set through open into vxGrabarConServicioPivotal, which chooses between a direct insert and
 * a request to the command service on loopback. A last test drives CrmRecordSave against MariaDB.
 */
#include "../form/FakeFormView.h"
#include "../form/FormFixture.h"

#include "WorkspaceService.h"
#include "documents/customer/CrmRecordSave.h"
#include "documents/customer/CrmService.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/WallClock.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/CorvelConfig.h"
#include "runtime/TFrmEjecutarScript.h"
#include "support/TestEnvironment.h"

namespace corvel::test {
namespace {

using Result = FormController::SaveResult;

// Script of form 9: Usar stores its argument in PorServicio, and the hook run before each save
// hands it to vxGrabarConServicioPivotal, so a test sets the way of saving once per opened form.
const char* const kScript = R"(var PorServicio: boolean;
procedure Usar(S: boolean);
begin
  PorServicio := S;
end;
procedure AntesDeGrabarFormulario;
begin
  vxGrabarConServicioPivotal := PorServicio;
end;
begin
end.)";

// Companies of the customer's CRM database (data source 3), saved through a form in the
// customer's workspace, with the CRM command service on loopback.
class FormCrmSaveTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The database starts with one company, key 41, whose create and edit users are 3; a
        // direct insert therefore takes 42 unless a test sets the service's key.
        m_crm = sqliteParameters(m_dir.filePath(QStringLiteral("crm.db")), QString());
        registerDataSource(m_central, 3, m_crm);
        execute(m_crm,
            QStringLiteral("create table Company (Company_Id integer primary key, Company_Name varchar(80), "
                           "RUT varchar(12), Rn_Create_Date datetime, Rn_Edit_Date datetime, "
                           "Rn_Create_User int, Rn_Edit_User int)"));
        execute(m_crm,
            QStringLiteral("insert into Company values (41, 'Andes', '76543210-3', '2020-01-01 00:00:00', "
                           "'2020-01-01 00:00:00', 3, 3)"));
        // Table 30 describes only Company_Id, Company_Name, RUT and Rn_Edit_User; the create
        // columns and the dates are absent from the form, so any value found there was written by
        // the save itself.
        tabla(30, QStringLiteral("Company"),
            xmlTable(QStringLiteral("Company"),
                xmlField(QStringLiteral("Company_Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Company_Name"), QStringLiteral("texto"), false,
                        QStringLiteral("<TIPO>0</TIPO>"), 80)
                    + xmlField(QStringLiteral("RUT"), QStringLiteral("texto"))
                    + xmlField(QStringLiteral("Rn_Edit_User"), QStringLiteral("entero"))),
            3);
        formulario(9, QStringLiteral("Compania"), 30,
            componentList({ { "campo", "Campo1", "Company_Name" } }), QString::fromUtf8(kScript));
        // Default workspace for every test, and the user 55 expected in the Rn_ user columns.
        PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
        PControl.PivotalIdUsuario = 55;
        m_service.start();
        // Configuration files are cleared so the CRM address and system name come from the
        // environment variables set next.
        CorvelConfig::setFiles({});
        qputenv("CORVEL_CRM_ADDRESS", QStringLiteral("http://127.0.0.1:%1").arg(m_service.port()).toUtf8());
        qputenv("CORVEL_CRM_SYSTEM_NAME", "CRM de prueba");
    }

    // Undoes SetUp in reverse order; the configuration is reloaded after the variables are gone so
    // later tests do not see the loopback address.
    void TearDown() override
    {
        qunsetenv("CORVEL_CRM_ADDRESS");
        qunsetenv("CORVEL_CRM_SYSTEM_NAME");
        CorvelConfig::reload();
        m_service.stop();
        FormFixture::TearDown();
    }

    // The record id goes in through PControl.Variables before setActualId loads the form, and 0
    // opens a new record. Usar runs last, once the form's script is loaded, and sets whether the
    // save goes through the service.
    std::unique_ptr<FormController> open(qint64 recordId, bool throughService = false)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(recordId);
        auto form = std::make_unique<FormController>();
        form->setView(&m_view);
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(9);
        form->script().Scripter().runRoutine(QStringLiteral("Usar"), { script::Value(throughService) });
        return form;
    }

    std::unique_ptr<MemTable> row(qint64 id)
    {
        return selectRows(m_crm, QStringLiteral("select * from Company where Company_Id = %1").arg(id));
    }

    int rows() { return value(m_crm, QStringLiteral("select count(*) as v from Company")).toInt(); }

    // Writes into the dataset's field, the one the form's Campo1 shows.
    static void name(FormController& form, const QString& value)
    {
        form.ConjuntoDeDatos()->fieldByName(QStringLiteral("Company_Name")).setAsString(value);
    }

    QString m_crm;
    tools::WorkspaceService m_service { {} };
    FakeFormView m_view;
};

TEST_F(FormCrmSaveTest, NewRecordTakesTheNextKeyAndTheCrmColumns)
{
    // The largest key is 41, so the direct insert takes 42, and both the controller's id and the
    // key field follow it.
    auto form = open(0);
    name(*form, QStringLiteral("Lagos"));
    ASSERT_EQ(form->Grabar(), Result::Saved) << m_view.messages.join('|').toStdString();
    EXPECT_EQ(form->IdRegistro(), 42);
    EXPECT_EQ(form->ConjuntoDeDatos()->fieldByName(QStringLiteral("Company_Id")).asInteger(), 42);
    auto replacement = row(42);
    ASSERT_EQ(replacement->recordCount(), 1);
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("Company_Name")).asString(), QStringLiteral("Lagos"));
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("Rn_Create_User")).asInteger(), 55);
    EXPECT_EQ(replacement->fieldByName(QStringLiteral("Rn_Edit_User")).asInteger(), 55);
    EXPECT_FALSE(replacement->fieldByName(QStringLiteral("Rn_Create_Date")).asString().isEmpty());
    // A direct insert sends nothing to the command service.
    EXPECT_TRUE(m_service.requests().empty());

    // the next save updates that row with the CRM's edit columns
    PControl.PivotalIdUsuario = 56;
    name(*form, QStringLiteral("Lagos Sur"));
    ASSERT_EQ(form->Grabar(), Result::Saved);
    // Two rows, 41 and 42: the second save updated row 42 rather than inserting again.
    EXPECT_EQ(rows(), 2);
    auto edited = row(42);
    EXPECT_EQ(edited->fieldByName(QStringLiteral("Company_Name")).asString(), QStringLiteral("Lagos Sur"));
    EXPECT_EQ(edited->fieldByName(QStringLiteral("Rn_Edit_User")).asInteger(), 56);
    EXPECT_EQ(edited->fieldByName(QStringLiteral("Rn_Create_User")).asInteger(), 55);
}

TEST_F(FormCrmSaveTest, UpdatesWriteTheEditColumnsInTheirOwnWorkspaces)
{
    // QUENDA-CHILE and QUENDA-CHILE-DESA write the CRM's edit user and date on update; QCH_QA
    // leaves them as they were.
    const struct {
        const char* workspace;
        bool crmColumns;
    } cases[] = { { "QUENDA-CHILE", true }, { "QUENDA-CHILE-DESA", true }, { "QCH_QA", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workspace);
        PControl.NombreEspacioTrabajo = QString::fromLatin1(c.workspace);
        // The edit columns go back to user 3 and the old date before each case, since the previous
        // case's save changed row 41.
        execute(m_crm,
            QStringLiteral("update Company set Rn_Edit_User = 3, Rn_Edit_Date = '2020-01-01 00:00:00'"));
        auto form = open(41);
        name(*form, QStringLiteral("Andes SA"));
        ASSERT_EQ(form->Grabar(), Result::Saved);
        auto readBack = row(41);
        EXPECT_EQ(
            readBack->fieldByName(QStringLiteral("Company_Name")).asString(), QStringLiteral("Andes SA"));
        // the form's own Rn_Edit_User field is never written back; only the CRM's update sets it
        EXPECT_EQ(readBack->fieldByName(QStringLiteral("Rn_Edit_User")).asInteger(), c.crmColumns ? 55 : 3);
        // A date still starting with 2020-01-01 means the update did not touch it.
        EXPECT_EQ(readBack->fieldByName(QStringLiteral("Rn_Edit_Date"))
                      .asString()
                      .startsWith(QLatin1String("2020-01-01")),
            !c.crmColumns)
            << readBack->fieldByName(QStringLiteral("Rn_Edit_Date")).asString().toStdString();
        EXPECT_EQ(readBack->fieldByName(QStringLiteral("Rn_Create_User")).asInteger(), 3);
    }
}

TEST_F(FormCrmSaveTest, InsertsTakeTheCrmKeyInTheirOwnWorkspaces)
{
    // QCH_QA inserts as the CRM does; QUENDA-CHILE-DESA with the platform's columns, which the
    // CRM's table lacks, so the database refuses it.
    PControl.NombreEspacioTrabajo = QStringLiteral("QCH_QA");
    // A new record in QCH_QA also takes the next key, 42, and the create user 55.
    auto qa = open(0);
    name(*qa, QStringLiteral("Lagos"));
    ASSERT_EQ(qa->Grabar(), Result::Saved);
    EXPECT_EQ(qa->IdRegistro(), 42);
    EXPECT_EQ(row(42)->fieldByName(QStringLiteral("Rn_Create_User")).asInteger(), 55);

    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE-DESA");
    auto desa = open(0);
    name(*desa, QStringLiteral("Ralco"));
    // The refused insert throws out of Grabar and leaves only rows 41 and 42.
    EXPECT_THROW(desa->Grabar(), CorvelError);
    EXPECT_EQ(rows(), 2);
}

TEST_F(FormCrmSaveTest, TheServiceCreatesTheRecordAndItsIdIsKeptWhole)
{
    // 0x100000000 is 4294967296, one past the 32-bit range, so an id cut to 32 bits would not
    // match.
    const qint64 id = Q_INT64_C(0x100000000);
    // The row the service reports as created is put in the table beforehand; the form then saves
    // into it, which is why the count ends at 2 and not 3.
    execute(m_crm,
        QStringLiteral("insert into Company (Company_Id, Company_Name) values (%1, 'Creado por XML')")
            .arg(id));
    m_service.setCrmNextId(id);
    auto form = open(0, true);
    name(*form, QStringLiteral("Austral"));
    ASSERT_EQ(form->Grabar(), Result::Saved) << m_view.messages.join('|').toStdString();
    EXPECT_EQ(form->IdRegistro(), id);
    EXPECT_EQ(row(id)->fieldByName(QStringLiteral("Company_Name")).asString(), QStringLiteral("Austral"));
    ASSERT_EQ(m_service.requests().size(), 1u);
    // The request body carries the form name and the system name read from CORVEL_CRM_SYSTEM_NAME.
    EXPECT_TRUE(m_service.requests()[0].body.contains("<formName>Company_Dravik</formName>"));
    EXPECT_TRUE(m_service.requests()[0].body.contains("<systemName>CRM de prueba</systemName>"));
    EXPECT_EQ(rows(), 2);
}

TEST_F(FormCrmSaveTest, AFailedServiceKeepsTheUnsavedRecord)
{
    // The service answers HTTP 500 to the create request.
    m_service.setCrmAnswer(500, "falla");
    auto form = open(0, true);
    name(*form, QStringLiteral("Austral"));
    // On failure the id stays 0, no row is added and the typed name remains in the dataset, so the
    // user can save again.
    EXPECT_EQ(form->Grabar(), Result::Failed);
    EXPECT_EQ(m_view.messages.last(),
        QStringLiteral("Error: No se ha podido crear el registro, intente nuevamente."));
    EXPECT_EQ(form->IdRegistro(), 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(form->ConjuntoDeDatos()->fieldByName(QStringLiteral("Company_Name")).asString(),
        QStringLiteral("Austral"));

    // the user saves again once the service answers
    m_service.setCrmAnswer(0, {});
    m_service.setCrmNextId(0x77);
    execute(m_crm, QStringLiteral("insert into Company (Company_Id) values (119)"));
    EXPECT_EQ(form->Grabar(), Result::Saved);
    EXPECT_EQ(form->IdRegistro(), 0x77);
}

TEST_F(FormCrmSaveTest, AKeyTakenByAnotherClientMeanwhileIsTakenAgain)
{
    // CrmRecordSave used directly on table Company with key Company_Id, with a CrmService of
    // default settings.
    CrmRecordSave crm(QStringLiteral("Company"), m_crm, QStringLiteral("Company_Id"));
    CrmService noService(CrmSettings {});
    int calls = 0;
    // The callback fills the insert's values and runs once per attempt; on its first call it
    // inserts key 42 itself, so that attempt collides and the save reads the largest key again and
    // uses 43.
    const qint64 key = crm.insert(false, noService, [&](TvxQuery& q) {
        if (calls++ == 0) // another client inserts the key this one has just read
            execute(
                m_crm, QStringLiteral("insert into Company (Company_Id, Company_Name) values (42, 'otro')"));
        q.AddField(QStringLiteral("Company_Name"), QStringLiteral("mio"));
    });
    EXPECT_EQ(key, 43);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(row(42)->fieldByName(QStringLiteral("Company_Name")).asString(), QStringLiteral("otro"));
    EXPECT_EQ(row(43)->fieldByName(QStringLiteral("Company_Name")).asString(), QStringLiteral("mio"));
}

TEST_F(FormCrmSaveTest, OtherWorkspacesSaveWithThePlatformsColumns)
{
    // DEMO is none of the customer's workspaces, so the platform's own way of saving is used.
    PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
    auto form = open(0);
    name(*form, QStringLiteral("Lagos"));
    // the CRM table has no vx_ columns, so the platform's insert is refused by the database
    EXPECT_THROW(form->Grabar(), CorvelError);
    EXPECT_EQ(rows(), 1);
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

// Runs only where MariaDB is available, on a scratch database.
TEST(CrmRecordSaveMariaDb, KeysFollowTheLargestAndTheServerClockIsRead)
{
    REQUIRE_MARIADB();
    const QString parameters = scratchMariaDbParameters(QStringLiteral("crmkey"), QString());
    execute(parameters,
        QStringLiteral(
            "create table Company (Company_Id int primary key, Company_Name varchar(80), "
            "Rn_Create_Date datetime, Rn_Edit_Date datetime, Rn_Create_User int, Rn_Edit_User int)"));
    execute(parameters, QStringLiteral("insert into Company (Company_Id) values (9)"));
    CrmRecordSave crm(QStringLiteral("Company"), parameters, QStringLiteral("Company_Id"));
    CrmService noService(CrmSettings {});
    const auto values = [](TvxQuery& q) { q.AddField(QStringLiteral("Company_Name"), QStringLiteral("x")); };
    // The largest key is 9, so the inserts take 10 and then 11.
    EXPECT_EQ(crm.insert(false, noService, values), 10);
    EXPECT_EQ(crm.insert(false, noService, values), 11);
    // both clocks as wall-clock readings
    EXPECT_LT(qAbs(crm.serverDate().secsTo(WallClock::now())), 120);
    // Drops cached connections so none stays open on the scratch database after the test.
    ConnectionCache::session().clear();
}

} // namespace
} // namespace corvel::test
