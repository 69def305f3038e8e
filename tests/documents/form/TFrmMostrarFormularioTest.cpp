/*
 * Tests TFrmMostrarFormulario, a window that shows a form definition's components as editors over
 * one record of the FormFixture database. SetUp defines customer and sale tables, a data set of a
 * customer's sales, and a customer form with five fields and a scripted button. It also defines a
 * sale form whose first field refers to a customer. Each test chooses its record through
 * IdRegistro in PControl.Variables before the form opens. The tests cover editor loading and
 * editing, scripts, Ctrl-plus and Ctrl-minus font steps, related grids and their column fitting,
 * parameter forms, dates round-tripped through saving, and save-and-close.
 */
#include "FormFixture.h"

#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/model/RecordCursor.h"
#include "platform/widgets/ButtonFieldEditor.h"
#include "platform/widgets/CheckFieldEditor.h"
#include "platform/widgets/ComboFieldEditor.h"
#include "platform/widgets/DateTimeFieldEditor.h"
#include "platform/widgets/LayoutWidget.h"
#include "platform/widgets/NumberFieldEditor.h"
#include "platform/widgets/TextFieldEditor.h"
#include "support/SkippedMidnights.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace corvel::test {
namespace {

class TFrmMostrarFormularioTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // tabla, dataSet and formulario register definitions under the given ids, which the forms
        // then refer to: form 1 shows table 10 and form 2 shows table 11.
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        tabla(11, QStringLiteral("venta"), saleDefinition());
        // <Prefijo_tablas> takes the table prefix and @IdRegistro the current record's id. Id >=
        // 100 limits the grid to sale rows numbered from 100.
        dataSet(40, QStringLiteral("Ventas del cliente"),
            QStringLiteral(
                "select Id, Monto from <Prefijo_tablas>venta where Id_cliente=@IdRegistro and Id >= 100 "
                "order by Id"));
        // Each entry gives a component's kind, its name and the record field it edits. The
        // script's ClickBoton1 runs when Boton1 is clicked.
        formulario(1, QStringLiteral("Clientes"), 10,
            componentList({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Region" },
                { "campo", "Campo3", "Codigo" }, { "campo", "Campo4", "Activo" },
                { "campo", "Campo5", "Alta" }, { "boton", "Boton1", "", "Marcar" } }),
            QStringLiteral(
                "procedure ClickBoton1;\nbegin\n  Campo1.Text := 'Marcado';\n  Campo3.Enabled := False;\n"
                "end;\nbegin\nend."));
        formulario(2, QStringLiteral("Ventas"), 11,
            componentList({ { "campo", "Campo1", "Id_cliente" }, { "campo", "Campo2", "Nota" } }));
    }

    // Opens a shown form at a fixed size, with its messages collected in m_messages; the caller
    // sets IdRegistro beforehand.
    std::unique_ptr<TFrmMostrarFormulario> open(int id)
    {
        auto form = std::make_unique<TFrmMostrarFormulario>();
        form->setShowMessage([this](const QString& t) { m_messages << t; });
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(id);
        form->resize(800, 600);
        form->show();
        return form;
    }

    // Null when the component is missing or is another editor class, so ASSERT_TRUE on the result
    // checks both.
    template <class T> T* editor(TFrmMostrarFormulario& form, const char* name)
    {
        return qobject_cast<T*>(form.component(QString::fromLatin1(name)));
    }

    QStringList m_messages;
};

