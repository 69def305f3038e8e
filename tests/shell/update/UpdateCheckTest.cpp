/*
 * Tests UpdateCheck against a local workspace service that serves files from a temporary "updates"
 * folder. The check fetches the published version, compares it with PControl.VersionEjecutable,
 * and when they differ it asks a Yes/No question; on Yes it downloads the setup into the temporary
 * folder, opens it through ShellService and calls the closing callback. The fixture records
 * dialogs, shell opens, closing calls and the service's requests so each test can check that path.
 * The "SIN AVISO" argument is the quiet check run at activation; other arguments are the ribbon
 * button's check, which reports its failures by throwing.
 */
#include "shell/update/UpdateCheck.h"

#include "WorkspaceService.h"
#include "platform/core/CorvelError.h"
#include "platform/data/HttpClient.h"
#include "platform/data/HttpError.h"
#include "runtime/CorvelConfig.h"
#include "runtime/MessageService.h"
#include "runtime/PControl.h"
#include "runtime/ShellService.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// The update check asks only plain Yes/No questions and gives only Yes-button notices.
struct RecordedDialogs : MessageService {
    // Answer returned by every askPlain call; tests set it to true to accept the update.
    bool reply = false;
    QStringList questions;
    QStringList reports;
    // Records the question and requires the No-refusal style; any other dialog kind below adds a
    // test failure, so the check may use only this question and showNotice.
    bool askPlain(const QString& text, Refusal refusal) override
    {
        EXPECT_EQ(refusal, Refusal::No);
        questions << text;
        return reply;
    }
    void showNotice(const QString& text) override { reports << text; }
    void showMessage(const QString& text) override { ADD_FAILURE() << "message box: " << text.toStdString(); }
    void showError(const QString& text) override { ADD_FAILURE() << "error box: " << text.toStdString(); }
    bool askYesNo(const QString& text) override
    {
        ADD_FAILURE() << "confirmation: " << text.toStdString();
        return false;
    }
};

// Records each target passed to open and returns result; tests set result to false to make
// starting the setup fail.
struct RecordedShell : ShellService {
    bool result = true;
    QStringList opened;
    bool open(const QString& target, const QString& parameters, const QString& folder) override
    {
        // The setup is opened with no parameters and no working folder.
        EXPECT_TRUE(parameters.isEmpty());
        EXPECT_TRUE(folder.isEmpty());
        opened << target;
        return result;
    }
};

const QString kQuestion
    = QStringLiteral("Existe una actualizacion disponible. ¿Desea descargarla e instalarla?");

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("updates"));
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        tools::ServiceConfig config;
        config.updateFolder = dir.filePath(QStringLiteral("updates"));
        service = std::make_unique<tools::WorkspaceService>(config);
        service->start();
        ShellService::install(shell);
        PControl.VersionEjecutable = QStringLiteral("1.0.0.7");
        PControl.GrabarLog = false;
        PControl.ArchivoLog = dir.filePath(QStringLiteral("corvel.log"));
    }
    // Clears the log path because the log lives inside dir, which is deleted with the fixture.
    void TearDown() override
    {
        ShellService::install(nullptr);
        PControl.ArchivoLog.clear();
    }

    void publish(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(dir.filePath(QStringLiteral("updates"))).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Each call uses a new UpdateCheck that counts closings; if VerificarActualizacion throws,
    // installer keeps its previous value.
    void verify(const QString& argument)
    {
        UpdateCheck v(dialogs, [this] { ++closings; });
        v.setServer(service->baseUrl());
        v.setTemporaryFolder(dir.filePath(QStringLiteral("tmp")));
        v.VerificarActualizacion(argument);
        installer = v.installer();
    }

    // Paths of all requests the service has recorded, in order.
    QStringList askedPaths() const
    {
        QStringList paths;
        for (const auto& r : service->requests())
            paths << r.path;
        return paths;
    }

    // Returns an empty string when the log file cannot be opened, for example while logging is
    // off.
    QString log() const
    {
        QFile f(PControl.ArchivoLog);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<tools::WorkspaceService> service;
    RecordedDialogs dialogs;
    std::shared_ptr<RecordedShell> shell = std::make_shared<RecordedShell>();
    int closings = 0;
    QString installer;
};

TEST_F(UpdateCheckTest, SameVersionAsksNothingAndInformsOnlyWhenAsked)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.7");
    const struct {
        const char* argument;
        bool reports;
    } cases[] = { { "SIN AVISO", false }, { "", true }, { "sin aviso", true }, { "OTRO", true } };
    for (const auto& testCase : cases) {
        dialogs.reports.clear();
        verify(QString::fromUtf8(testCase.argument));
        EXPECT_TRUE(dialogs.questions.isEmpty()) << testCase.argument;
        EXPECT_EQ(dialogs.reports,
            testCase.reports ? QStringList { QStringLiteral("No existe actualización disponible") }
                             : QStringList())
            << testCase.argument;
    }
    EXPECT_TRUE(shell->opened.isEmpty());
    EXPECT_EQ(closings, 0);
}

