// The demo's forms in the program's tabs, signed in through the session start: what the tab
// left behind shows once a form closes, the caption a form's script gives its tab, and which
// outcomes of "Grabar y Cerrar" close the tab.

#include "DemoWindowFixture.h"

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridModel.h"
#include "platform/widgets/GroupingGrid.h"
#include "platform/widgets/NumberFieldEditor.h"
#include "platform/widgets/TextFieldEditor.h"
#include "support/FixtureDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace corvel;
using namespace corvel::test;

namespace {

struct FormTabs : DemoWindowFixture {
    QStringList boxes; // every message box that showed, read and closed
    QTimer answerer;

    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        answerer.start(5);
    }

    QString sales() const
    {
        return unidacParameters(QStringLiteral("SQLITE"),
            QStringLiteral("Provider Name=SQLite;Direct=True;Database=") + dir.filePath("demo/ventas.db"));
    }
    QString saleQuantity(qint64 id) const
    {
        return value(sales(), QStringLiteral("select Cantidad as v from venta where Id = %1").arg(id));
    }

    TFrmMostrarFormulario* activeForm()
    {
        return dynamic_cast<TFrmMostrarFormulario*>(controller().DocumentoActivo());
    }
    QString activeCaption() { return tabs()->tabText(tabs()->currentIndex()); }

    // Types over what the editor holds, as the user does.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static QLineEdit* quantityOf(TFrmMostrarFormulario& form, const char* component)
    {
        auto* editor = qobject_cast<NumberFieldEditor*>(form.component(QLatin1String(component)));
        return editor ? editor->lineEdit() : nullptr;
    }
    // A click on a button of the form's panel; the closed tab's page goes at the next pass.
    static void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The value of the grid's column for the row with that Id, as the grid shows it.
    static QString gridValue(const QAbstractItemModel* m, qint64 id, const QString& column)
    {
        if (!m)
            return QStringLiteral("(no grid)");
        int idColumn = -1;
        int wanted = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString header = m->headerData(c, Qt::Horizontal).toString();
            if (header == QLatin1String("Id"))
                idColumn = c;
            if (header == column)
                wanted = c;
        }
        for (int r = 0; r < m->rowCount() && idColumn >= 0 && wanted >= 0; ++r) {
            if (m->index(r, idColumn).data().toLongLong() == id)
                return m->index(r, wanted).data().toString();
        }
        return QStringLiteral("(no row %1)").arg(id);
    }
};

// "Ventas Guiadas", "Modificar" or "Agregar", a new Cantidad, then the form closes: the data
// set's tab, shown again, lists the row as saved without "Actualizar".
TEST_F(FormTabs, TheDataSetShownAgainListsWhatItsFormSaved)
{
    struct Case {
        const char* name;
        const char* command; // of the ribbon, on the data set
        bool closeAfterSave; // "Grabar", then "Cerrar"; else "Grabar y Cerrar"
        const char* quantity;
    };
    for (const Case& c : { Case { "Modificar, Grabar y Cerrar", "blAbrir", false, "7" },
             Case { "Modificar, Grabar, Cerrar", "blAbrir", true, "8" },
             Case { "Agregar, Grabar y Cerrar", "blNuevo", false, "9" } }) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        navigatorOf(2);
        controller().MostrarConjuntoDeDatos(40);
        auto* visor = dynamic_cast<TFrmMostrarConjuntoDato*>(controller().DocumentoActivo());
        ASSERT_NE(visor, nullptr);
        const MemTable* rows = visor->controller().Query().DataSet();
        ASSERT_GT(rows->rowCount(), 0);
        const qint64 first = rows->int64At(0, rows->fieldIndex(QStringLiteral("Id"))); // the newest
        ASSERT_TRUE(visor->cxGrid1()->setCurrentTableRow(0));
        ASSERT_TRUE(controller().documentCommand(QLatin1String(c.command)));
        TFrmMostrarFormulario* form = activeForm();
        ASSERT_NE(form, nullptr);
        QLineEdit* quantity = quantityOf(*form, "Campo4");
        ASSERT_NE(quantity, nullptr);
        typeInto(quantity, QLatin1String(c.quantity));
        if (c.closeAfterSave) {
            click(form->saveButton());
            click(form->closeButton());
        } else {
            click(form->saveAndCloseButton());
        }
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

        ASSERT_EQ(controller().DocumentoActivo(), visor);
        EXPECT_EQ(activeCaption(), QStringLiteral("Ventas Guiadas"));
        rows = visor->controller().Query().DataSet();
        const qint64 saved = rows->int64At(0, rows->fieldIndex(QStringLiteral("Id")));
        if (QLatin1String(c.command) == QLatin1String("blNuevo"))
            EXPECT_GT(saved, first) << "the new sale heads the list";
        else
            EXPECT_EQ(saved, first);
        EXPECT_EQ(saleQuantity(saved), QLatin1String(c.quantity));
        EXPECT_EQ(gridValue(visor->cxGrid1()->model(), saved, QStringLiteral("Cantidad")),
            QLatin1String(c.quantity));
        window->close();
    }
}