TEST_F(TFrmMostrarFormularioTest, ShowsTheRecordInItsEditors)
{
    PControl.Variables = QStringLiteral("IdRegistro=1");
    auto form = open(1);
    ASSERT_TRUE(editor<TextFieldEditor>(*form, "Campo1"));
    EXPECT_EQ(editor<TextFieldEditor>(*form, "Campo1")->lineEdit()->text(), QStringLiteral("Ana"));
    EXPECT_EQ(editor<ComboFieldEditor>(*form, "Campo2")->comboBox()->currentText(), QStringLiteral("Norte"));
    EXPECT_EQ(editor<NumberFieldEditor>(*form, "Campo3")->value().toLongLong(), 42);
    EXPECT_EQ(editor<CheckFieldEditor>(*form, "Campo4")->value().toBool(), true);
    EXPECT_EQ(editor<DateTimeFieldEditor>(*form, "Campo5")->value().toDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(form->Panel1()->isVisible());
    EXPECT_FALSE(form->saveButton()->isEnabled()); // no permission row
    EXPECT_TRUE(form->closeButton()->isEnabled());
    // Each control sits in its layout item.
    EXPECT_EQ(form->dxLayoutControl1()->control(QStringLiteral("Campo1")),
        form->component(QStringLiteral("Campo1")));
}

TEST_F(TFrmMostrarFormularioTest, UserEditsReachTheRecordAndScriptsReachTheControls)
{
    PControl.Variables = QStringLiteral("IdRegistro=2");
    auto form = open(1);
    auto* name = editor<TextFieldEditor>(*form, "Campo1");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("O'Hara"));
    name->lineEdit()->setFocus();
    // Selecting all before typing makes "Eva" replace the whole name.
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Eva"));
    editor<NumberFieldEditor>(*form, "Campo3")->setValue(9);
    // post moves the editors' values into the controller's data set, where both changes are then
    // read.
    form->cursor()->post();
    EXPECT_EQ(form->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Nombre")).asString(),
        QStringLiteral("Eva"));
    EXPECT_EQ(form->controller().ConjuntoDeDatos()->fieldByName(QStringLiteral("Codigo")).asInteger(), 9);
    // The click runs the form script's ClickBoton1, which sets Campo1's text and disables Campo3.
    QTest::mouseClick(qobject_cast<QPushButton*>(form->component(QStringLiteral("Boton1"))), Qt::LeftButton);
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("Marcado"));
    EXPECT_FALSE(form->component(QStringLiteral("Campo3"))->isEnabled());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

// Ctrl with plus or minus, from the keypad or not, steps the layout's font from whichever control
// has the focus, and no control takes the key: nothing is typed into the record.
TEST_F(TFrmMostrarFormularioTest, CtrlPlusAndMinusStepTheFontFromEveryControlAndTypeNothing)
{
    PControl.Variables = QStringLiteral("IdRegistro=2");
    auto form = open(1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // values snapshots every field of the current row, so the end of the test can show that no key
    // reached the record.
    const MemTable& record = *form->controller().ConjuntoDeDatos();
    const auto values = [&] {
        QVariantList all;
        for (int i = 0; i < record.fieldCount(); ++i)
            all << record.value(record.currentRow(), i);
        return all;
    };
    const QVariantList before = values();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int size; // from 10
    } keys[] = {
        { Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 12 },
        { Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 8 },
        // the main keyboard's: X11 may hand the keypad's keys over as these
        { Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 12 },
        { Qt::Key_Plus, Qt::ControlModifier, 12 },
        { Qt::Key_Minus, Qt::ControlModifier, 8 },
    };
    for (const char* name : { "Campo1", "Campo2", "Campo3", "Campo4", "Campo5" }) {
        QWidget* control = form->component(QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        control->setFocus();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && control->isAncestorOf(focused)) << name;
        auto* line = qobject_cast<QLineEdit*>(focused);
        // A spin box keeps its text in a child line edit, so the text is compared there. Editors
        // with no line edit are checked only for font size and focus.
        if (auto* box = qobject_cast<QAbstractSpinBox*>(focused))
            line = box->findChild<QLineEdit*>();
        const QString text = line ? line->text() : QString();
        for (const auto& k : keys) {
            SCOPED_TRACE(
                ::testing::Message() << name << " key " << k.key << " modifiers " << int(k.modifiers));
            // Resetting to 10 before each key makes every step independent: plus gives 12 and
            // minus gives 8, a step of 2 points.
            form->controller().setFontSize(10);
            QTest::keyClick(focused, k.key, k.modifiers);
            EXPECT_EQ(form->controller().fontSize(), k.size);
            EXPECT_EQ(form->dxLayoutControl1()->font().pointSize(), k.size);
            EXPECT_EQ(QApplication::focusWidget(), focused);
            if (line) {
                EXPECT_EQ(line->text(), text);
            }
        }
    }
    // Posting pulls whatever the editors hold into the record before it is compared with the
    // snapshot.
    form->cursor()->post();
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TFrmMostrarFormularioTest, ReferenceFieldShowsItsRecordsDescription)
{
    PControl.Variables = QStringLiteral("IdRegistro=3");
    auto form = open(2);
    auto* reference = editor<ButtonFieldEditor>(*form, "Campo1");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->text(), QStringLiteral("O'Hara Sur"));
    EXPECT_EQ(reference->buttonCount(), 3);
    EXPECT_EQ(editor<TextFieldEditor>(*form, "Campo2")->lineEdit()->text(), QStringLiteral("c"));
}

