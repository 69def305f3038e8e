/*
 * Exercises the form and data-set viewers against a demo workspace that is built once per suite in
 * a temporary directory. Before each test the global PControl is reset, and its connection
 * parameters are read from the workspace's central database. open() then loads a form by id and
 * record, passing the record through PControl.Variables. Messages the form would show to the user
 * are collected in m_messages, so most tests end by asserting that none appeared. Widgets are
 * driven with QTest, and small FormPickers stubs answer in place of the user's choices.
 */
#include "FormFixture.h"

#include "documents/common/UserLayoutStore.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/form/EmbeddedParameterFormFactory.h"
#include "documents/form/FormPickers.h"
#include "documents/form/RecordPicker.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"
#include "platform/model/LayoutEngine.h"
#include "platform/widgets/ButtonFieldEditor.h"
#include "platform/widgets/ComboFieldEditor.h"
#include "platform/widgets/DateTimeFieldEditor.h"
#include "platform/widgets/GroupingGrid.h"
#include "platform/widgets/TextFieldEditor.h"
#include "runtime/TOParser.h"
#include "support/DemoWorkspace.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <tuple>

namespace corvel::test {
namespace {

// The demo workspace as scripts/create-demo.sh makes it.
class DemoFormsTest : public ::testing::Test {
protected:
    // Builds the workspace once for every test in the suite. The directory is heap-allocated
    // because it must outlive each test, and TearDownTestSuite frees it.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(createDemoWorkspace(s_dir->filePath(QStringLiteral("demo"))));
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        // Resetting first keeps variables and settings left by an earlier test from reaching this
        // one.
        resetPControl();
        // The connection parameters are the Parametros column of row 1 in origen_dato, read from
        // central.db through the query's single column aliased v.
        PControl.ParametrosConexionOD
            = value(sqliteParameters(s_dir->filePath(QStringLiteral("demo/central.db"))),
                QStringLiteral("select Parametros as v from origen_dato where Id = 1"));
        PControl.ModeloNegocioLocal = true;
        PControl.IdUsuario = 2;
    }
    void TearDown() override
    {
        // The session's cached connections are dropped before PControl is reset, so the next test
        // connects afresh.
        ConnectionCache::session().clear();
        resetPControl();
    }

    // The record id goes into PControl.Variables as IdRegistro=record before the form is created
    // and given its id. Record 0 opens a new, unsaved record, as the later tests show with
    // RecordType 1 and IdRegistro 0.
    std::unique_ptr<TFrmMostrarFormulario> open(qint64 id, qint64 record)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(record);
        auto form = std::make_unique<TFrmMostrarFormulario>();
        // The callback captures this, so each form must be destroyed before the fixture is.
        form->setShowMessage([this](const QString& t) { m_messages << t; });
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(id);
        form->resize(900, 700);
        form->show();
        return form;
    }

    // Returns -1 when the component is missing, has no QTableView child, or the view has no model.
    // A missing grid therefore fails the count checks rather than crashing the test.
    static int rowsOf(TFrmMostrarFormulario& form, const char* grid)
    {
        QWidget* w = form.component(QString::fromLatin1(grid));
        auto* view = w ? w->findChild<QTableView*>() : nullptr;
        return view && view->model() ? view->model()->rowCount() : -1;
    }

    static QTemporaryDir* s_dir;
    QStringList m_messages;
};

QTemporaryDir* DemoFormsTest::s_dir = nullptr;