TEST_F(UpdateCheckTest, VersionRequestIsPlainGetWithTheFixedHeaders)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.7");
    verify(QStringLiteral("SIN AVISO"));
    const auto requests = service->requests();
    // One request only: a version equal to the program's leads to no download.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/servicios/Corvel/version_actual.html");
    EXPECT_EQ(requests[0].header(QStringLiteral("Accept")), "text/html, */*");
    EXPECT_EQ(requests[0].header(QStringLiteral("User-Agent")), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST_F(UpdateCheckTest, NewVersionAcceptedDownloadsStartsAndCloses)
{
    for (const char* argument : { "SIN AVISO", "" }) {
        SCOPED_TRACE(argument);
        closings = 0;
        shell->opened.clear();
        service->clearRequests();
        publish(QStringLiteral("version_actual.html"), "1.0.0.8");
        // The explicit length keeps the NUL byte, so all 8 bytes are served and compared.
        publish(QStringLiteral("Corvel_setup_1.0.0.8.exe"), QByteArray("MZ\0setup", 8));
        dialogs.reply = true;
        verify(QString::fromLatin1(argument));

        // The question is asked even for the quiet "SIN AVISO" argument.
        EXPECT_EQ(dialogs.questions.last(), kQuestion);
        EXPECT_EQ(askedPaths(),
            (QStringList {
                "/servicios/Corvel/version_actual.html", "/servicios/Corvel/Corvel_setup_1.0.0.8.exe" }));
        const QFileInfo info(installer);
        EXPECT_EQ(info.fileName(), "Corvel_setup_1.0.0.8.exe");
        EXPECT_TRUE(info.absolutePath().startsWith(QDir(dir.filePath(QStringLiteral("tmp"))).absolutePath()));
        QFile f(installer);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("MZ\0setup", 8));
        // The downloaded setup must not be readable by group or others nor writable by others.
        EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_EQ(shell->opened, QStringList { installer });
        EXPECT_EQ(closings, 1);
    }
}

TEST_F(UpdateCheckTest, DownloadNeverReusesAFilePlantedUnderTheName)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.8");
    publish(QStringLiteral("Corvel_setup_1.0.0.8.exe"), "MZnuevo");
    // A file already sits in tmp under the setup's name before the check runs.
    QFile planted(dir.filePath(QStringLiteral("tmp/Corvel_setup_1.0.0.8.exe")));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("plantado");
    planted.close();
    dialogs.reply = true;
    verify(QString());
    // The download goes to a different path and leaves the existing file's content unchanged.
    EXPECT_NE(QFileInfo(installer).absoluteFilePath(), QFileInfo(planted).absoluteFilePath());
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), "plantado");
}

TEST_F(UpdateCheckTest, NewVersionDeclinedDoesNothingMore)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.8");
    dialogs.reply = false;
    verify(QStringLiteral("SIN AVISO"));
    EXPECT_EQ(dialogs.questions, QStringList { kQuestion });
    EXPECT_EQ(askedPaths(), QStringList { "/servicios/Corvel/version_actual.html" });
    EXPECT_TRUE(shell->opened.isEmpty());
    EXPECT_EQ(closings, 0);
    // Asked again at the next activation while the versions differ.
    verify(QStringLiteral("SIN AVISO"));
    EXPECT_EQ(dialogs.questions.size(), 2);
}

TEST_F(UpdateCheckTest, ProgramWithoutVersionIsOfferedAnyPublishedVersion)
{
    PControl.VersionEjecutable = QStringLiteral("-1.-1.-1.-1");
    publish(QStringLiteral("version_actual.html"), "1.0.0.7");
    verify(QStringLiteral("SIN AVISO"));
    EXPECT_EQ(dialogs.questions, QStringList { kQuestion });
}

TEST_F(UpdateCheckTest, UnreachableServiceIsLoggedOnActivationAndReportedFromTheButton)
{
    const struct {
        const char* name;
        std::function<void(tools::WorkspaceService&)> romper;
    } cases[] = {
        { "down", [](tools::WorkspaceService& s) { s.stop(); } },
        { "error status", [](tools::WorkspaceService& s) { s.setErrorStatus(503); } },
        { "no version file", [](tools::WorkspaceService&) {} },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // SetUp runs again so each case starts with a fresh, working service and logging off.
        SetUp();
        QFile::remove(PControl.ArchivoLog);
        testCase.romper(*service);
        EXPECT_NO_THROW(verify(QStringLiteral("SIN AVISO")));
        // With logging off the quiet check leaves no log file.
        EXPECT_FALSE(QFile::exists(PControl.ArchivoLog)) << "logging is off: no log file";
        PControl.GrabarLog = true;
        EXPECT_NO_THROW(verify(QStringLiteral("SIN AVISO")));
        EXPECT_TRUE(log().contains(QStringLiteral("Verificacion de actualizacion:")));
        // The same failure from the button's check is raised as an HttpError, still without any
        // dialog.
        EXPECT_THROW(verify(QString()), HttpError);
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_TRUE(dialogs.reports.isEmpty());
        EXPECT_EQ(closings, 0);
    }
}

