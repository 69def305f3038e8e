/*
 * Tests the form designer. FieldChooser lists the fields and data sets a new component can use,
 * and FormController turns a choice into controls, switches between design and edit state, saves
 * the layout and steps the font size. They also test TFrmMostrarFormulario and its chooser window.
 * The fixture adds audit columns to the central tables so a layout save can write them. design()
 * opens customer form 5 in design mode with the design state switched on. Tests that use real
 * windows replace the chooser dialog with a callback that fills in its widgets and returns whether
 * it was accepted.
 */
#include "FakeFormView.h"
#include "FormFixture.h"

#include "documents/form/FieldChooser.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "documents/form/TFrmMostrarFormulario01.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "platform/widgets/LayoutWidget.h"
#include "runtime/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace corvel::test {
namespace {

// The customer form (5) of table cliente (10) with its name field, a data set with a
// parameter form in the older list and one in the document, and the audit columns that a
// layout save writes.
class FormDesignerTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Adds a modification-user column and a modification-date column to both formulario and
        // conjunto_dato.
        for (const char* t : { "formulario", "conjunto_dato" })
            for (const char* c : { "vx_Usuario_modificacion int", "vx_Fecha_modificacion datetime" })
                execute(m_central, QStringLiteral("alter table %1 add column %2").arg(t, c));
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        formulario(5, QStringLiteral("Clientes"), 10, componentList({ { "campo", "Campo1", "Nombre" } }));
        // Data set 30 keeps its parameters in the older list form, with a padded name " Desde "
        // and the captions "Desde la fecha" and "Zona". Data set 31 keeps them in the document
        // form.
        dataSet(30, QStringLiteral("Ventas"), QStringLiteral("select * from venta"),
            QStringLiteral(" Desde ;Region\rfecha;texto\r0;20\rDesde la fecha;Zona\r"));
        dataSet(31, QStringLiteral("Altas"), QStringLiteral("select 1"), customerDefinition());
        PControl.Variables = QStringLiteral("IdRegistro=1");
    }

    // Calls happen in this order: the view, the table, the design flag before loading, then the
    // design state, which is switched on after the form is loaded.
    std::unique_ptr<FormController> design()
    {
        auto form = std::make_unique<FormController>();
        form->setView(&m_view);
        form->setTabla(QStringLiteral("formulario"));
        form->setDisenando(true);
        form->setActualId(5);
        form->setEstadoDiseno(true);
        return form;
    }

    // A chooser offering only data set 30 as the grid source, with the component type already
    // chosen.
    static FieldChooser choice(int type)
    {
        FieldChooser c({ { 30, QStringLiteral("Ventas") } });
        c.TipoComponente = type;
        return c;
    }

    // The first control of the given kind in build order, or null if there is none.
    static const FormControl* ofKind(FormController& form, FormControlKind kind)
    {
        for (const FormControl& c : form.controls())
            if (c.kind == kind)
                return &c;
        return nullptr;
    }

    FakeFormView m_view;
};

TEST_F(FormDesignerTest, ChooserListsTheFieldsOfTheFormsTableOrOfAnOlderParameterList)
{
    // With no list passed in, the chooser reads every data set itself, sorts them by name and
    // selects the first one.
    FieldChooser c;
    ASSERT_EQ(c.dataSets().size(), 2);
    EXPECT_EQ(c.dataSets().at(0).second, QStringLiteral("Altas")) << "data sets by name";
    EXPECT_EQ(c.IdConjuntoDeDatos(), 31) << "the first is selected";

    c.setTabla(QStringLiteral("formulario"));
    c.setActualId(5);
    EXPECT_EQ(c.fields(), QStringList({ "Activo", "Alta", "Codigo", "Id", "Limite", "Nombre", "Region" }))
        << "alphabetical whatever the order of the definition";
    EXPECT_TRUE(c.NombreCampo().isEmpty());
    EXPECT_TRUE(c.linkFields().isEmpty());

    // An id with no row leaves the field lists as they were instead of clearing them.
    c.setActualId(99);
    EXPECT_EQ(c.fields().size(), 7) << "a missing row leaves the lists";

    c.setTabla(QStringLiteral("conjunto_dato"));
    c.setActualId(30);
    // Names from the older list are trimmed. Choosing a field proposes its caption as the label
    // text, and choosing another field updates it.
    EXPECT_EQ(c.fields(), QStringList({ "Desde", "Region" })) << "older names are trimmed";
    EXPECT_EQ(c.linkFields(), QStringList { QString() });
    EXPECT_EQ(c.NombreCampo(), QStringLiteral("Desde"));
    EXPECT_EQ(c.NombreEtiqueta, QStringLiteral("Desde la fecha")) << "the field's caption is proposed";
    c.setNombreCampo(QStringLiteral("Region"));
    EXPECT_EQ(c.NombreEtiqueta, QStringLiteral("Zona"));

    c.setActualId(31);
    EXPECT_EQ(c.fields().size(), 7) << "a data set's parameters in the document form";
    // Id 0 clears the field list.
    c.setActualId(0);
    EXPECT_TRUE(c.fields().isEmpty());

    c.setIdConjuntoDeDatos(30);
    EXPECT_EQ(c.IdConjuntoDeDatos(), 30);
    c.setIdConjuntoDeDatos(77);
    EXPECT_EQ(c.IdConjuntoDeDatos(), 0) << "an unknown data set selects none";
}

