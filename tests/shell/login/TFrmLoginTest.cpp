/*
 * Tests the TFrmLogin login window on top of the login fixture. Each form is built with options
 * naming the messages sink, a translation CSV, the settings file and a screen height, and its
 * controller is aimed at the loopback service with a fixed environment and no system proxy.
 * Settings are written to acceso.ini before the form is created, and the tests then read widgets
 * through the form's accessors or drive them with QTest keys and clicks. Results are checked in
 * the callbacks list and in PControl.
 */
#include "LoginFixture.h"

#include "shell/TFrmLogin.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace corvel;
using namespace corvel::test;

namespace {

struct TFrmLoginTest : LoginFixture {
    QString languages() const { return dir.filePath("idiomas.csv"); }

    void SetUp() override
    {
        LoginFixture::SetUp();
        // The table is pipe-separated with a header row and holds English rows for three
        // components and Spanish rows for two, so every other caption has no row.
        QFile f(languages());
        f.open(QIODevice::WriteOnly);
        f.write("Idioma|Id_componente|Texto\n"
                "English|FrmLogin.cxLabel2|Workspace\n"
                "English|FrmLogin.cxLabel3|User\n"
                "English|FrmLogin.cxButton1|OK\n"
                "Espa\xc3\xb1ol|FrmLogin.cxButton1|Aceptar\n"
                "Espa\xc3\xb1ol|FrmLogin.cxLabel3|Usuario\n");
    }

    // Uses the fixture's translation table when no file is given, and the main callback appends
    // each text it receives to callbacks.
    std::unique_ptr<TFrmLogin> form(int height = 1080, const QString& languageFile = QString())
    {
        TFrmLogin::Options o;
        o.messages = &messages;
        o.languageFile = languageFile.isEmpty() ? languages() : languageFile;
        o.configFile = dir.filePath("acceso.ini");
        o.screenHeight = height;
        auto f = std::make_unique<TFrmLogin>(o);
        f->controller().setUrls(workspaceUrl(), workspaceUrl());
        f->controller().setEnvironment({ "1.2.3.4", "equipo", "cuenta" });
        f->controller().setSystemProxy(QString());
        f->setCallBackPrincipal([this](const QString& text) { callbacks << text; });
        f->resize(1000, 800);
        return f;
    }