TEST_F(DemoFormsTest, CustomerFormShowsTheCustomerAndHisSales)
{
    // Form 2 is the customer form, opened here on record 1.
    auto form = open(2, 1);
    EXPECT_EQ(form->NombreFormulario(), QStringLiteral("Cliente"));
    auto* name = qobject_cast<TextFieldEditor*>(form->component(QStringLiteral("Campo1")));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("Cliente 001"));
    auto* region = qobject_cast<ComboFieldEditor*>(form->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->comboBox()->currentText(), QStringLiteral("Centro"));
    // The grid lists this customer's sales, and the demo data gives customer 1 exactly 25 of them.
    EXPECT_EQ(rowsOf(*form, "ConjuntoDatos1"), 25);
    // The script marks the name mandatory and its button writes the record.
    EXPECT_EQ(form->controller().requiredFields(), QStringList { QStringLiteral("Nombre") });
    // The script behind Boton1 upper-cases the name in the editor, turning "Cliente 001" into
    // "CLIENTE 001".
    QTest::mouseClick(qobject_cast<QPushButton*>(form->component(QStringLiteral("Boton1"))), Qt::LeftButton);
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("CLIENTE 001"));
    // Changing the region makes the script rename the city item's caption, so "Sur" gives "Ciudad
    // (Sur)".
    region->setValue(QStringLiteral("Sur"));
    EXPECT_EQ(form->controller().layout().node(QStringLiteral("ItemCampo3")).caption,
        QStringLiteral("Ciudad (Sur)"));
    // The joined messages are printed only when the check fails, to show what the form reported.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, ProductAndSaleForms)
{
    // Form 3 is the product form; it must load a name and at least one grid row for record 2.
    auto product = open(3, 2);
    EXPECT_EQ(qobject_cast<TextFieldEditor*>(product->component(QStringLiteral("Campo1")))
                  ->lineEdit()
                  ->text()
                  .isEmpty(),
        false);
    EXPECT_GT(rowsOf(*product, "ConjuntoDatos1"), 0);

    // Form 4 is the sale form. Its reference fields are button editors that show the text of the
    // referenced customer or product.
    auto sale = open(4, 10);
    auto* customer = qobject_cast<ButtonFieldEditor*>(sale->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(customer);
    EXPECT_TRUE(customer->text().startsWith(QStringLiteral("Cliente ")));
    auto* productRef = qobject_cast<ButtonFieldEditor*>(sale->component(QStringLiteral("Campo3")));
    ASSERT_TRUE(productRef);
    EXPECT_FALSE(productRef->text().isEmpty());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, NewSaleOpenedFromACustomerTakesTheCustomer)
{
    auto customer = open(2, 7);
    // Publishing the customer's data set globally lets the new sale opened next take Id_cliente 7
    // from it.
    customer->controller().ActualizarConjuntoDeDatosGlobal();
    auto sale = open(4, 0);
    // A new sale also gets Cantidad 1 and today's date as defaults.
    EXPECT_EQ(sale->controller().RecordType(), 1);
    EXPECT_EQ(sale->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), 7);
    EXPECT_EQ(sale->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Cantidad")).asInteger(), 1);
    auto* date = qobject_cast<DateTimeFieldEditor*>(sale->component(QStringLiteral("Campo1")));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->value().toDate(), QDate::currentDate());
}

