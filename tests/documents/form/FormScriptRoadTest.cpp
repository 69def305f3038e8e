/*
 * Drives TFrmMostrarFormulario windows with simulated keys and clicks over the customer table 10
 * and the sale table 11, checking what each form's script does in reply. create routes the
 * messages the window would show into m_messages and non-empty principal callbacks into
 * m_principal. open passes the record through PControl.Variables, loads the form by id and shows
 * it. Each test first defines its own form and script with formulario. It then asserts on widgets,
 * on the form's data set, on painted pixels, or on stored columns read through saved.
 */
#include "FormFixture.h"

#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/core/CorvelError.h"
#include "platform/widgets/ButtonFieldEditor.h"
#include "platform/widgets/ComboFieldEditor.h"
#include "platform/widgets/LayoutWidget.h"
#include "platform/widgets/TextFieldEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace corvel::test {
namespace {

// A customer's form and a sale's form whose scripts react to what the user does in the
// window: changes of a list and of a reference, colours, and a load that fails.
class FormScriptRoadTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        tabla(11, QStringLiteral("venta"), saleDefinition());
        permissions({ { 11, 1, 2 }, { 11, 2, 2 }, { 11, 3, 2 }, { 11, 4, 2 } });
    }

    std::unique_ptr<TFrmMostrarFormulario> create()
    {
        auto form = std::make_unique<TFrmMostrarFormulario>();
        // Messages go to a list instead of a dialog, so tests can require that none were shown.
        form->setShowMessage([this](const QString& t) { m_messages << t; });
        form->setCallBackPrincipal([this](const QString& t) {
            // Empty callback strings are dropped, so m_principal holds only real requests.
            if (!t.isEmpty())
                m_principal << t;
        });
        form->setTabla(QStringLiteral("formulario"));
        form->resize(800, 600);
        return form;
    }

    std::unique_ptr<TFrmMostrarFormulario> open(int id, int record)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(record);
        auto form = create();
        // The window is loaded only after the callbacks and table are set. A script error during
        // this load throws, as the load-failure test shows.
        form->setActualId(id);
        form->show();
        return form;
    }

    template <class T> static T* editor(TFrmMostrarFormulario& form, const char* name)
    {
        // qobject_cast yields null when the component is missing or of another type, which the
        // tests check before use.
        return qobject_cast<T*>(form.component(QString::fromLatin1(name)));
    }

    // Reads one stored column of record id from mn_<tabla> through the alias v.
    QString saved(const char* column, const char* tabla, int id)
    {
        return value(m_data,
            QStringLiteral("select %1 as v from mn_%2 where Id = %3")
                .arg(QString::fromLatin1(column), QString::fromLatin1(tabla))
                .arg(id));
    }

    // The colour a widget shows in its middle, away from any text.
    static QColor painted(QWidget* w)
    {
        const QImage image = w->grab().toImage();
        // Samples three pixels in from the right edge at mid height.
        return image.pixelColor(image.width() - 3, image.height() / 2);
    }

    QStringList m_messages;
    QStringList m_principal;
};