TEST_F(TFrmMostrarFormularioTest, RelatedGridShowsTheRecordsRowsWithItsPermittedButtons)
{
    formulario(3, QStringLiteral("Cliente y ventas"), 10,
        componentList(
            { { "campo", "Campo1", "Nombre" }, { "conjunto-datos", "ConjuntoDatos1", "", "", "40" } }));
    // With this permission row for data set 40, the grid's toolbar is expected to show only
    // Modificar.
    permissions({ { 6, 40, 4 } });
    PControl.Variables = QStringLiteral("IdRegistro=1");
    // The grid reads the customer's key under the name its statement uses.
    auto form = std::make_unique<TFrmMostrarFormulario>();
    form->setShowMessage([this](const QString& t) { m_messages << t; });
    form->setTabla(QStringLiteral("formulario"));
    form->setActualId(3);
    form->show();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
    QWidget* grid = form->component(QStringLiteral("ConjuntoDatos1"));
    ASSERT_TRUE(grid);
    auto* view = grid->findChild<QTableView*>();
    ASSERT_TRUE(view && view->model());
    auto* bar = grid->findChild<QToolBar*>();
    ASSERT_TRUE(bar);
    QStringList visible;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            visible << a->text();
    EXPECT_EQ(visible, QStringList { QStringLiteral("Modificar") });
    // The view carries the data set's id, 40, in its tag property.
    EXPECT_EQ(view->property("tag").toLongLong(), 40);
}

TEST_F(TFrmMostrarFormularioTest, RelatedGridFitsTheRowsOnScreenAndWidensForRowsScrolledIntoView)
{
    QStringList rows;
    // 200 sale rows, ids 100 to 299, for customer 1 with the same short note, so every row needs
    // the same width.
    for (int id = 100; id < 300; ++id)
        rows << QStringLiteral("(%1, 1, 5, 'nota')").arg(id);
    execute(m_data, QStringLiteral("insert into mn_venta values ") + rows.join(QLatin1Char(',')));
    dataSet(41, QStringLiteral("Notas del cliente"),
        QStringLiteral(
            "select Id, Nota from <Prefijo_tablas>venta where Id_cliente=@IdRegistro and Id >= 100 "
            "order by Id"));
    formulario(3, QStringLiteral("Cliente y notas"), 10,
        componentList(
            { { "campo", "Campo1", "Nombre" }, { "conjunto-datos", "ConjuntoDatos1", "", "", "41" } }));
    PControl.Variables = QStringLiteral("IdRegistro=1");
    const auto view = [](TFrmMostrarFormulario& form) {
        QWidget* grid = form.component(QStringLiteral("ConjuntoDatos1"));
        return grid ? grid->findChild<QTableView*>() : nullptr;
    };
    const auto widths = [](QTableView* v) {
        QList<int> a;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            a << v->columnWidth(c);
        return a;
    };

    // Rows all alike: fitting what shows gives the widths of fitting every row.
    QList<int> seen;
    {
        auto form = open(3);
        QTableView* v = view(*form);
        ASSERT_TRUE(v && v->model());
        ASSERT_EQ(v->model()->rowCount(), 200);
        seen = widths(v);
        // A precision of -1 makes the header measure every row; equal widths show that fitting
        // only the rows in view gave the same result.
        v->horizontalHeader()->setResizeContentsPrecision(-1);
        v->resizeColumnsToContents();
        EXPECT_EQ(widths(v), seen);
    }

    // A wide note on the last row: the header and the first screenful keep their widths...
    const QString longOne(120, QLatin1Char('W'));
    // Only row 299, the last, gets the 120-character note, far below the first screenful.
    execute(m_data, QStringLiteral("update mn_venta set Nota = '%1' where Id = 299").arg(longOne));
    auto form = open(3);
    QTableView* v = view(*form);
    ASSERT_TRUE(v && v->model());
    // Lets pending layout and resize events run before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(widths(v), seen);
    const int needed = v->fontMetrics().horizontalAdvance(longOne);
    // The note column is narrower than the long note needs, so only the rows in view were
    // measured.
    EXPECT_LT(v->columnWidth(1), needed);
    // ...until the row scrolls into view, and scrolling back keeps the wider column.
    v->scrollToBottom();
    EXPECT_GE(v->columnWidth(1), needed);
    v->scrollToTop();
    EXPECT_GE(v->columnWidth(1), needed);
    // The note's widening leaves column 0 at its first width.
    EXPECT_EQ(v->columnWidth(0), seen.at(0));
}

