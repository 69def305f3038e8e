/*
 * Runs the form save path through a query service started on a temporary folder, once with the
 * SQLITE parameter and once with MYSQL. SetUp creates and starts the service before
 * FormFixture::SetUp, because the dataParameters override dereferences m_service to open a session
 * and to build the connect string from its query URL. TearDown undoes this in reverse order. The
 * test opens form 5 over table 20, edits its data set, calls Grabar, and checks the stored columns
 * with a separate query on m_data.
 */
#include "FormFixture.h"

#include "WorkspaceService.h"
#include "documents/form/FormController.h"
#include "platform/core/CorvelError.h"
#include "platform/data/SqliteConnection.h"
#include "support/TestEnvironment.h"

#include <QDir>

namespace corvel::test {
namespace {

using Result = FormController::SaveResult;

// Contacts saved through the HTTP query service, on a SQLite file of its folder or on the
// private MariaDB server; each saved row is read back through the service.
class FormSaveHttpTest : public FormFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The parameter is "SQLITE" or "MYSQL", as listed in the instantiation at the end of the
        // file. Only "MYSQL" takes the MariaDB paths.
        m_mysql = QLatin1String(GetParam()) == QLatin1String("MYSQL");
        // Without the server, a CI run reports a failure instead of a skip, so an absent server
        // still shows as red there. Outside CI the case is skipped.
        if (m_mysql && !mariaDbServer().available()) {
            if (runningInCi())
                FAIL() << "the private MariaDB server is not running";
            GTEST_SKIP() << "no private MariaDB server";
        }
        // The service's data folder is the temporary folder. The SQLite branch of dataParameters
        // creates datos.db there, and the folder is removed along with the fixture.
        tools::ServiceConfig config;
        config.dataFolder = m_folder.path();
        m_service = std::make_unique<tools::WorkspaceService>(config);
        m_service->start();
        FormFixture::SetUp();
        // Table 20 has a key column Id, a 60-character text column Nombre and an integer column
        // Edad. Form 5 below is bound to it.
        tabla(20, QStringLiteral("contacto"),
            xmlTable(QStringLiteral("contacto"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Nombre"), QStringLiteral("texto"), false,
                        QStringLiteral("<TIPO>0</TIPO>"), 60)
                    + xmlField(QStringLiteral("Edad"), QStringLiteral("entero"))));
        formulario(5, QStringLiteral("Contactos"), 20,
            componentList({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Edad" } }));
    }

    void TearDown() override
    {
        // The fixture is torn down first and the service stopped last, the reverse of SetUp.
        FormFixture::TearDown();
        // m_service stays null when SetUp skipped or failed before creating it.
        if (m_service)
            m_service->stop();
    }

    QString dataParameters() override
    {
        // The session string is kept in PControl, where the HTTP connection built from these
        // parameters is expected to find it.
        PControl.PHPSesionCadena = QString::fromLatin1(m_service->openSession()); // as after a login
        QString connectString;
        if (m_mysql) {
            // A new scratch database named formhttp is created on the MariaDB server and reached
            // through the service's query URL, not directly.
            connectString = mariaDbQueryServiceText(
                m_service->queryUrl(), createScratchMariaDbDatabase(QStringLiteral("formhttp")));
        } else {
            const QString file = QDir(m_folder.path()).filePath(QStringLiteral("datos.db"));
            // The connection is a temporary that is opened once, so the database file exists in
            // the service's folder before the connect string names it.
            SqliteConnection(file, SqliteOptions { file, {}, true }).open();
            // Only the file name is passed. The folder comes from the service's dataFolder.
            connectString = QStringLiteral("URL=%1;Nombre_base=datos.db;").arg(m_service->queryUrl());
        }
        return httpParameters(QLatin1String(GetParam()), connectString, QStringLiteral("mn_"));
    }

    void createData() override
    {
        // The Id column syntax differs by engine: auto_increment on MariaDB, autoincrement on
        // SQLite. The vx_ columns receive the audit values the save writes.
        execute(m_data,
            QStringLiteral(
                "create table mn_contacto (Id %1, Nombre varchar(60), Edad int, vx_Estado int, "
                "vx_Usuario_creacion int, vx_Fecha_creacion datetime, vx_Usuario_modificacion int, "
                "vx_Fecha_modificacion datetime)")
                .arg(m_mysql ? QStringLiteral("int auto_increment primary key")
                             : QStringLiteral("integer primary key autoincrement")));
        // The seed row Ana takes Id 1, so the first inserted record is expected to get Id 2.
        execute(m_data, QStringLiteral("insert into mn_contacto (Nombre, Edad) values ('Ana', 30)"));
    }

    std::unique_ptr<FormController> open(qint64 id)
    {
        // The record to open travels in PControl.Variables as IdRegistro. The test uses 0 for a
        // new record.
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(id);
        auto form = std::make_unique<FormController>();
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(5);
        return form;
    }

    QString read(qint64 id, const char* column)
    {
        TvxQuery q;
        q.setParametrosConexion(m_data);
        q.setSQL(
            QStringLiteral("select %1 from mn_contacto where Id = %2").arg(QLatin1String(column)).arg(id));
        q.Open();
        return q.Eof() ? QStringLiteral("<none>") : q.FieldByName(QString::fromLatin1(column)).asString();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<tools::WorkspaceService> m_service;
    bool m_mysql = false;
};

TEST_P(FormSaveHttpTest, NewAndExistingRecordsAreSavedAndReadBack)
{
    // User 7 is the value expected later in vx_Usuario_creacion.
    PControl.IdUsuario = 7;
    auto created = open(0);
    created->ConjuntoDeDatos()
        ->fieldByName(QStringLiteral("Nombre"))
        .setAsString(QStringLiteral("Bea O'Hara"));
    created->ConjuntoDeDatos()->fieldByName(QStringLiteral("Edad")).setAsInteger(41);
    // The Id 2 check follows from the single seed row holding Id 1.
    ASSERT_EQ(created->Grabar(), Result::Saved);
    EXPECT_EQ(created->IdRegistro(), 2);
    // The apostrophe checks that the value survives quoting through the service.
    EXPECT_EQ(read(2, "Nombre"), QStringLiteral("Bea O'Hara"));
    EXPECT_EQ(read(2, "vx_Usuario_creacion"), QStringLiteral("7"));

    auto ana = open(1);
    ana->ConjuntoDeDatos()->fieldByName(QStringLiteral("Edad")).setAsInteger(31);
    ASSERT_EQ(ana->Grabar(), Result::Saved);
    EXPECT_EQ(read(1, "Edad"), QStringLiteral("31"));

    // a row deleted meanwhile: the service reports no row changed and the save says so
    execute(m_data, QStringLiteral("delete from mn_contacto where Id = 1"));
    // The row is gone, so the update changes nothing and Grabar throws. The next check shows the
    // row was not recreated.
    EXPECT_THROW(ana->Grabar(), CorvelError);
    EXPECT_EQ(read(1, "Edad"), QStringLiteral("<none>"));
}

// The name generator makes the cases end in /SQLITE and /MYSQL.
INSTANTIATE_TEST_SUITE_P(Engines, FormSaveHttpTest, ::testing::Values("SQLITE", "MYSQL"),
    [](const ::testing::TestParamInfo<const char*>& motor) { return std::string(motor.param); });

} // namespace
} // namespace corvel::test
