/*
 * Tests CorvelApplication together with EntryGuard and QtTranslations, building the application
 * object in its own main before any test runs. The exception tests post or send events to Failing,
 * whose handler throws. They check, through the show-error hook captured in g_shown, that each
 * failure is shown with the Excepcion: prefix and delivery goes on. The start tests then check
 * what constructing the application already set up: the log folder and its mode under a temporary
 * data home, the font size, and the C library's numeric locale.
 */
#include "shell/CorvelApplication.h"
#include "platform/core/EntryGuard.h"
#include "runtime/PControl.h"

#include "platform/core/CorvelError.h"
#include "shell/QtTranslations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace corvel;

namespace {

// Filled by the error hook set in main, and cleared by each test first.
QStringList g_shown;

// An object whose handlers fail the way a viewer's slot might.
class Failing : public QObject {
public:
    // Counts only the User + 2 events that reach the handler.
    int delivered = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw CorvelError(QStringLiteral("sin conexión"));
        // A thrown int carries no message, so it is shown with the generic unknown-error text.
        if (e->type() == QEvent::Type(QEvent::User + 1))
            throw 42;
        if (e->type() == QEvent::Type(QEvent::User + 2)) {
            ++delivered;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(CorvelApplication, AnEventHandlersExceptionIsShownAndTheLoopGoesOn)
{
    g_shown.clear();
    Failing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 2)));
    // Three queued events are handled in one pass. Both throws are shown and the third event is
    // still delivered, so the loop kept going.
    QCoreApplication::processEvents();
    EXPECT_EQ(g_shown, QStringList({ "Excepcion: sin conexión", "Excepcion: error desconocido" }));
    EXPECT_EQ(target.delivered, 1);
}

TEST(CorvelApplication, ASentEventsExceptionStaysInsideNotify)
{
    g_shown.clear();
    Failing target;
    QEvent event(QEvent::User);
    // sendEvent runs the handler synchronously through notify, which shows the exception there
    // instead of letting it reach this caller.
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(g_shown, QStringList({ "Excepcion: sin conexión" }));
}

TEST(EntryGuard, ShowsTheStandardTextAndSaysTheStepFailed)
{
    QStringList shown;
    const auto show = [&](const QString& text) { shown << text; };
    // guardEntry returns true when the step completes. When the step throws, it returns false
    // after showing the what() text with the standard prefix.
    EXPECT_TRUE(guardEntry([] {}, show));
    EXPECT_FALSE(guardEntry([] { throw std::runtime_error("tabla bloqueada"); }, show));
    EXPECT_EQ(shown, QStringList({ "Excepcion: tabla bloqueada" }));
}

TEST(QtTranslations, QtsOwnDialogsAndButtonsFollowTheChosenLanguage)
{
    struct Case {
        const char* language;
        const char* yes;
        const char* cancel;
        const char* fileName;
    };
    // Switching back to Spanish after English checks that follow replaces the loaded translations
    // rather than only adding to them.
    const Case cases[] = {
        { "Español", "&Sí", "Cancelar", "&Nombre de fichero:" },
        { "English", "&Yes", "Cancel", "File &name:" },
        { "Español", "&Sí", "Cancelar", "&Nombre de fichero:" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(QtTranslations::follow(QString::fromUtf8(c.language)));
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("¿Eliminar?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
        QFileDialog dialog;
        // Only Qt's own widget dialog has a fileNameLabel child, so the native one is turned off.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.fileName));
    }
}

namespace {

QString g_dataHome; // the per-user data folder of this run, as other programs share it

// The owner gets all rights, while group and others may read and enter but not write. main gives
// the shared folder this mode.
const QFile::Permissions kShared = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

QFile::Permissions modeOf(const QString& path)
{
    // Masks to the owner, group and other bits, so flags such as the user bits do not affect the
    // comparison with kShared.
    return QFileInfo(path).permissions() & (kShared | QFile::WriteGroup | QFile::WriteOther);
}

} // namespace

// The start as the program runs it, from its application object: the log of this start lies
// in the program's own data folder, the shared folder above it keeps its mode.
TEST(ProgramStart, TheLogLiesInTheProgramsOwnFolder)
{
    // The program's own folder is the Corvel subfolder inside the shared data home.
    const QString own = g_dataHome + QStringLiteral("/Corvel");
    EXPECT_EQ(QFileInfo(PControl.ArchivoLog).path(), own);
    // The log file name starts with the executable's name followed by a space and a 2.
    EXPECT_TRUE(
        QFileInfo(PControl.ArchivoLog).fileName().startsWith(QStringLiteral("test_shell_application 2")))
        << PControl.ArchivoLog.toStdString();
    EXPECT_EQ(modeOf(g_dataHome), kShared);
    // The program's own folder is private to the owner, while its shared parent keeps kShared
    // unchanged.
    EXPECT_EQ(modeOf(own), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(PControl.TamanoLetra, 10);
}

// CTest runs this under a Chilean locale: the application object gives the user's locale to
// everything but the C library's numbers, which libraries we call print with printf.
TEST(ProgramStart, TheCLibraryKeepsThePointInNumbers)
{
    // LC_NUMERIC stays at C, so printf writes 0.005 with a point whatever the user's locale is.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", 0.005);
    EXPECT_STREQ(text, "0.005");
    const QByteArray user = qgetenv("LC_ALL");
    // Only checked when LC_ALL is set and the time category was actually moved away from C.
    if (!user.isEmpty() && std::setlocale(LC_TIME, nullptr) != std::string("C")) {
        EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), user.constData()) << "the rest follows the user";
    }
}

// The guard must be the program's own application object, so this test has a main of its own.
int main(int argc, char** argv)
{
    // Set before the application exists, so Qt starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    g_dataHome = home.filePath(QStringLiteral("share"));
    // The shared folder must exist with kShared before the application creates its own folder
    // inside it. On failure the run ends with 1 before any test.
    if (!QDir().mkdir(g_dataHome) || !QFile::setPermissions(g_dataHome, kShared))
        return 1;
    // Points the per-user data location at the temporary folder, so the log is written there.
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_dataHome));
    // Constructed before InitGoogleTest and kept alive until RUN_ALL_TESTS returns, so the start
    // tests see what construction did.
    CorvelApplication app(argc, argv);
    // Captures shown errors into g_shown instead of opening a box, so the exception tests need no
    // modal dialog.
    app.setShowError([](const QString& text) { g_shown << text; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