// A larger font refits the related grids, so their values are not cut at the old widths.
TEST_F(TFrmMostrarFormularioTest, AFontStepRefitsTheRelatedGrids)
{
    // Without the Id >= 100 filter, this data set shows the fixture's own sale rows.
    dataSet(41, QStringLiteral("Notas del cliente"),
        QStringLiteral(
            "select Id, Nota from <Prefijo_tablas>venta where Id_cliente=@IdRegistro order by Id"));
    formulario(3, QStringLiteral("Cliente y notas"), 10,
        componentList(
            { { "campo", "Campo1", "Nombre" }, { "conjunto-datos", "ConjuntoDatos1", "", "", "41" } }));
    PControl.Variables = QStringLiteral("IdRegistro=1");
    auto form = open(3);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget* grid = form->component(QStringLiteral("ConjuntoDatos1"));
    auto* view = grid ? grid->findChild<QTableView*>() : nullptr;
    ASSERT_TRUE(view && view->model() && view->model()->rowCount() > 0);
    const int before = view->columnWidth(1);
    form->component(QStringLiteral("Campo1"))->setFocus();
    // Two keypad-plus steps of 2 points take the size to 14, asserted next.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    ASSERT_EQ(form->controller().fontSize(), 14);
    EXPECT_GT(view->columnWidth(1), before);
    const QString value = view->model()->index(0, 1).data().toString();
    // The widened column fits at least the first row's note at the larger font.
    EXPECT_GE(view->columnWidth(1), view->fontMetrics().horizontalAdvance(value));
}