TEST_F(DemoFormsTest, TheSalesPickersFindTheCustomerAndTheProduct)
{
    // Records one line per call, so the test can tell which picker each reference field used and
    // what it found.
    struct Pickers : FormPickers {
        QStringList calls;
        qint64 chooseForm(const QString&, qint64) override { return 0; }
        // Runs a real RecordPicker over the given source and statement, typing the search text the
        // way a user would.
        std::optional<qint64> selectRecord(int source, const QString& statement) override
        {
            // The record picker as the user drives it: a part of a name, lower case.
            RecordPicker picker;
            picker.setIdOrigenDatos(source);
            picker.Sentencia = statement;
            picker.find(QStringLiteral(" producto 4").toUpper());
            // The number of rows the search finds is recorded, and the first found row's id is
            // returned as the choice.
            calls << QStringLiteral("registro %1").arg(picker.query().RecordCount());
            return picker.IdSeleccionado(0);
        }
        std::optional<qint64> selectFromDataSet(qint64 dataSet) override
        {
            calls << QStringLiteral("conjunto %1").arg(dataSet);
            // Any data-set choice answers with record 3.
            return 3;
        }
        bool confirm(const QString&) override { return false; }
    } pickers;
    auto sale = open(4, 10);
    sale->controller().setPickers(&pickers);
    // Id_cliente is chosen from data set 12, and Id_producto through the record picker, which
    // finds 10 rows.
    sale->controller().SeleccionarReferencia(QStringLiteral("Id_cliente"));
    sale->controller().SeleccionarReferencia(QStringLiteral("Id_producto"));
    ASSERT_EQ(pickers.calls.size(), 2);
    EXPECT_EQ(pickers.calls[0], QStringLiteral("conjunto 12"));
    EXPECT_TRUE(pickers.calls[1].startsWith(QStringLiteral("registro "))) << pickers.calls[1].toStdString();
    EXPECT_EQ(pickers.calls[1], QStringLiteral("registro 10"));
    const MemTable& record = *sale->controller().ConjuntoDeDatos();
    // The const_cast is needed because fieldByName is only callable on a non-const table.
    EXPECT_EQ(const_cast<MemTable&>(record).fieldByName(QStringLiteral("Id_cliente")).asInteger(), 3);
    auto* product = qobject_cast<ButtonFieldEditor*>(sale->component(QStringLiteral("Campo3")));
    EXPECT_TRUE(product->text().startsWith(QStringLiteral("Producto 40"))) << product->text().toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, TheGuidedSaleWantsItsProductOnceItHasACustomer)
{
    // Answers 7 only when asked for data set 12, the customer data set; every other picker
    // declines.
    struct CustomerPicker : FormPickers {
        qint64 chooseForm(const QString&, qint64) override { return 0; }
        std::optional<qint64> selectRecord(int, const QString&) override { return std::nullopt; }
        std::optional<qint64> selectFromDataSet(qint64 dataSet) override
        {
            return dataSet == 12 ? std::optional<qint64>(7) : std::nullopt;
        }
        bool confirm(const QString&) override { return false; }
    } customer;
    // Counts the rows in venta in ventas.db, so the test can show that a refused save wrote
    // nothing.
    const auto sales = [] {
        return value(sqliteParameters(s_dir->filePath(QStringLiteral("demo/ventas.db"))),
            QStringLiteral("select count(*) as v from venta"));
    };
    const QString before = sales();
    // Form 40 is the guided sale, opened on a new record.
    auto sale = open(40, 0);
    sale->controller().setPickers(&customer);
    auto* note = qobject_cast<QLabel*>(sale->component(QStringLiteral("Etiqueta1")));
    ASSERT_TRUE(note);
    // Samples a pixel two columns from the label's right edge at mid-height, to check that its
    // background colour is painted across its full width.
    const QImage painted = note->grab().toImage();
    EXPECT_EQ(painted.pixelColor(painted.width() - 2, painted.height() / 2), QColor(255, 255, 192));

    // without a customer the sale may go without its product
    EXPECT_TRUE(sale->controller().requiredFields().isEmpty());
    auto* chooseCustomer = qobject_cast<ButtonFieldEditor*>(sale->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(chooseCustomer);
    // Button 1 of the editor opens the data-set picker, and the stub answers it with customer 7.
    QTest::mouseClick(chooseCustomer->button(1), Qt::LeftButton);
    EXPECT_TRUE(chooseCustomer->text().startsWith(QStringLiteral("Cliente 007")))
        << chooseCustomer->text().toStdString();
    // Once a customer is set, the script makes the product mandatory and shows that in the
    // caption.
    EXPECT_EQ(sale->controller().layout().node(QStringLiteral("ItemCampo3")).caption,
        QStringLiteral("Producto (obligatorio)"));
    // The save is refused with MissingFields, names Id_producto in its message, and leaves the
    // sales count unchanged.
    EXPECT_EQ(sale->Grabar(), FormController::SaveResult::MissingFields);
    EXPECT_EQ(m_messages,
        QStringList { QStringLiteral("Falta ingresar valor a los campos obligatorios: Id_producto") });
    EXPECT_EQ(sales(), before);
}

TEST_F(DemoFormsTest, ASaleDeletedFromTheCustomersGridLeavesIt)
{
    // Confirms every question, so the delete goes ahead without a dialog.
    struct Confirming : FormPickers {
        qint64 chooseForm(const QString&, qint64) override { return 0; }
        std::optional<qint64> selectRecord(int, const QString&) override { return std::nullopt; }
        std::optional<qint64> selectFromDataSet(qint64) override { return std::nullopt; }
        bool confirm(const QString&) override { return true; }
    } si;
    auto customer = open(2, 9);
    customer->controller().setPickers(&si);
    const int before = rowsOf(*customer, "ConjuntoDatos1");
    ASSERT_GT(before, 0);
    // Deleting through the grid navigator must remove exactly one row from the customer's grid.
    customer->controller().BotonNavegadorGrilla(
        QStringLiteral("ConjuntoDatos1"), FormController::NavigatorButton::Eliminar, 0);
    EXPECT_EQ(rowsOf(*customer, "ConjuntoDatos1"), before - 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, TheParameterFormOfItsDataSetHoldsItsDefaults)
{
    // The form is never shown. ActualizarVariables alone writes data set 32's parameter defaults
    // into PControl.Variables, where TOParser reads them back.
    TFrmMostrarFormulario form;
    form.setShowMessage([this](const QString& t) { m_messages << t; });
    form.setTabla(QStringLiteral("conjunto_dato"));
    form.setActualId(32);
    form.ActualizarVariables();
    TOParser v(PControl.Variables);
    EXPECT_EQ(v.Value(QStringLiteral("Desde")), QStringLiteral("20250101"));
    EXPECT_EQ(v.Value(QStringLiteral("Region")), QStringLiteral("Norte"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

// Never returns a saved layout and discards every save, so the viewers start from their default
// layout and tests write no user layout.
struct StoreInMemory : UserLayoutStore {
    std::optional<QString> read(const Clave&) override { return std::nullopt; }
    void save(const Clave&, const QString&) override { }
};

TEST_F(DemoFormsTest, DataSetShowsItsParameterFormAboveTheGridAndRunsAgainOnEnter)
{
    TFrmMostrarConjuntoDato visor(nullptr, nullptr, std::make_unique<StoreInMemory>());
    EmbeddedParameterFormFactory forms(nullptr);
    visor.setParameterForms(&forms);
    visor.resize(1000, 700);
    visor.show();
    // The factory and geometry are set before the id, so the parameter form is embedded as soon as
    // data set 32 loads.
    visor.setActualId(32);
    auto* parameters = qobject_cast<TFrmMostrarFormulario*>(visor.parameterForm());
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(parameters->isVisible());
    EXPECT_LT(parameters->geometry().top(), visor.cxGrid1()->geometry().top());
    // The splitter between them gives the form more height when the user drags it down.
    auto* divisor = qobject_cast<QSplitter*>(parameters->parentWidget());
    ASSERT_TRUE(divisor);
    // With the parameter form at index 0 and the grid at index 1, handle 1 is the divider between
    // them.
    ASSERT_EQ(divisor->indexOf(visor.cxGrid1()), 1);
    const int height = parameters->height();
    QSplitterHandle* handle = divisor->handle(1);
    const QPoint centre = handle->rect().center();
    // A synthetic drag on the handle: press at its centre, move 60 pixels down with the left
    // button held, then release.
    for (const auto& [type, where, buttons] :
        { std::tuple { QEvent::MouseButtonPress, centre, Qt::LeftButton },
            { QEvent::MouseMove, centre + QPoint(0, 60), Qt::LeftButton },
            { QEvent::MouseButtonRelease, centre + QPoint(0, 60), Qt::NoButton } }) {
        // Move events carry no changed button, while press and release carry the left button. The
        // buttons argument gives the buttons held after each event.
        QMouseEvent event(type, QPointF(where), handle->mapToGlobal(QPointF(where)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    }
    // The form must grow by exactly the 60 pixels of the drag.
    EXPECT_EQ(parameters->height(), height + 60);
    // Row count under the default region, Norte, kept for comparison after the query is rerun.
    const int north = visor.cxGrid1()->engine().dataRowCount();
    EXPECT_GT(north, 0);

    auto* region = qobject_cast<ComboFieldEditor*>(parameters->component(QStringLiteral("Campo3")));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->comboBox()->currentText(), QStringLiteral("Norte"));
    region->setValue(QStringLiteral("Sur"));
    auto* from = qobject_cast<DateTimeFieldEditor*>(parameters->component(QStringLiteral("Campo1")));
    ASSERT_TRUE(from);
    from->setValue(QDate(2025, 7, 1));
    from->dateTimeEdit()->setFocus();
    // Return in the date editor reruns the query with the edited region and start date.
    QTest::keyClick(from->dateTimeEdit(), Qt::Key_Return);
    const int south = visor.cxGrid1()->engine().dataRowCount();
    EXPECT_GT(south, 0);
    EXPECT_LT(south, north); // half a year of another region
    TOParser v(PControl.Variables);
    EXPECT_EQ(v.Value(QStringLiteral("Region")), QStringLiteral("Sur"));
    // Dates are written to the variables as yyyyMMdd, so 1 July 2025 becomes 20250701.
    EXPECT_EQ(v.Value(QStringLiteral("Desde")), QStringLiteral("20250701"));
}

// Dates typed over the parameter form's selected ones, with the keyboard alone, are the range
// the query runs on.
TEST_F(DemoFormsTest, DatesTypedIntoTheParameterFormAreTheQuerysRange)
{
    TFrmMostrarConjuntoDato visor(nullptr, nullptr, std::make_unique<StoreInMemory>());
    EmbeddedParameterFormFactory forms(nullptr);
    visor.setParameterForms(&forms);
    visor.resize(1000, 700);
    visor.show();
    // The window must be active for the key clicks to reach the focused editor.
    visor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&visor));
    visor.setActualId(32);
    auto* parameters = qobject_cast<TFrmMostrarFormulario*>(visor.parameterForm());
    ASSERT_TRUE(parameters);
    auto* from = qobject_cast<DateTimeFieldEditor*>(parameters->component(QStringLiteral("Campo1")));
    auto* until = qobject_cast<DateTimeFieldEditor*>(parameters->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(from && until);
    EXPECT_EQ(from->value(), QVariant(QDate(2025, 1, 1)));
    // Typing in the editor's own display format keeps the typed text parseable whatever the
    // locale's default date format is.
    const QString format = from->dateTimeEdit()->displayFormat();
    // Ctrl+A in "Desde", then Tab into "Hasta", which selects its first part.
    from->dateTimeEdit()->setFocus(Qt::MouseFocusReason);
    // Keys are sent to whatever widget holds focus, so they follow focus the way real keyboard
    // input would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QDate(2025, 6, 15).toString(format));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab must move focus straight into the "Hasta" editor, or the second date would land
    // elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), until->dateTimeEdit());
    QTest::keyClicks(QApplication::focusWidget(), QDate(2025, 9, 30).toString(format));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TOParser v(PControl.Variables);
    EXPECT_EQ(v.Value(QStringLiteral("Desde")), QStringLiteral("20250615"));
    EXPECT_EQ(v.Value(QStringLiteral("Hasta")), QStringLiteral("20250930"));
    const GridEngine& rows = visor.cxGrid1()->engine();
    ASSERT_GT(rows.dataRowCount(), 0);
    ASSERT_TRUE(rows.table());
    const int date = rows.table()->fieldIndex(QStringLiteral("Fecha"));
    ASSERT_GE(date, 0);
    // Every row the grid shows must fall inside the typed range, both ends included.
    for (const int row : rows.orderedRows()) {
        const QDate day = rows.table()->value(row, date).toDate();
        EXPECT_GE(day, QDate(2025, 6, 15));
        EXPECT_LE(day, QDate(2025, 9, 30));
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, ScriptsGiveDefaultsRequireTheNameAndRefuseASaleWithoutQuantity)
{
    using Result = FormController::SaveResult;
    // A new customer with no name is refused with MissingFields, and the message names Nombre.
    auto customer = open(2, 0);
    EXPECT_EQ(customer->controller().Grabar(), Result::MissingFields);
    EXPECT_EQ(m_messages.join(QLatin1Char('|')),
        QStringLiteral("Falta ingresar valor a los campos obligatorios: Nombre"));

    // Clearing the messages makes the next check see only what the sale reports.
    m_messages.clear();
    auto sale = open(4, 0);
    auto record = sale->controller().ConjuntoDeDatos();
    EXPECT_EQ(record->fieldByName(QStringLiteral("Cantidad")).asInteger(), 1);
    // A quantity of 0 makes the sale's script cancel the save. The record keeps IdRegistro 0
    // because nothing was written.
    record->fieldByName(QStringLiteral("Cantidad")).setAsInteger(0);
    EXPECT_EQ(sale->controller().Grabar(), Result::Cancelled);
    EXPECT_EQ(
        m_messages.join(QLatin1Char('|')), QStringLiteral("La cantidad de la venta debe ser mayor que cero"));
    EXPECT_EQ(sale->controller().IdRegistro(), 0);
}

} // namespace
} // namespace corvel::test
