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
        resetPControl();
        PControl.ParametrosConexionOD
            = value(sqliteParameters(s_dir->filePath(QStringLiteral("demo/central.db"))),
                QStringLiteral("select Parametros as v from origen_dato where Id = 1"));
        PControl.ModeloNegocioLocal = true;
        PControl.IdUsuario = 2;
    }
    void TearDown() override
    {
        ConnectionCache::session().clear();
        resetPControl();
    }

    std::unique_ptr<TFrmMostrarFormulario> open(qint64 id, qint64 record)
    {
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(record);
        auto form = std::make_unique<TFrmMostrarFormulario>();
        form->setShowMessage([this](const QString& t) { m_messages << t; });
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(id);
        form->resize(900, 700);
        form->show();
        return form;
    }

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
    auto form = open(2, 1);
    EXPECT_EQ(form->NombreFormulario(), QStringLiteral("Cliente"));
    auto* name = qobject_cast<TextFieldEditor*>(form->component(QStringLiteral("Campo1")));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("Cliente 001"));
    auto* region = qobject_cast<ComboFieldEditor*>(form->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->comboBox()->currentText(), QStringLiteral("Centro"));
    EXPECT_EQ(rowsOf(*form, "ConjuntoDatos1"), 25);
    // The script marks the name mandatory and its button writes the record.
    EXPECT_EQ(form->controlador().requiredFields(), QStringList { QStringLiteral("Nombre") });
    QTest::mouseClick(qobject_cast<QPushButton*>(form->component(QStringLiteral("Boton1"))), Qt::LeftButton);
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("CLIENTE 001"));
    region->setValue(QStringLiteral("Sur"));
    EXPECT_EQ(form->controlador().distribucion().node(QStringLiteral("ItemCampo3")).caption,
        QStringLiteral("Ciudad (Sur)"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, ProductAndSaleForms)
{
    auto product = open(3, 2);
    EXPECT_EQ(qobject_cast<TextFieldEditor*>(product->component(QStringLiteral("Campo1")))
                  ->lineEdit()
                  ->text()
                  .isEmpty(),
        false);
    EXPECT_GT(rowsOf(*product, "ConjuntoDatos1"), 0);

    auto venta = open(4, 10);
    auto* customer = qobject_cast<ButtonFieldEditor*>(venta->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(customer);
    EXPECT_TRUE(customer->text().startsWith(QStringLiteral("Cliente ")));
    auto* productRef = qobject_cast<ButtonFieldEditor*>(venta->component(QStringLiteral("Campo3")));
    ASSERT_TRUE(productRef);
    EXPECT_FALSE(productRef->text().isEmpty());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, NewSaleOpenedFromACustomerTakesTheCustomer)
{
    auto customer = open(2, 7);
    customer->controlador().ActualizarConjuntoDeDatosGlobal();
    auto venta = open(4, 0);
    EXPECT_EQ(venta->controlador().RecordType(), 1);
    EXPECT_EQ(
        venta->controlador().ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), 7);
    EXPECT_EQ(venta->controlador().ConjuntoDeDatos()->fieldByName(QStringLiteral("Cantidad")).asInteger(), 1);
    auto* date = qobject_cast<DateTimeFieldEditor*>(venta->component(QStringLiteral("Campo1")));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->value().toDate(), QDate::currentDate());
}