// Each non-blank line of the memo becomes a page caption followed by a comma, with only the
// carriage return of a CRLF line dropped. A blank memo gives the three default pages.
TEST_F(FormDesignerTest, PageCaptionsTakeEveryLineThatIsNotBlank)
{
    const struct {
        const char* memo;
        const char* list;
    } cases[] = {
        { "", "Pagina1,Pagina2,Pagina3" },
        { "  \n\t\n", "Pagina1,Pagina2,Pagina3" },
        { "Datos\n\n Notas \r\n", "Datos, Notas ," },
        { "Uno", "Uno," },
    };
    for (const auto& testCase : cases) {
        FieldChooser c(QList<QPair<qint64, QString>> {});
        c.Tabs = QString::fromUtf8(testCase.memo);
        EXPECT_EQ(c.ListaPestanas(), QString::fromUtf8(testCase.list)) << testCase.memo;
    }
}

TEST_F(FormDesignerTest, DesignStateDecidesWhatIsSavedAndHowTheRecordStands)
{
    auto form = design();
    EXPECT_TRUE(form->EstadoDiseno());
    // While the design state is on, the record is posted. CambiarEstado turns the state off and
    // puts the record back into Edit without clearing Disenando.
    EXPECT_NE(form->ConjuntoDeDatos()->state(), TableState::Edit) << "designing posts the record";
    form->CambiarEstado();
    EXPECT_FALSE(form->EstadoDiseno());
    EXPECT_TRUE(form->Disenando()) << "switching the state leaves the design flag";
    EXPECT_EQ(form->ConjuntoDeDatos()->state(), TableState::Edit);
    EXPECT_EQ(FormController::stateTitle(false), QStringLiteral("En modo de edicion"));
    EXPECT_EQ(FormController::stateTitle(true), QStringLiteral("En modo de diseño"));

    // In the edit state "Grabar" saves the record, not the layout.
    const QString before = [&] {
        TvxQuery q;
        q.setParametrosConexion(m_central);
        q.setSQL(QStringLiteral("select Datos_layout from formulario where Id = 5"));
        q.Open();
        return q.FieldByName(QStringLiteral("Datos_layout")).asString();
    }();
    form->ConjuntoDeDatos()->fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Ana María"));
    // In the edit state Grabar writes the record to mn_cliente and leaves formulario.Datos_layout
    // as it was.
    EXPECT_EQ(form->Grabar(), FormController::SaveResult::Saved);
    TvxQuery q;
    q.setParametrosConexion(m_data);
    q.setSQL(QStringLiteral("select Nombre from mn_cliente where Id = 1"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Ana María"));
    q.Close();
    q.setParametrosConexion(m_central);
    q.setSQL(QStringLiteral("select Datos_layout from formulario where Id = 5"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Datos_layout")).asString(), before);
}

TEST_F(FormDesignerTest, FieldsLabelsTabSetsGridsAndButtonsAddedInTheDesignerSurviveTheSave)
{
    auto form = design();
    // Configurar puts the layout into customizing mode before components are added.
    form->Configurar();
    EXPECT_TRUE(form->layout().isCustomizing());

    FieldChooser campo = choice(FieldChooser::Campo);
    campo.setNombreCampo(QStringLiteral("Region"));
    campo.NombreEtiqueta = QStringLiteral("Zona");
    // The field's read-only flag and its label text Zona are stored with the component.
    campo.CampoSoloLectura = true;
    const QString region = form->CrearComponente(campo);
    FieldChooser labelChoice = choice(FieldChooser::Label);
    // The semicolon is there to check that a caption is not split when the layout is saved.
    labelChoice.TextoEtiqueta = QStringLiteral("Datos; del cliente");
    labelChoice.ColorEtiqueta = 0xFF0000;
    labelChoice.CampoEtiqueta = QStringLiteral("Nombre");
    const QString title = form->CrearComponente(labelChoice);
    FieldChooser pages = choice(FieldChooser::Pages);
    pages.Tabs = QStringLiteral("Ventas\nNotas");
    const QString tabs = form->CrearComponente(pages);
    const QString grid = form->CrearComponente(choice(FieldChooser::DataSet));
    FieldChooser button = choice(FieldChooser::Button);
    button.TextoBoton = QStringLiteral("Calcular");
    form->CrearComponente(button);
    // A hidden item has to survive the save as well.
    form->layout().setVisible(QStringLiteral("Item") + region, false);

    // GrabarFormulario saves the layout. A second design session then reloads form 5 from what was
    // stored.
    EXPECT_EQ(form->GrabarFormulario(), FormController::SaveResult::Saved);

    auto other = design();
    const FormControl* r = other->control(region);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->campo, QStringLiteral("Region"));
    EXPECT_TRUE(r->readOnly);
    EXPECT_FALSE(other->layout().node(QStringLiteral("Item") + region).visible) << "a hidden item";
    int labels = 0;
    for (const FormControl& c : other->controls())
        labels += c.kind == FormControlKind::Label;
    // The Region field brought its own label, so there are two labels in all.
    EXPECT_EQ(labels, 2) << "the field's own label and the free one";
    const FormControl* e = other->control(title);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->title, QStringLiteral("Datos; del cliente"));
    EXPECT_EQ(e->color, 0xFF0000);
    EXPECT_EQ(e->linkField, QStringLiteral("Nombre"));
    const FormControl* p = other->control(tabs);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pages, QStringList({ "Ventas", "Notas" }));
    ASSERT_NE(other->control(grid), nullptr);
    EXPECT_EQ(other->control(grid)->dataSetId, 30);
    const FormControl* b = ofKind(*other, FormControlKind::Button);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->title, QStringLiteral("Calcular"));
    // Loading the saved text and writing it again gives the same text.
    EXPECT_EQ(other->ObtenerDiseno(), form->ObtenerDiseno()) << "a second save writes the same text";
}

