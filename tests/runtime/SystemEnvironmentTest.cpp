/*
 * Exercises the process-environment helpers: joining a folder and a file name, choosing the
 * temporary folder and creating unique empty files in it, reading an executable's version, naming
 * the user, the computer and special folders, and opening files through whatever ShellService is
 * installed. EnvScope sets TMPDIR for a single test and restores it afterwards, so later tests see
 * the original environment.
 */
#include "runtime/SystemEnvironment.h"
#include "runtime/ShellService.h"

#include "platform/core/CorvelError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Sets an environment variable for its own lifetime, then restores the old value, or unsets the
// variable if it was unset before. m_had keeps a variable that was set but empty apart from one
// that was unset.
class EnvScope {
public:
    EnvScope(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvScope()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept as given, so the name must outlive the scope; string literals do.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(JoinPath, TrimsSeparatorsBetweenFolderAndName)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    // Trailing separators on the folder and leading ones on the name are dropped, and exactly one
    // slash goes between them. Backslashes inside the folder stay as they are, and an empty side
    // still gets the slash.
    const Case cases[] = {
        { "/tmp//", "/file.txt", "/tmp/file.txt" },
        { "/tmp", "file.txt", "/tmp/file.txt" },
        { "/", "x", "/x" },
        { "//", "//x", "/x" },
        { "C:\\temp\\\\", "\\file.txt", "C:\\temp/file.txt" },
        { "C:\\", "x", "C:/x" },
        { "a", "", "a/" },
        { "", "x", "/x" },
        { "/home/ana/Año 2023/", "informe.xlsx", "/home/ana/Año 2023/informe.xlsx" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnirRuta(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.path))
            << c.folder << " + " << c.name;
}

TEST(TemporaryFiles, FolderFollowsTmpdirAndNamesAreCreatedExclusively)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EnvScope tmpdir("TMPDIR", dir.path().toLocal8Bit());
    EXPECT_EQ(CarpetaTemporal(), dir.path() + QLatin1Char('/'));

    // Each call creates its file, as the checks below show, so a second call cannot hand out the
    // same name.
    const QString first = NombreArchivoTemporal(QStringLiteral(".xls"));
    const QString second = NombreArchivoTemporal(QStringLiteral(".xls"));
    EXPECT_NE(first, second);
    for (const QString& name : { first, second }) {
        const QFileInfo info(name);
        EXPECT_EQ(info.absolutePath(), dir.path());
        // Names are eight characters from the same 34-symbol alphabet that TextoAleatorio uses,
        // followed by the requested extension.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[0-9A-X]{8}\\.xls$")).match(info.fileName()).hasMatch())
            << name.toStdString();
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        // Neither group nor others may read or write the new file.
        EXPECT_EQ(info.permissions()
                & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
    }
}

TEST(TemporaryFiles, MissingTmpdirFallsBackToASystemFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Not even root can make a folder below a plain file.
    EnvScope tmpdir("TMPDIR", (blocker.fileName() + QStringLiteral("/tmp")).toLocal8Bit());
    // Whatever folder is chosen instead must exist and end in a slash.
    const QString folder = CarpetaTemporal();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

TEST(ProgramVersion, FromTheBuild)
{
    EXPECT_EQ(VersionEjecutable(), "1.0.0.0");
    int v[4] = { 9, 9, 9, 9 };
    // The running program and its file both report the build version, and the out-parameters
    // receive its four parts.
    EXPECT_EQ(VersionArchivo(QCoreApplication::applicationFilePath(), &v[0], &v[1], &v[2], &v[3]), "1.0.0.0");
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[3], 0);
    // A file without version data gives question marks and sets every part to -1. The part
    // pointers are optional, as the last call shows.
    EXPECT_EQ(VersionArchivo(QStringLiteral("/etc/hostname"), &v[0], &v[1], &v[2], &v[3]), "?.?.?.?");
    EXPECT_EQ(v[0], -1);
    EXPECT_EQ(v[3], -1);
    EXPECT_EQ(VersionArchivo(QStringLiteral("/no/such/file")), "?.?.?.?");
}

TEST(SystemNames, AccountAndFolders)
{
    EXPECT_FALSE(UsuarioWindows().isEmpty());
    // User and computer names are capped at 29 characters. An unknown special-folder number gives
    // an empty path, and a null first argument still resolves the profile folder to the home path.
    EXPECT_LE(UsuarioWindows().size(), 29);
    EXPECT_LE(NombreComputador().size(), 29);
    EXPECT_FALSE(RutaCarpetaEspecial(LocalDataFolder).isEmpty());
    EXPECT_EQ(CarpetaEspecial(nullptr, ProfileFolder), QDir::homePath());
    EXPECT_TRUE(RutaCarpetaEspecial(9999).isEmpty());
}

TEST(ShellOpening, GoesThroughTheInstalledService)
{
    // Records each call as target|parameters|folder and returns a switchable answer, so the test
    // sees both what is passed in and that the result is passed back.
    struct Recorder : ShellService {
        QStringList calls;
        bool answer = true;
        bool open(const QString& target, const QString& parameters, const QString& folder) override
        {
            calls << target + QLatin1Char('|') + parameters + QLatin1Char('|') + folder;
            return answer;
        }
    };
    auto recorder = std::make_shared<Recorder>();
    ShellService::install(recorder);
    // Omitted parameters and folder arrive as empty strings.
    EXPECT_TRUE(EjecutarArchivo(QStringLiteral("/tmp/a.pdf")));
    recorder->answer = false;
    EXPECT_FALSE(
        EjecutarArchivo(QStringLiteral("notepad++"), QStringLiteral("x.pas"), QStringLiteral("/tmp")));
    EXPECT_EQ(recorder->calls, (QStringList { "/tmp/a.pdf||", "notepad++|x.pas|/tmp" }));
    ShellService::install(nullptr);
    // With no service installed, opening returns false.
    EXPECT_FALSE(EjecutarArchivo(QString()));
}