TEST_F(DemoFormsTest, TheSalesPickersFindTheCustomerAndTheProduct)
{
    struct Selectores : FormPickers {
        QStringList calls;
        qint64 chooseForm(const QString&, qint64) override { return 0; }
        std::optional<qint64> selectRecord(int source, const QString& statement) override
        {
            // The record picker as the user drives it: a part of a name, lower case.
            RecordPicker picker;
            picker.setIdOrigenDatos(source);
            picker.Sentencia = statement;
            picker.find(QStringLiteral(" producto 4").toUpper());
            calls << QStringLiteral("registro %1").arg(picker.query().RecordCount());
            return picker.IdSeleccionado(0);
        }
        std::optional<qint64> selectFromDataSet(qint64 dataSet) override
        {
            calls << QStringLiteral("conjunto %1").arg(dataSet);
            return 3;
        }
        bool confirmar(const QString&) override { return false; }
    } selectores;
    auto venta = open(4, 10);
    venta->controlador().setSelectores(&selectores);
    venta->controlador().SeleccionarReferencia(QStringLiteral("Id_cliente"));
    venta->controlador().SeleccionarReferencia(QStringLiteral("Id_producto"));
    ASSERT_EQ(selectores.calls.size(), 2);
    EXPECT_EQ(selectores.calls[0], QStringLiteral("conjunto 12"));
    EXPECT_TRUE(selectores.calls[1].startsWith(QStringLiteral("registro ")))
        << selectores.calls[1].toStdString();
    EXPECT_EQ(selectores.calls[1], QStringLiteral("registro 10"));
    const MemTable& record = *venta->controlador().ConjuntoDeDatos();
    EXPECT_EQ(const_cast<MemTable&>(record).fieldByName(QStringLiteral("Id_cliente")).asInteger(), 3);
    auto* product = qobject_cast<ButtonFieldEditor*>(venta->component(QStringLiteral("Campo3")));
    EXPECT_TRUE(product->text().startsWith(QStringLiteral("Producto 40"))) << product->text().toStdString();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, TheGuidedSaleWantsItsProductOnceItHasACustomer)
{
    struct CustomerPicker : FormPickers {
        qint64 chooseForm(const QString&, qint64) override { return 0; }
        std::optional<qint64> selectRecord(int, const QString&) override { return std::nullopt; }
        std::optional<qint64> selectFromDataSet(qint64 dataSet) override
        {
            return dataSet == 12 ? std::optional<qint64>(7) : std::nullopt;
        }
        bool confirmar(const QString&) override { return false; }
    } customer;
    const auto sales = [] {
        return value(sqliteParameters(s_dir->filePath(QStringLiteral("demo/ventas.db"))),
            QStringLiteral("select count(*) as v from venta"));
    };
    const QString antes = sales();
    auto venta = open(40, 0);
    venta->controlador().setSelectores(&customer);
    auto* note = qobject_cast<QLabel*>(venta->component(QStringLiteral("Etiqueta1")));
    ASSERT_TRUE(note);
    const QImage pintada = note->grab().toImage();
    EXPECT_EQ(pintada.pixelColor(pintada.width() - 2, pintada.height() / 2), QColor(255, 255, 192));

    // without a customer the sale may go without its product
    EXPECT_TRUE(venta->controlador().requiredFields().isEmpty());
    auto* chooseCustomer = qobject_cast<ButtonFieldEditor*>(venta->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(chooseCustomer);
    QTest::mouseClick(chooseCustomer->button(1), Qt::LeftButton);
    EXPECT_TRUE(chooseCustomer->text().startsWith(QStringLiteral("Cliente 007")))
        << chooseCustomer->text().toStdString();
    EXPECT_EQ(venta->controlador().distribucion().node(QStringLiteral("ItemCampo3")).caption,
        QStringLiteral("Producto (obligatorio)"));
    EXPECT_EQ(venta->Grabar(), FormController::SaveResult::MissingFields);
    EXPECT_EQ(m_messages,
        QStringList { QStringLiteral("Falta ingresar valor a los campos obligatorios: Id_producto") });
    EXPECT_EQ(sales(), antes);
}

TEST_F(DemoFormsTest, ASaleDeletedFromTheCustomersGridLeavesIt)
{
    struct Confirmar : FormPickers {
        qint64 chooseForm(const QString&, qint64) override { return 0; }
        std::optional<qint64> selectRecord(int, const QString&) override { return std::nullopt; }
        std::optional<qint64> selectFromDataSet(qint64) override { return std::nullopt; }
        bool confirmar(const QString&) override { return true; }
    } si;
    auto customer = open(2, 9);
    customer->controlador().setSelectores(&si);
    const int antes = rowsOf(*customer, "ConjuntoDatos1");
    ASSERT_GT(antes, 0);
    customer->controlador().BotonNavegadorGrilla(
        QStringLiteral("ConjuntoDatos1"), FormController::NavigatorButton::Eliminar, 0);
    EXPECT_EQ(rowsOf(*customer, "ConjuntoDatos1"), antes - 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoFormsTest, TheParameterFormOfItsDataSetHoldsItsDefaults)
{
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
    visor.setActualId(32);
    auto* parameters = qobject_cast<TFrmMostrarFormulario*>(visor.parameterForm());
    ASSERT_TRUE(parameters);
    EXPECT_TRUE(parameters->isVisible());
    EXPECT_LT(parameters->geometry().top(), visor.cxGrid1()->geometry().top());
    // The splitter between them gives the form more height when the user drags it down.
    auto* divisor = qobject_cast<QSplitter*>(parameters->parentWidget());
    ASSERT_TRUE(divisor);
    ASSERT_EQ(divisor->indexOf(visor.cxGrid1()), 1);
    const int height = parameters->height();
    QSplitterHandle* asa = divisor->handle(1);
    const QPoint centro = asa->rect().center();
    for (const auto& [type, where, buttons] :
        { std::tuple { QEvent::MouseButtonPress, centro, Qt::LeftButton },
            { QEvent::MouseMove, centro + QPoint(0, 60), Qt::LeftButton },
            { QEvent::MouseButtonRelease, centro + QPoint(0, 60), Qt::NoButton } }) {
        QMouseEvent event(type, QPointF(where), asa->mapToGlobal(QPointF(where)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(asa, &event);
    }
    EXPECT_EQ(parameters->height(), height + 60);
    const int norte = visor.cxGrid1()->engine().dataRowCount();
    EXPECT_GT(norte, 0);

    auto* region = qobject_cast<ComboFieldEditor*>(parameters->component(QStringLiteral("Campo3")));
    ASSERT_TRUE(region);
    EXPECT_EQ(region->comboBox()->currentText(), QStringLiteral("Norte"));
    region->setValue(QStringLiteral("Sur"));
    auto* desde = qobject_cast<DateTimeFieldEditor*>(parameters->component(QStringLiteral("Campo1")));
    ASSERT_TRUE(desde);
    desde->setValue(QDate(2025, 7, 1));
    desde->dateTimeEdit()->setFocus();
    QTest::keyClick(desde->dateTimeEdit(), Qt::Key_Return);
    const int sur = visor.cxGrid1()->engine().dataRowCount();
    EXPECT_GT(sur, 0);
    EXPECT_LT(sur, norte); // half a year of another region
    TOParser v(PControl.Variables);
    EXPECT_EQ(v.Value(QStringLiteral("Region")), QStringLiteral("Sur"));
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
    visor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&visor));
    visor.setActualId(32);
    auto* parameters = qobject_cast<TFrmMostrarFormulario*>(visor.parameterForm());
    ASSERT_TRUE(parameters);
    auto* desde = qobject_cast<DateTimeFieldEditor*>(parameters->component(QStringLiteral("Campo1")));
    auto* hasta = qobject_cast<DateTimeFieldEditor*>(parameters->component(QStringLiteral("Campo2")));
    ASSERT_TRUE(desde && hasta);
    EXPECT_EQ(desde->value(), QVariant(QDate(2025, 1, 1)));
    const QString format = desde->dateTimeEdit()->displayFormat();
    // Ctrl+A in "Desde", then Tab into "Hasta", which selects its first part.
    desde->dateTimeEdit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QDate(2025, 6, 15).toString(format));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), hasta->dateTimeEdit());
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
    auto customer = open(2, 0);
    EXPECT_EQ(customer->controlador().Grabar(), Result::MissingFields);
    EXPECT_EQ(m_messages.join(QLatin1Char('|')),
        QStringLiteral("Falta ingresar valor a los campos obligatorios: Nombre"));

    m_messages.clear();
    auto venta = open(4, 0);
    auto record = venta->controlador().ConjuntoDeDatos();
    EXPECT_EQ(record->fieldByName(QStringLiteral("Cantidad")).asInteger(), 1);
    record->fieldByName(QStringLiteral("Cantidad")).setAsInteger(0);
    EXPECT_EQ(venta->controlador().Grabar(), Result::Cancelado);
    EXPECT_EQ(
        m_messages.join(QLatin1Char('|')), QStringLiteral("La cantidad de la venta debe ser mayor que cero"));
    EXPECT_EQ(venta->controlador().IdRegistro(), 0);
}

} // namespace
} // namespace corvel::test