TEST_F(FormDesignerTest, AChoiceWithoutItsFieldOrDataSetAddsNothing)
{
    auto form = design();
    const auto before = form->controls().size();
    // A grid choice with no data set and a field choice with no field each throw CorvelError
    // before adding anything.
    FieldChooser noDataSet(QList<QPair<qint64, QString>> {});
    noDataSet.TipoComponente = FieldChooser::DataSet;
    EXPECT_THROW(form->CrearComponente(noDataSet), CorvelError);
    FieldChooser noField = choice(FieldChooser::Campo);
    EXPECT_THROW(form->CrearComponente(noField), CorvelError);
    EXPECT_EQ(form->controls().size(), before);

    // A field with the label box checked and an empty label text gets a label without caption.
    FieldChooser campo = choice(FieldChooser::Campo);
    campo.setNombreCampo(QStringLiteral("Codigo"));
    form->CrearComponente(campo);
    ASSERT_EQ(form->controls().size(), before + 2);
    EXPECT_EQ(form->controls().at(before).kind, FormControlKind::Label);
    EXPECT_TRUE(form->controls().at(before).title.isEmpty());
    EXPECT_EQ(form->controls().at(before + 1).geometry.size(), QSize(121, 21));
}

TEST_F(FormDesignerTest, AFieldWithoutAControlAddsNeitherItNorItsLabel)
{
    // A text that references a table gets no control.
    tabla(12, QStringLiteral("nota"),
        xmlTable(QStringLiteral("nota"),
            xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                + xmlField(QStringLiteral("Cliente"), QStringLiteral("texto"), false,
                    QStringLiteral("<TIPO>1</TIPO><TABLA>cliente</TABLA>"))
                + xmlField(QStringLiteral("Texto"), QStringLiteral("texto"))));
    formulario(6, QStringLiteral("Notas"), 12, componentList({ { "campo", "Campo1", "Texto" } }));
    // IdRegistro=0 opens the note form with no existing record.
    PControl.Variables = QStringLiteral("IdRegistro=0");
    TFrmMostrarFormulario viewer;
    viewer.setShowMessage([this](const QString& t) { m_view.messages << t; });
    viewer.setTabla(QStringLiteral("formulario"));
    viewer.setDisenando(true);
    viewer.setActualId(6);
    viewer.setEstadoDiseno(true);
    viewer.show();
    const auto before = viewer.controller().controls().size();
    const auto labels = viewer.findChildren<QLabel*>().size();
    // Chooses Cliente with a label text, then accepts the dialog.
    viewer.setRunChooser([](TFrmMostrarFormulario01& chooser) {
        EXPECT_TRUE(chooser.insertLabel()->isChecked());
        chooser.fieldList()->setCurrentText(QStringLiteral("Cliente"));
        chooser.label()->setText(QStringLiteral("Cliente de la nota"));
        return true;
    });
    viewer.CrearComponente();
    // The refused field is reported through the viewer's message callback, and neither the control
    // nor its label widget is created.
    EXPECT_EQ(m_view.messages,
        QStringList { QStringLiteral("Excepcion: El campo Cliente no tiene un control en este formulario") });
    EXPECT_EQ(viewer.controller().controls().size(), before);
    EXPECT_EQ(viewer.findChildren<QLabel*>().size(), labels);
    EXPECT_EQ(viewer.Grabar(), FormController::SaveResult::Saved);
    const QString saved
        = value(m_central, QStringLiteral("select Datos_layout as v from formulario where Id = 6"));
    // The save must not write the label that was never created.
    EXPECT_FALSE(saved.contains(QLatin1String("etiqueta"))) << saved.toStdString();
    EXPECT_FALSE(saved.contains(QLatin1String("Cliente de la nota")));
}