    // Writes each given key into acceso.ini as a string, leaving any other key as it was.
    void settings(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        QSettings s(dir.filePath("acceso.ini"), QSettings::IniFormat);
        for (const auto& [k, v] : values)
            s.setValue(QString::fromUtf8(k), QString::fromUtf8(v));
    }
};

TEST_F(TFrmLoginTest, StartsFromTheStoredSettingsWithTheProductsOwnLogin)
{
    settings({ { "Tipo de Seguridad", "2" }, { "Espacio de trabajo", "PRUEBA" }, { "Usuario", "ana" },
        { "Proxy Tipo", "3" }, { "Idioma", "English" } });
    PControl.VersionEjecutable = "2.5.0.7";
    PControl.DominioUsuario = "cuenta ";
    auto f = form();
    EXPECT_EQ(f->windowTitle(), "Control de Acceso Corvel");
    // Although type 2 was stored, the form uses type 1, the product's own login, and hides the
    // controls that belong to the other type.
    EXPECT_EQ(f->TipoDeSeguridad(), 1);
    EXPECT_TRUE(f->cxComboBox1()->isHidden());
    EXPECT_TRUE(f->cxLabel(1)->isHidden());
    EXPECT_FALSE(f->cxTextEdit2()->isHidden());
    EXPECT_TRUE(f->cxTextEdit7()->isHidden());
    EXPECT_EQ(f->EspacioDeTrabajo(), "PRUEBA");
    EXPECT_EQ(f->Usuario(), "ana");
    EXPECT_EQ(f->DominioUsuario(), "cuenta ") << "the Windows user is kept untrimmed";
    EXPECT_EQ(f->ProxyTipo(), 3);
    EXPECT_EQ(PControl.Idioma, "English");
    EXPECT_EQ(f->cxComboBox3()->currentText(), "English");
    EXPECT_EQ(f->Label12()->text(), "Version: 2.5.0.7");
    EXPECT_TRUE(f->cxButton2()->isHidden());
    EXPECT_TRUE(f->Image2()->isHidden());
    // The error picture is hidden but already holds its text.
    EXPECT_EQ(f->Image2()->text(), QStringLiteral("Inicio de Sesion: Las credenciales no son válidas"));
    // The proxy group and the version lie beside the 600-pixel panel, out of sight.
    EXPECT_GE(f->GroupBox1()->x(), f->Panel1()->width());
    EXPECT_GE(f->Label12()->x(), f->Panel1()->width());
}

TEST_F(TFrmLoginTest, CaptionsComeFromTheTranslationTableEvenWhenEmpty)
{
    settings({ { "Idioma", "English" } });
    auto f = form();
    EXPECT_EQ(f->cxLabel(2)->text(), "Workspace");
    EXPECT_EQ(f->cxLabel(3)->text(), "User");
    EXPECT_EQ(f->cxButton1()->text(), "OK");
    EXPECT_EQ(f->cxLabel(4)->text(), "") << "a key without a row blanks the caption";
    EXPECT_EQ(f->cxButton3()->text(), "");
    EXPECT_EQ(f->GroupBox1()->title(), "Parametros Proxy") << "only labels and buttons are translated";

    // Index 0 is Spanish; activating it retranslates at once and blanks the Workspace caption,
    // which has no Spanish row.
    f->cxComboBox3()->setCurrentIndex(0);
    emit f->cxComboBox3()->activated(0);
    EXPECT_EQ(PControl.Idioma, QStringLiteral("Español"));
    EXPECT_EQ(f->cxButton1()->text(), "Aceptar");
    EXPECT_EQ(f->cxLabel(2)->text(), "");
}

TEST_F(TFrmLoginTest, TheDemoTranslationFileLeavesNoCaptionBlank)
{
    const QString demo = sourceDir() + "/demo/idiomas.csv";
    // Each of the nine captioned labels and buttons must have a caption in all three languages of
    // the demo table.
    for (const char* language : { "Español", "English", "Português" }) {
        settings({ { "Idioma", language } });
        auto f = form(1080, demo);
        const auto captioned = f->findChildren<QWidget*>(QRegularExpression("^cx(Label|Button)\\d+$"));
        EXPECT_EQ(captioned.size(), 9);
        for (QWidget* w : captioned) {
            const QString caption = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                             : qobject_cast<QPushButton*>(w)->text();
            EXPECT_FALSE(caption.isEmpty()) << language << " " << w->objectName().toStdString();
        }
    }
}

TEST_F(TFrmLoginTest, TheCustomersQaWorkspaceIsShownInEnglish)
{
    // The stored language is Portuguese, yet this workspace makes the form use English.
    settings({ { "Espacio de trabajo", "quenda_chile_qa" }, { "Idioma", "Português" } });
    auto f = form();
    EXPECT_EQ(PControl.Idioma, "English");
    EXPECT_EQ(f->cxButton1()->text(), "OK");
}

TEST_F(TFrmLoginTest, SmallScreensGetTheCompactLayout)
{
    for (int height : { 768, 600, 769, 1080 }) {
        auto f = form(height);
        // Heights up to and including 768 give the compact layout, so 769 is the first normal one.
        const bool compact = height <= 768;
        EXPECT_EQ(f->compact(), compact) << height;
        EXPECT_EQ(f->cxLabel(2)->font().pointSize(), compact ? 10 : 12) << height;
        EXPECT_EQ(f->cxTextEdit1()->font().pointSize(), compact ? 10 : 12) << height;
        if (!compact)
            continue;
        EXPECT_EQ(f->findChild<QLabel*>("Image3")->y(), 1);
        // geometry().bottom() is the last pixel row, so bottom() + 1 is the first row below and
        // the added number is the gap: 15 pixels between sections, 5 between a caption and its
        // editor.
        EXPECT_EQ(f->cxLabel(2)->y(), f->findChild<QLabel*>("Image3")->geometry().bottom() + 1 + 15);
        EXPECT_EQ(f->cxComboBox2()->y(), f->cxLabel(2)->geometry().bottom() + 1 + 5);
        EXPECT_EQ(f->cxButton1()->y(), f->cxComboBox3()->geometry().bottom() + 1 + 15);
        EXPECT_EQ(f->cxButton1()->height(), 40);
        EXPECT_EQ(f->Image2()->y(), f->cxButton1()->geometry().bottom() + 1 + 15);
    }
}

TEST_F(TFrmLoginTest, ThePanelStaysCentred)
{
    auto f = form();
    EXPECT_EQ(f->Panel1()->width(), 600);
    f->show();
    f->resize(1000, 700);
    QApplication::processEvents();
    // The 600-pixel panel is centred, at (1000 - 600) / 2 = 200; at a width of 601 the half pixel
    // rounds down to 0.
    EXPECT_EQ(f->Panel1()->x(), 200);
    f->resize(601, 700);
    QApplication::processEvents();
    EXPECT_EQ(f->Panel1()->x(), 0);
}

TEST_F(TFrmLoginTest, FocusGoesToTheFirstEmptyEditor)
{
    struct Case {
        const char* workspace;
        const char* usuario;
        const char* expected;
    };
    // Focus goes to the workspace box when it is empty, otherwise to the user editor, otherwise to
    // the password.
    const Case cases[] = {
        { "", "", "cxComboBox2" },
        { "PRUEBA", "", "cxTextEdit1" },
        { "PRUEBA", "ana", "cxTextEdit2" },
    };
    for (const Case& c : cases) {
        settings({ { "Espacio de trabajo", c.workspace }, { "Usuario", c.usuario } });
        auto f = form();
        f->show();
        QApplication::setActiveWindow(f.get());
        f->focus();
        ASSERT_NE(f->focusWidget(), nullptr) << c.expected;
        EXPECT_EQ(f->focusWidget()->objectName(), c.expected);
    }
}

TEST_F(TFrmLoginTest, TheWorkspaceIsTypedInUpperCase)
{
    auto f = form();
    QTest::keyClicks(f->cxComboBox2()->lineEdit(), "prueba-1");
    EXPECT_EQ(f->EspacioDeTrabajo(), "PRUEBA-1");
}

TEST_F(TFrmLoginTest, EnterSignsInAndAnyKeyEmptiesTheRedLabel)
{
    auto f = form();
    f->show();
    QApplication::setActiveWindow(f.get());
    f->setEspacioDeTrabajo("PRUEBA");
    f->setUsuario(" ana ");
    f->setClave("mala");
    f->cxTextEdit2()->setFocus();
    f->Label4()->setText("aviso");
    // Any key in an editor empties the red warning label, and the key still reaches the editor.
    QTest::keyClick(f->cxTextEdit2(), Qt::Key_A);
    EXPECT_EQ(f->Label4()->text(), "");
    EXPECT_EQ(f->Clave(), "malaa");

    // A wrong password shows the picture, sends no callback, and leaves the form enabled with the
    // focus where it was.
    QTest::keyClick(f->cxTextEdit2(), Qt::Key_Return);
    EXPECT_FALSE(f->Image2()->isHidden()) << "a wrong password shows the error picture";
    EXPECT_EQ(f->controller().Error(), "Error de usuario");
    EXPECT_TRUE(callbacks.isEmpty());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->cxTextEdit2()) << "the focus is where it was";