// A customer's form, "Modificar" on a sale of its grid, a new Cantidad, "Grabar y Cerrar": the
// customer's form, shown again, lists the sale as saved.
TEST_F(FormTabs, TheFormShownAgainListsWhatTheFormOpenedFromItsGridSaved)
{
    navigatorOf(2);
    PControl.Variables = QStringLiteral("IdRegistro=9");
    controller().MostrarFormulario(QStringLiteral("formulario"), 2, false);
    TFrmMostrarFormulario* customer = activeForm();
    ASSERT_NE(customer, nullptr);
    QWidget* grid = customer->component(QStringLiteral("ConjuntoDatos1"));
    auto* view = grid ? grid->findChild<QTableView*>() : nullptr;
    ASSERT_TRUE(view && view->model() && view->model()->rowCount() > 0);
    const int rowsBefore = view->model()->rowCount();
    qint64 sale = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Id"))
            sale = view->model()->index(0, c).data().toLongLong();
    }
    ASSERT_NE(sale, 0);

    customer->controller().BotonNavegadorGrilla(
        QStringLiteral("ConjuntoDatos1"), FormController::NavigatorButton::Modificar, 0);
    TFrmMostrarFormulario* saleForm = activeForm();
    ASSERT_TRUE(saleForm && saleForm != customer);
    EXPECT_EQ(saleForm->controller().IdRegistro(), sale);
    typeInto(quantityOf(*saleForm, "Campo4"), QStringLiteral("11"));
    click(saleForm->saveAndCloseButton());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

    ASSERT_EQ(activeForm(), customer);
    EXPECT_EQ(saleQuantity(sale), QStringLiteral("11"));
    EXPECT_EQ(gridValue(view->model(), sale, QStringLiteral("Cantidad")), QStringLiteral("11"));
    EXPECT_EQ(view->model()->rowCount(), rowsBefore) << "still the customer's own sales";
}

// The caption a form's script gives its tab while the record loads stays; the form's name
// stands in only when the script leaves the caption blank.
TEST_F(FormTabs, ACaptionTheScriptGivesWhileLoadingStays)
{
    struct Case {
        const char* title; // what DespuesDeLeerRegistro passes to vxCambiarTitulo
        const char* caption;
    };
    for (const Case& c : { Case { "Titulo del script", "Titulo del script" }, Case { "   ", "Producto" } }) {
        SCOPED_TRACE(c.title);
        execute(central,
            QStringLiteral("update formulario set Codigo_script = 'procedure DespuesDeLeerRegistro;\n"
                           "begin\n  vxCambiarTitulo(''%1'');\nend;\n\nbegin\nend.' where Id = 3")
                .arg(QLatin1String(c.title)));
        navigatorOf(2);
        PControl.Variables = QStringLiteral("IdRegistro=1");
        controller().MostrarFormulario(QStringLiteral("formulario"), 3, false);
        ASSERT_NE(activeForm(), nullptr);
        EXPECT_EQ(activeCaption(), QLatin1String(c.caption));
        EXPECT_EQ(controller().tabs().active()->caption, QLatin1String(c.caption));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        window->close();
    }
}

// "Grabar y Cerrar" closes the tab when the save ran its course: written, or cancelled on
// purpose by the script. A missing mandatory value or an error keeps the form open with the
// user's edits and says why.
TEST_F(FormTabs, GrabarYCerrarClosesUnlessTheSaveFailed)
{
    struct Case {
        const char* name;
        qint64 form;
        const char* component; // the field typed over
        const char* typed;
        bool saleGone; // the sale's row deleted meanwhile
        const char* message;
        bool closes;
    };
    const qint64 sale = 5;
    const QString before = saleQuantity(sale);
    ASSERT_FALSE(before.isEmpty());
    for (const Case& c : {
             Case { "the script cancels", 4, "Campo4", "0", false,
                 "La cantidad de la venta debe ser mayor que cero", true },
             Case { "a mandatory field is empty", 2, "Campo1", "", false,
                 "Falta ingresar valor a los campos obligatorios: Nombre", false },
             Case { "the row is gone", 4, "Campo4", "3", true,
                 "Excepcion: No existe el registro 5 de venta: no se grabaron los cambios", false },
         }) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        navigatorOf(2);
        controller().MostrarConjuntoDeDatos(40); // the tab shown again when the form closes
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(c.form == 4 ? sale : 9);
        controller().MostrarFormulario(QStringLiteral("formulario"), c.form, false);
        TFrmMostrarFormulario* form = activeForm();
        ASSERT_NE(form, nullptr);
        QWidget* editor = form->component(QLatin1String(c.component));
        QLineEdit* edit = editor ? editor->findChild<QLineEdit*>() : nullptr;
        ASSERT_NE(edit, nullptr);
        typeInto(edit, QLatin1String(c.typed));
        if (c.saleGone)
            execute(sales(), QStringLiteral("delete from venta where Id = %1").arg(sale));
        click(form->saveAndCloseButton());

        EXPECT_EQ(boxes, QStringList { QLatin1String(c.message) });
        EXPECT_EQ(tabs()->count(), c.closes ? 1 : 2);
        if (c.closes) {
            EXPECT_EQ(activeCaption(), QStringLiteral("Ventas Guiadas"));
        } else {
            ASSERT_EQ(activeForm(), form);
            EXPECT_EQ(edit->text(), QLatin1String(c.typed)) << "the edit stays";
        }
        if (!c.saleGone) {
            EXPECT_EQ(saleQuantity(sale), before) << "nothing was written";
        }
        window->close();
    }
}

} // namespace