TEST_F(TFrmMostrarFormularioTest, EnterInAParameterFieldRunsTheQuery)
{
    // The data set's parameter table p has one text field, Region, which the form's Campo1 edits.
    const QString parameters
        = xmlTable(QStringLiteral("p"), xmlField(QStringLiteral("Region"), QStringLiteral("texto")));
    dataSet(41, QStringLiteral("Por region"), QStringLiteral("select 1"), parameters,
        componentList({ { "campo", "Campo1", "Region" } }));
    TFrmMostrarFormulario form;
    form.setShowMessage([this](const QString& t) { m_messages << t; });
    // The conjunto_dato table makes the window show data set 41's parameter form rather than a
    // record form.
    form.setTabla(QStringLiteral("conjunto_dato"));
    QStringList variables;
    // The query callback stands in for running the query: it refreshes Variables from the editors
    // and keeps what they hold.
    form.setCallBackConsulta([&](const QString&) {
        form.ActualizarVariables();
        variables << PControl.Variables;
    });
    form.setActualId(41);
    form.show();
    // The parameter form keeps Panel1 hidden.
    EXPECT_FALSE(form.Panel1()->isVisible());
    auto* region = editor<TextFieldEditor>(form, "Campo1");
    ASSERT_TRUE(region);
    region->lineEdit()->setFocus();
    QTest::keyClicks(region->lineEdit(), QStringLiteral("Sur"));
    QTest::keyClick(region->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(variables.size(), 1);
    // Return in the field ran the callback once, with the typed text published as the pair
    // Region=Sur;.
    EXPECT_TRUE(variables.at(0).contains(QStringLiteral("Region=Sur;")));
}

// The days whose midnight the zone skips show in the date editor and are saved back as dates.
TEST_F(TFrmMostrarFormularioTest, SkippedMidnightDatesSurviveASaveThroughTheEditors)
{
    test::expectZoneSkipsMidnightsWhenSet();
    // This permission row enables the save button, which the loop asserts before clicking it.
    permissions({ { 11, 1, 2 } });
    for (const QDate& day : test::skippedMidnights()) {
        const QString iso = day.toString(Qt::ISODate);
        SCOPED_TRACE(qPrintable(iso));
        execute(m_data, QStringLiteral("update mn_cliente set Alta = '%1' where Id = 2").arg(iso));
        PControl.Variables = QStringLiteral("IdRegistro=2");
        auto form = open(1);
        EXPECT_EQ(editor<DateTimeFieldEditor>(*form, "Campo5")->value(), QVariant(day));
        auto* name = editor<TextFieldEditor>(*form, "Campo1");
        name->lineEdit()->setFocus();
        name->lineEdit()->selectAll();
        // The name is set to the day's ISO text, so one query can compare the name and the stored
        // date together.
        QTest::keyClicks(name->lineEdit(), iso);
        ASSERT_TRUE(form->saveButton()->isEnabled());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
        // date() reduces Alta to its day, so the check shows the same day came back, not a
        // neighbouring one.
        EXPECT_EQ(value(m_data,
                      QStringLiteral("select Nombre || ' ' || date(Alta) as v from mn_cliente where Id = 2")),
            iso + QLatin1Char(' ') + iso);
    }
}

// A new record saved through the editors stores the date it was not given as NULL, and the date it
// was given in the date's own form.
TEST_F(TFrmMostrarFormularioTest, ANewRecordsDatesAreStoredAsNullOrInTheirOwnForm)
{
    permissions({ { 11, 1, 2 } });
    for (const char* column : { "vx_Estado int", "vx_Usuario_creacion int", "vx_Fecha_creacion datetime",
             "vx_Usuario_modificacion int", "vx_Fecha_modificacion datetime" })
        execute(m_data, QStringLiteral("alter table mn_cliente add column %1").arg(QLatin1String(column)));
    for (const QDate& day : { QDate(), QDate(2024, 3, 15) }) {
        SCOPED_TRACE(qPrintable(day.toString(Qt::ISODate)));
        // With IdRegistro 0, saving inserts a new row, whose id IdRegistro reports afterwards.
        PControl.Variables = QStringLiteral("IdRegistro=0");
        auto form = open(1);
        auto* name = editor<TextFieldEditor>(*form, "Campo1");
        name->lineEdit()->setFocus();
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Nuevo"));
        if (day.isValid())
            editor<DateTimeFieldEditor>(*form, "Campo5")->setValue(day);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
        // quote() returns NULL or a quoted text, so the check compares the form of the stored
        // value and not only the date.
        EXPECT_EQ(value(m_data,
                      QStringLiteral("select quote(Alta) as v from mn_cliente where rowid = %1")
                          .arg(form->controller().IdRegistro())),
            day.isValid() ? QStringLiteral("'2024-03-15'") : QStringLiteral("NULL"));
    }
}

TEST_F(TFrmMostrarFormularioTest, GrabarYCerrarClosesTheTabAfterASaveButNotAfterAnError)
{
    permissions({ { 11, 1, 2 } });
    const auto savedName = [this] {
        TvxQuery q;
        q.setParametrosConexion(m_data);
        q.setSQL(QStringLiteral("select Nombre from mn_cliente where Id = 2"));
        q.Open();
        // Reads row 2's name through a separate query, or an empty string once the row is gone.
        return q.Eof() ? QString() : q.FieldByName(QStringLiteral("Nombre")).asString();
    };
    QStringList mainMessages;
    PControl.Variables = QStringLiteral("IdRegistro=2");
    auto form = std::make_unique<TFrmMostrarFormulario>();
    form->setShowMessage([this](const QString& t) { m_messages << t; });
    form->setCallBackPrincipal([&](const QString& t) { mainMessages << t; });
    form->setTabla(QStringLiteral("formulario"));
    form->setActualId(1);
    form->show();
    ASSERT_TRUE(form->saveAndCloseButton()->isEnabled());
    auto* name = editor<TextFieldEditor>(*form, "Campo1");
    name->lineEdit()->setFocus();
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Eva"));

    // the row went away meanwhile: nothing closes and the edit stays
    execute(m_data, QStringLiteral("delete from mn_cliente where Id = 2"));
    mainMessages.clear();
    QTest::mouseClick(form->saveAndCloseButton(), Qt::LeftButton);
    // The failed save sends no close request, reports one exception naming record 2, and keeps the
    // typed name for another try.
    EXPECT_FALSE(mainMessages.contains(QStringLiteral("Accion=CerrarPestanaActiva")));
    EXPECT_EQ(m_messages,
        QStringList {
            QStringLiteral("Excepcion: No existe el registro 2 de cliente: no se grabaron los cambios") });
    EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("Eva"));

    // Once the row is restored, the same unsaved edit is saved, and exactly one close request
    // follows.
    execute(m_data, QStringLiteral("insert into mn_cliente (Id, Nombre) values (2, 'O''Hara')"));
    QTest::mouseClick(form->saveAndCloseButton(), Qt::LeftButton);
    EXPECT_EQ(savedName(), QStringLiteral("Eva"));
    EXPECT_EQ(mainMessages.count(QStringLiteral("Accion=CerrarPestanaActiva")), 1);

    // "Cerrar" closes without saving
    mainMessages.clear();
    // Closing sends the close request at once, without the save that save-and-close performs.
    QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    EXPECT_EQ(mainMessages, QStringList { QStringLiteral("Accion=CerrarPestanaActiva") });
}

} // namespace
} // namespace corvel::test
