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

#include <QEvent>
#include <QStringList>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

QStringList g_shown;

// An object whose handlers fail the way a viewer's slot might.
class Failing : public QObject {
public:
    int delivered = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw CorvelError(QStringLiteral("sin conexión"));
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
    QCoreApplication::processEvents();
    EXPECT_EQ(g_shown, QStringList({ "Excepcion: sin conexión", "Excepcion: error desconocido" }));
    EXPECT_EQ(target.delivered, 1);
}

TEST(CorvelApplication, ASentEventsExceptionStaysInsideNotify)
{
    g_shown.clear();
    Failing target;
    QEvent event(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(g_shown, QStringList({ "Excepcion: sin conexión" }));
}

TEST(EntryGuard, ShowsTheStandardTextAndSaysTheStepFailed)
{
    QStringList shown;
    const auto show = [&](const QString& text) { shown << text; };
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
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.fileName));
    }
}

// The guard must be the program's own application object, so this test has a main of its own.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CorvelApplication app(argc, argv);
    app.setShowError([](const QString& text) { g_shown << text; });
    initPControl();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    releasePControl();
    return status;
}