    QSettings s(dir.filePath("acceso.ini"), QSettings::IniFormat);
    // The user typed as " ana " is stored trimmed.
    EXPECT_EQ(s.value("Usuario").toString(), "ana");

    bool disabledDuringAttempt = false;
    // The callback records whether the form was disabled while it ran, that is, during the
    // attempt.
    f->setCallBackPrincipal([&](const QString& text) {
        callbacks << text;
        disabledDuringAttempt = !f->isEnabled();
    });
    f->setClave(" secreta ");
    // Enter in the workspace box also starts an attempt, and the padded password matches once
    // trimmed.
    QTest::keyClick(f->cxComboBox2(), Qt::Key_Enter);
    EXPECT_EQ(callbacks, QStringList({ "accion=CargarPermisos;" }));
    EXPECT_TRUE(disabledDuringAttempt);
    EXPECT_TRUE(f->Image2()->isHidden()) << "the next attempt hides the picture";
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(PControl.IdUsuario, 7);
}

TEST_F(TFrmLoginTest, EnterInAnOpenListPicksTheItemWithoutAnAttempt)
{
    auto f = form();
    f->show();
    QApplication::setActiveWindow(f.get());
    // With the language list open, Return chooses row 1, English, and must not start an attempt.
    f->cxComboBox3()->showPopup();
    QAbstractItemView* list = f->cxComboBox3()->view();
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(f->cxComboBox3()->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(PControl.Idioma, "English");
    EXPECT_TRUE(service->requests().empty());
}

TEST_F(TFrmLoginTest, TheAcceptButtonStartsAnAttempt)
{
    auto f = form();
    f->setEspacioDeTrabajo("PRUEBA");
    f->setUsuario("ANA");
    f->setClave("secreta");
    QTest::mouseClick(f->cxButton1(), Qt::LeftButton);
    EXPECT_EQ(callbacks, QStringList({ "accion=CargarPermisos;" }));
}

} // namespace