TEST_F(FormScriptRoadTest, AFieldMadeMandatoryByAChangeRoutineStopsEverySaveWhileEmpty)
{
    // CambioCampo2 runs when Region changes and declares Nombre mandatory.
    formulario(1, QStringLiteral("Clientes"), 10,
        componentList({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Region" } }),
        QStringLiteral("procedure CambioCampo2;\nbegin\n  vxAgregarCampoObligatorio('Nombre');\nend;\n"
                       "begin\nend."));
    auto form = open(1, 1);
    auto* name = editor<TextFieldEditor>(*form, "Campo1");
    auto* region = editor<ComboFieldEditor>(*form, "Campo2");
    ASSERT_TRUE(name && region);
    name->lineEdit()->setFocus();
    name->lineEdit()->selectAll();
    // Selecting all and pressing Delete empties Nombre in the editor.
    QTest::keyClick(name->lineEdit(), Qt::Key_Delete);
    region->comboBox()->setFocus();
    // The Down key moves the combo from the stored Norte to Sur, which the assertion confirms
    // reached the data set.
    QTest::keyClick(region->comboBox(), Qt::Key_Down);
    ASSERT_EQ(form->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Region")).asString(),
        QStringLiteral("Sur"));

    const QString missing = QStringLiteral("Falta ingresar valor a los campos obligatorios: Nombre");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    EXPECT_EQ(m_messages, QStringList { missing });
    // The stopped save leaves both stored columns as they were.
    EXPECT_EQ(saved("Nombre", "cliente", 1), QStringLiteral("Ana"));
    EXPECT_EQ(saved("Region", "cliente", 1), QStringLiteral("Norte"));
    // declared once, named once, at every save until it is filled
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // The change routine ran once, so each save names Nombre only once.
    EXPECT_EQ(m_messages, QStringList({ missing, missing }));
    EXPECT_EQ(saved("Region", "cliente", 1), QStringLiteral("Norte"));

    QTest::keyClicks(name->lineEdit(), QStringLiteral("Eva"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // A successful save adds no message, so the count stays at 2.
    EXPECT_EQ(m_messages.size(), 2) << m_messages.join('|').toStdString();
    EXPECT_EQ(saved("Nombre", "cliente", 1), QStringLiteral("Eva"));
    EXPECT_EQ(saved("Region", "cliente", 1), QStringLiteral("Sur"));
}

TEST_F(FormScriptRoadTest, AReferencePickedClearedOrAssignedRunsItsChangeRoutine)
{
    // CambioCampo1 appends " cliente <id>" to Campo2 and assigns the same id again. ClickBoton1
    // assigns customer 2.
    formulario(2, QStringLiteral("Ventas"), 11,
        componentList({ { "campo", "Campo1", "Id_cliente" }, { "campo", "Campo2", "Nota" },
            { "boton", "Boton1", "", "Asignar" } }),
        QStringLiteral(
            "procedure CambioCampo1;\nbegin\n"
            "  Campo2.Text := Campo2.Text + ' cliente ' + "
            "IntToStr(ConjuntoDeDatos.FieldByName('Id_cliente').AsInteger);\n"
            "  vxCampoReferenciaAsignarValor('Id_cliente', "
            "ConjuntoDeDatos.FieldByName('Id_cliente').AsInteger);\n"
            "end;\n"
            "procedure ClickBoton1;\nbegin\n  vxCampoReferenciaAsignarValor('Id_cliente', 2);\nend;\n"
            "begin\nend."));
    auto form = open(2, 1);
    auto* customer = editor<ButtonFieldEditor>(*form, "Campo1");
    auto* note = editor<TextFieldEditor>(*form, "Campo2");
    ASSERT_TRUE(customer && note);
    EXPECT_EQ(customer->text(), QStringLiteral("Ana Norte"));

    QTest::mouseClick(editor<QPushButton>(*form, "Boton1"), Qt::LeftButton);
    EXPECT_EQ(customer->text(), QStringLiteral("O'Hara Sur"));
    // Starting from "a", picking customer 2 appends " cliente 2". Re-assigning the same id inside
    // the routine does not append a second time.
    EXPECT_EQ(note->lineEdit()->text(), QStringLiteral("a cliente 2"));
    // the same record again is no change
    QTest::mouseClick(editor<QPushButton>(*form, "Boton1"), Qt::LeftButton);
    EXPECT_EQ(note->lineEdit()->text(), QStringLiteral("a cliente 2"));

    // The editor's button 2 clears the reference. The routine then appends " cliente 0".
    QTest::mouseClick(customer->button(2), Qt::LeftButton);
    EXPECT_EQ(customer->text(), QString());
    EXPECT_EQ(note->lineEdit()->text(), QStringLiteral("a cliente 2 cliente 0"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(FormScriptRoadTest, LabelsAndScriptsColourAsTheDesignerStoresColours)
{
    // $0000FF is red; 0 is the system's own: the label stays clear.
    const QString labels = QStringLiteral(
        "TipoComponente2=etiqueta\r\nNombreComponente2=Etiqueta1\r\nNombreCampo2=\r\nTextoBoton2=\r\n"
        "AnchoComponente2=60\r\nAltoComponente2=20\r\nIdConjuntoDeDatos2=0\r\nObligatorioCampo2=0\r\n"
        "TextoEtiqueta2=\r\nColorEtiqueta2=255\r\nCampoEtiqueta2=\r\n"
        "TipoComponente3=etiqueta\r\nNombreComponente3=Etiqueta2\r\nNombreCampo3=\r\nTextoBoton3=\r\n"
        "AnchoComponente3=60\r\nAltoComponente3=20\r\nIdConjuntoDeDatos3=0\r\nObligatorioCampo3=0\r\n"
        "TextoEtiqueta3=\r\nColorEtiqueta3=0\r\nCampoEtiqueta3=\r\n");
    // The two label entries are inserted before the item count, which is raised from 1 to 3.
    QString layout = componentList({ { "campo", "Campo1", "Nombre" } });
    layout.replace(QStringLiteral("Items=1"), labels + QStringLiteral("Items=3"));
    // LeerDatosFormulario paints Campo1 with the same colour value as Etiqueta1.
    formulario(3, QStringLiteral("Colores"), 10, layout,
        QStringLiteral(
            "procedure LeerDatosFormulario;\nbegin\n  Campo1.Color := $0000FF;\nend;\nbegin\nend."));
    auto form = open(3, 1);
    auto* roja = editor<QLabel>(*form, "Etiqueta1");
    auto* clara = editor<QLabel>(*form, "Etiqueta2");
    auto* name = editor<TextFieldEditor>(*form, "Campo1");
    ASSERT_TRUE(roja && clara && name);
    EXPECT_EQ(painted(roja), QColor(Qt::red));
    // Etiqueta2's colour 0 must not come out as red.
    EXPECT_NE(painted(clara), QColor(Qt::red));
    EXPECT_EQ(painted(name->lineEdit()), QColor(Qt::red));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(FormScriptRoadTest, AScriptErrorWhileLoadingLeavesTheFormWithItsPanel)
{
    // DespuesDeLeerRegistro names a field the table lacks, so the load raises a CorvelError.
    formulario(4, QStringLiteral("Falla"), 10, componentList({ { "campo", "Campo1", "Nombre" } }),
        QStringLiteral("procedure DespuesDeLeerRegistro;\nbegin\n"
                       "  ConjuntoDeDatos.FieldByName('NoExiste').AsString := 'x';\nend;\nbegin\nend."));
    PControl.Variables = QStringLiteral("IdRegistro=1");
    auto form = create();
    EXPECT_THROW(form->setActualId(4), CorvelError);
    form->show();
    // Despite the failed load, the panel, the layout and the field with its value Ana are shown.
    EXPECT_TRUE(form->Panel1()->isVisible());
    EXPECT_TRUE(form->dxLayoutControl1()->isVisible());
    auto* name = editor<TextFieldEditor>(*form, "Campo1");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("Ana"));
    EXPECT_TRUE(form->saveButton()->isEnabled()) << "saving follows permission as after any load";
    QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    // Closing asks the principal window to close the active tab.
    EXPECT_EQ(m_principal, QStringList { QStringLiteral("Accion=CerrarPestanaActiva") });
}

// A script's question opens over the form as a box with the script's kind and buttons; the
// button the user presses is the script's answer.
TEST_F(FormScriptRoadTest, AScriptsQuestionIsAnsweredInABoxOverTheForm)
{
    formulario(4, QStringLiteral("Pregunta"), 10,
        componentList({ { "campo", "Campo1", "Nombre" }, { "boton", "Boton1", "", "Preguntar" } }),
        QStringLiteral("procedure ClickBoton1;\nbegin\n"
                       "  if MessageDlg('Borrar', mtConfirmation, [mbYes, mbNo], 0) = mrNo then\n"
                       "    ConjuntoDeDatos.FieldByName('Nombre').AsString := 'no';\nend;\nbegin\nend."));
    auto form = open(4, 1);
    QStringList seen;
    // MessageDlg blocks inside the click, so a timer polls every 10 ms for the modal box, records
    // its text, icon and buttons, and then presses No.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        seen << box->text() << QString::number(box->icon()) << QString::number(int(box->standardButtons()));
        box->button(QMessageBox::No)->click();
    });
    answer.start();
    QTest::mouseClick(editor<QPushButton>(*form, "Boton1"), Qt::LeftButton);
    // mtConfirmation maps to the Question icon and [mbYes, mbNo] maps to Yes|No.
    EXPECT_EQ(seen,
        (QStringList { QStringLiteral("Borrar"), QString::number(QMessageBox::Question),
            QString::number(int(QMessageBox::Yes | QMessageBox::No)) }));
    // Pressing No returns mrNo, so the script writes "no" to Nombre.
    EXPECT_EQ(
        form->ConjuntoDeDatos()->fieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("no"));
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace
} // namespace corvel::test