TEST_F(UpdateCheckTest, UnusablePublishedVersionIsNeverOfferedNorUsedAsAFileName)
{
    PControl.GrabarLog = true;
    // Empty text, a trailing newline or space, path separators and query characters are all
    // rejected as a version.
    const QByteArray cases[] = { "", "1.0.0.8\n", "../../etc/x", "1.0/0.8", "1.0.0.8 ", "1.0.0.8?x=1" };
    for (const QByteArray& published : cases) {
        SCOPED_TRACE(published.toStdString());
        publish(QStringLiteral("version_actual.html"), published);
        // The quiet check only logs the rejection; the button's check throws CorvelError.
        EXPECT_NO_THROW(verify(QStringLiteral("SIN AVISO")));
        EXPECT_THROW(verify(QString()), CorvelError);
    }
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("versión no válida")));
}

// A 64 MB version answer is cut at a short text's size, at every activation.
TEST_F(UpdateCheckTest, AHugeVersionAnswerIsCutShortAndReported)
{
    test::LoopbackServer host;
    // Any path is answered with 65,536 '7' characters sent in 64 chunks of 1,024 bytes.
    test::serveChunked(host.server(), ".*", std::string(64 * 1024, '7'), 1024);
    host.start();
    PControl.GrabarLog = true;
    UpdateCheck v(dialogs, [this] { ++closings; });
    v.setServer(host.url());
    // The long timeout makes the size limit, not the time, end the read.
    v.setVersionTimeoutMs(60000);
    // Expected message for an answer over the HttpClient::kSmallAnswer limit, both in the log and
    // in the thrown error.
    const QString tooMuch = HttpClient::tooLargeText(HttpClient::kSmallAnswer);
    EXPECT_NO_THROW(v.VerificarActualizacion(QStringLiteral("SIN AVISO")));
    EXPECT_TRUE(log().contains(tooMuch)) << log().toStdString();
    try {
        v.VerificarActualizacion(QString());
        ADD_FAILURE() << "the answer was taken";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.message(), tooMuch);
    }
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(closings, 0);
}

TEST_F(UpdateCheckTest, FailedDownloadOrStartKeepsTheWindowOpen)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.8");
    dialogs.reply = true;
    // No setup file beside the version: the answer is 404, even from the quiet check.
    EXPECT_THROW(verify(QStringLiteral("SIN AVISO")), HttpError);
    EXPECT_TRUE(shell->opened.isEmpty());
    // No partial file is left in tmp after the failed download.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).isEmpty());

    publish(QStringLiteral("Corvel_setup_1.0.0.8.exe"), "MZsetup");
    shell->result = false;
    // The shell's refusal to open the setup raises CorvelError after exactly one attempt, and the
    // window is not closed.
    EXPECT_THROW(verify(QString()), CorvelError);
    EXPECT_EQ(shell->opened.size(), 1);
    EXPECT_EQ(closings, 0);
}

TEST_F(UpdateCheckTest, OnlyAProgramIsTakenAsTheSetup)
{
    publish(QStringLiteral("version_actual.html"), "1.0.0.8");
    dialogs.reply = true;
    // An empty body and an HTML page are both refused as a setup; the bodies accepted elsewhere in
    // this file begin with "MZ".
    for (const QByteArray& answer : { QByteArray(), QByteArray("<html>Mantenimiento</html>") }) {
        SCOPED_TRACE(answer.toStdString());
        publish(QStringLiteral("Corvel_setup_1.0.0.8.exe"), answer);
        EXPECT_THROW(verify(QString()), CorvelError);
        EXPECT_TRUE(shell->opened.isEmpty());
        EXPECT_EQ(closings, 0);
    }
}

TEST(UpdateService, HostComesFromTheConfigurationWithEnvironmentOverride)
{
    // With no configuration files, only the environment variables decide the server.
    CorvelConfig::setFiles({});
    qunsetenv("CORVEL_SERVICES_UPDATE");
    qputenv("CORVEL_SERVICES_WORKSPACE", "http://127.0.0.1:9001");
    // Without CORVEL_SERVICES_UPDATE the workspace service's address is used.
    EXPECT_EQ(UpdateCheck::configuredServer(), "http://127.0.0.1:9001");
    qputenv("CORVEL_SERVICES_UPDATE", "http://127.0.0.1:9002");
    EXPECT_EQ(UpdateCheck::configuredServer(), "http://127.0.0.1:9002");
    qputenv("CORVEL_SERVICES_UPDATE", "actualizaciones.example.org");
    EXPECT_EQ(UpdateCheck::configuredServer(), "https://actualizaciones.example.org")
        << "without a scheme the host is reached over https";
    qunsetenv("CORVEL_SERVICES_UPDATE");
    qunsetenv("CORVEL_SERVICES_WORKSPACE");
    // Reloading restores the configuration from its files for later tests.
    CorvelConfig::reload();
}

} // namespace