TEST_F(FormDesignerTest, AParameterFormIsDesignedIntoItsDataSetsFormColumn)
{
    // Data set 30 already has a stored parameter layout in its Formulario column, so the designer
    // opens that layout.
    execute(m_central,
        QStringLiteral("update conjunto_dato set Formulario = '%1' where Id = 30")
            .arg(componentList({ { "campo", "Campo1", "Region" } })));
    FormController form;
    form.setView(&m_view);
    form.setTabla(QStringLiteral("conjunto_dato"));
    form.setDisenando(true);
    form.setActualId(30);
    ASSERT_NE(form.control(QStringLiteral("Campo1")), nullptr);

    FieldChooser c(QList<QPair<qint64, QString>> {});
    c.setTabla(QStringLiteral("conjunto_dato"));
    c.setActualId(30);
    c.setNombreCampo(QStringLiteral("Region"));
    // The new Region field gets its label from the parameter's caption Zona. Grabar stores the
    // layout in conjunto_dato.Formulario.
    const QString region = form.CrearComponente(c);
    EXPECT_EQ(form.Grabar(), FormController::SaveResult::Saved);

    // This controller reopens the data set without the design flag, which shows that the save
    // reached the stored layout.
    FormController other;
    other.setView(&m_view);
    other.setTabla(QStringLiteral("conjunto_dato"));
    other.setActualId(30);
    ASSERT_NE(other.control(region), nullptr);
    EXPECT_EQ(other.control(region)->campo, QStringLiteral("Region"));
    int labels = 0;
    for (const FormControl& control : other.controls())
        if (control.kind == FormControlKind::Label && control.title == QLatin1String("Zona"))
            ++labels;
    EXPECT_EQ(labels, 1) << "the label took the parameter's caption";
    EXPECT_TRUE(m_view.messages.isEmpty()) << m_view.messages.join('\n').toStdString();
}

TEST_F(FormDesignerTest, KeypadSizesStepThroughEightToFourteen)
{
    // Sizes step by two between 8 and 14 and stop at either end. A size that is not on a step,
    // such as 9 or 11, stays as it is.
    const struct {
        int from;
        bool larger;
        int upTo;
    } cases[] = { { 8, true, 10 }, { 10, true, 12 }, { 12, true, 14 }, { 14, true, 14 }, { 9, true, 9 },
        { 14, false, 12 }, { 10, false, 8 }, { 8, false, 8 }, { 11, false, 11 } };
    // One controller serves every case because setFontSize resets the size before each step.
    FormController form;
    for (const auto& c : cases) {
        form.setFontSize(c.from);
        form.stepFontSize(c.larger);
        EXPECT_EQ(form.fontSize(), c.upTo) << c.from << (c.larger ? " +" : " -");
    }
}

TEST_F(FormDesignerTest, TheChooserWindowAddsTheChosenFieldToTheViewer)
{
    TFrmMostrarFormulario viewer;
    viewer.setShowMessage([this](const QString& t) { m_view.messages << t; });
    viewer.setTabla(QStringLiteral("formulario"));
    viewer.setDisenando(true);
    viewer.setActualId(5);
    viewer.setEstadoDiseno(true);
    // The window title follows the design state.
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("En modo de diseño"));
    viewer.show();

    int seen = 0;
    // The chooser callback checks the dialog's starting state: five component pages, the seven
    // fields of table cliente, no field selected, and the label box checked. It accepts only on
    // the first call, so the second call acts as Cancel.
    viewer.setRunChooser([&](TFrmMostrarFormulario01& chooser) {
        ++seen;
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Seleccionar Campo"));
        EXPECT_EQ(chooser.pages()->count(), 5);
        EXPECT_EQ(chooser.fieldList()->count(), 7);
        EXPECT_EQ(chooser.fieldList()->currentIndex(), -1);
        EXPECT_TRUE(chooser.insertLabel()->isChecked());
        chooser.fieldList()->setCurrentText(QStringLiteral("Alta"));
        chooser.label()->setText(QStringLiteral("Fecha de alta"));
        return seen == 1;
    });
    const auto before = viewer.controller().controls().size();
    viewer.CrearComponente();
    ASSERT_EQ(viewer.controller().controls().size(), before + 2);
    const FormControl& labelControl = viewer.controller().controls().at(before);
    // The label is created before its field, and each control has a widget that can be found by
    // its name.
    auto* label = qobject_cast<QLabel*>(viewer.component(labelControl.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Fecha de alta"));
    EXPECT_NE(viewer.component(viewer.controller().controls().at(before + 1).name), nullptr);
    viewer.CrearComponente();
    EXPECT_EQ(viewer.controller().controls().size(), before + 2) << "Cancel adds nothing";

    // "Aceptar" on a grid while no data set is selected says so and stays open.
    struct Messages : MessageService {
        QStringList seen;
        void showMessage(const QString& t) override { seen << t; }
        void showError(const QString& t) override { seen << t; }
    } messages;
    // Confirming a grid choice with no data set selected shows one message and leaves the dialog
    // open, so nothing is added.
    viewer.setRunChooser([&](TFrmMostrarFormulario01& chooser) {
        chooser.setMessages(&messages);
        chooser.pages()->setCurrentIndex(FieldChooser::DataSet);
        chooser.dataSetList()->setCurrentIndex(-1);
        chooser.confirm();
        EXPECT_NE(chooser.result(), int(QDialog::Accepted));
        return chooser.result() == QDialog::Accepted;
    });
    viewer.CrearComponente();
    EXPECT_EQ(messages.seen, QStringList { QStringLiteral("Seleccione un conjunto de datos") });
    EXPECT_EQ(viewer.controller().controls().size(), before + 2);

    // Ctrl with the keypad's plus, wherever the focus is.
    viewer.controller().setFontSize(10);
    // The key click needs an active window to be delivered.
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    // Ctrl with keypad plus steps the size from 10 to 12 even when the key is sent to a field, and
    // the layout widget's font follows.
    QTest::keyClick(
        viewer.component(QStringLiteral("Campo1")), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(viewer.controller().fontSize(), 12);
    EXPECT_EQ(viewer.dxLayoutControl1()->font().pointSize(), 12);
    EXPECT_TRUE(m_view.messages.isEmpty()) << m_view.messages.join('\n').toStdString();
}

} // namespace
} // namespace corvel::test
