/*
 * Tests that FormController builds the right control for each field kind, gives each control a
 * unique name, and reports controls that fail to build while still keeping them. They also check
 * that reference fields and related grids get their queries and that script events are wired only
 * to declared routines. The fixture gives table 20 one field of each kind and form 3, which has no
 * components and whose script declares only ClickBoton10 and CambioCampo1. Each test loads form 3
 * or another form and then adds controls through AgregarCampo, AgregarBoton or AgregarPaginas.
 */
#include "FormFixture.h"

#include "documents/form/FormController.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"

namespace corvel::test {
namespace {

class FormControlsTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        // A one-entry option list whose text is m_length, 133 characters long, so any cut in
        // option texts would show.
        const QString options
            = QStringLiteral("<TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>%1"
                             "</VALOR_TEXTO></OPCION>")
                  .arg(m_length);
        // Besides the plain kinds, TextoRef is a text field that references a table, SinTabla
        // references a table that does not exist, and two fields use the option list.
        tabla(20, QStringLiteral("todo"),
            xmlTable(QStringLiteral("todo"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("Texto"), QStringLiteral("texto"))
                    + xmlField(QStringLiteral("TextoRef"), QStringLiteral("texto"), false,
                        QStringLiteral("<TIPO>1</TIPO><TABLA>cliente</TABLA>"))
                    + xmlField(QStringLiteral("TextoLista"), QStringLiteral("texto"), false, options)
                    + xmlField(QStringLiteral("Entero"), QStringLiteral("entero"))
                    + xmlField(QStringLiteral("Cliente"), QStringLiteral("entero"), false,
                        QStringLiteral("<TIPO>1</TIPO><TABLA>cliente</TABLA>"))
                    + xmlField(QStringLiteral("EnteroLista"), QStringLiteral("entero"), false, options)
                    + xmlField(QStringLiteral("Logico"), QStringLiteral("logico"))
                    + xmlField(QStringLiteral("Real"), QStringLiteral("real"))
                    + xmlField(QStringLiteral("Fecha"), QStringLiteral("fecha"))
                    + xmlField(QStringLiteral("FechaHora"), QStringLiteral("fecha-hora"))
                    + xmlField(QStringLiteral("Hora"), QStringLiteral("hora"))
                    + xmlField(QStringLiteral("Blob"), QStringLiteral("blob"))
                    + xmlField(QStringLiteral("Memo"), QStringLiteral("memo"))
                    + xmlField(QStringLiteral("Hex"), QStringLiteral("hexadecimal"))
                    + xmlField(QStringLiteral("SinTabla"), QStringLiteral("entero"), false,
                        QStringLiteral("<TIPO>1</TIPO><TABLA>nada</TABLA>"))));
        // CambioCampo1 reaches a control (Campo2), a layout item (ItemCampo1) and the root group.
        // ClickBoton10 is empty and is there to test event names that share a prefix.
        formulario(3, QStringLiteral("Todo"), 20, QString(),
            QStringLiteral("procedure ClickBoton10;\nbegin\nend;\nprocedure CambioCampo1;\nbegin\n"
                           "  Campo2.Text := 'cambiado';\n  ItemCampo1.Visible := False;\n"
                           "  dxLayoutControl1Group_Root1.Caption := 'Raiz';\nend;\nbegin\nend."));
    }

    // 130 x characters followed by "fin".
    QString m_length = QString(130, QLatin1Char('x')) + QStringLiteral("fin");
};

TEST_F(FormControlsTest, EachFieldKindGetsItsControl)
{
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(3);
    // The expected control kind, required flag, hint visibility, Enter behaviour and registration
    // for each field. A missing kind means AgregarCampo returns an empty name.
    struct Case {
        const char* campo;
        std::optional<FormControlKind> kind; // none: nothing is built
        bool requiredIsSaved;
        bool hintVisible;
        bool enter;
        bool registered;
    };
    using K = FormControlKind;
    // A text field that references a table, a hexadecimal field and a name differing only in
    // letter case get no control.
    const Case cases[] = {
        { "Texto", K::Text, true, true, true, true },
        { "TextoRef", std::nullopt, false, false, false, false },
        { "TextoLista", K::Lookup, true, true, false, true },
        { "Entero", K::Integer, false, true, true, true },
        { "Cliente", K::Reference, true, true, false, true },
        { "EnteroLista", K::Lookup, false, true, false, true },
        { "Logico", K::Check, false, true, true, true }, { "Real", K::Real, false, false, true, false },
        { "Fecha", K::Date, true, true, true, true }, { "FechaHora", K::DateTime, true, true, true, true },
        { "Hora", K::Time, true, false, true, true }, { "Blob", K::Image, true, false, true, true },
        { "Memo", K::Memo, false, true, false, true }, { "Hex", std::nullopt, false, false, false, false },
        { "texto", std::nullopt, false, false, false, false }, // letter case counts
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.campo);
        // An empty name lets the controller choose Campo1, Campo2 and so on. The requested 200 by
        // 30 size is not kept.
        const QString name = form.AgregarCampo(
            5, 6, 200, 30, QString(), QString(), QString::fromLatin1(testCase.campo), false, true);
        EXPECT_EQ(name.isEmpty(), !testCase.kind);
        if (!testCase.kind)
            continue;
        const FormControl* c = form.control(name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->kind, *testCase.kind);
        // Whatever size was asked for, an unnamed field control gets 121 by 21 at the requested
        // position.
        EXPECT_EQ(c->geometry, QRect(5, 6, 121, 21)); // an unnamed field control
        EXPECT_EQ(c->required, testCase.requiredIsSaved);
        EXPECT_EQ(c->hintVisible, testCase.hintVisible);
        EXPECT_EQ(c->enterRunsQuery, testCase.enter);
        EXPECT_EQ(c->registered, testCase.registered);
        EXPECT_EQ(c->hint,
            QStringLiteral("Componente: %1 - Campo: %2").arg(name, QString::fromLatin1(testCase.campo)));
        EXPECT_TRUE(form.layout().contains(QStringLiteral("Item") + name));
    }
    // Names are given only to controls actually built: Campo1 went to Texto and Campo2 to
    // TextoLista, skipping the refused TextoRef.
    EXPECT_EQ(form.control(QStringLiteral("Campo1"))->campo, QStringLiteral("Texto"));
    EXPECT_EQ(form.control(QStringLiteral("Campo2"))->campo, QStringLiteral("TextoLista"));
}

TEST_F(FormControlsTest, UniqueNamesCountOnlyTheNumberAfterThePrefix)
{
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(3);
    // A control named XCampo5 does not count, because only a name that starts with the prefix adds
    // to the numbering. The next field is still Campo1.
    form.AgregarBoton(0, 0, 80, 20, QStringLiteral("XCampo5"), QString(), QStringLiteral("x"));
    EXPECT_EQ(form.AgregarCampo(0, 0, 0, 0, QString(), QString(), QStringLiteral("Texto"), false, false),
        QStringLiteral("Campo1"));
    EXPECT_EQ(form.AgregarCampo(0, 0, 0, 0, QString(), QString(), QStringLiteral("Entero"), false, false),
        QStringLiteral("Campo2"));
    // Empty captions in the comma list are dropped, so "Uno,,Dos" gives two pages named Pestana1
    // and Pestana2.
    form.AgregarPaginas(
        0, 0, 300, 200, QString(), QString(), QStringLiteral("Uno,,Dos"), QStringLiteral("P1"));
    const FormControl* pages = form.control(QStringLiteral("Paginas1"));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->pages, QStringList({ QStringLiteral("Uno"), QStringLiteral("Dos") }));
    EXPECT_EQ(pages->pageNames, QStringList({ QStringLiteral("Pestana1"), QStringLiteral("Pestana2") }));
    // An unnamed control now goes onto the active page of the tab set.
    const QString button = form.AgregarBoton(0, 0, 80, 20, QString(), QString(), QStringLiteral("b"));
    EXPECT_EQ(form.control(button)->container, QStringLiteral("Pestana1"));
}

TEST_F(FormControlsTest, OptionTextsAreKeptWhole)
{
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(3);
    const FormControl* list = form.control(
        form.AgregarCampo(0, 0, 0, 0, QString(), QString(), QStringLiteral("TextoLista"), false, false));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->options.size(), 1);
    EXPECT_EQ(list->options.at(0).textValue, m_length);
    EXPECT_TRUE(list->storesText);
}

TEST_F(FormControlsTest, AFailingReferenceOrGridIsReportedAndTheRestIsBuilt)
{
    // Data set 30 selects from a table that does not exist, and SinTabla references a missing
    // table. Both fail while the controls are being built.
    dataSet(30, QStringLiteral("Roto"), QStringLiteral("select * from no_existe"));
    formulario(4, QStringLiteral("Roto"), 20,
        componentList(
            { { "campo", "Campo1", "SinTabla" }, { "conjunto-datos", "ConjuntoDatos1", "", "", "30" },
                { "campo", "Campo3", "Texto" }, { "boton", "Boton1", "", "Ok" } }));
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(4);
    // All four components are still built; only the two failures carry an error text.
    ASSERT_EQ(form.controls().size(), 4u);
    EXPECT_FALSE(form.control(QStringLiteral("Campo1"))->error.isEmpty());
    EXPECT_FALSE(form.control(QStringLiteral("ConjuntoDatos1"))->error.isEmpty());
    EXPECT_TRUE(form.control(QStringLiteral("Campo3"))->error.isEmpty());
    EXPECT_EQ(form.buildErrors().size(), 2);
    EXPECT_TRUE(form.buildErrors().join(QLatin1Char('\n')).contains(QStringLiteral("ConjuntoDatos1")));
    // The failed ones keep their entries when the layout is written back.
    const QString text = form.ObtenerDiseno();
    EXPECT_TRUE(text.contains(QStringLiteral("NombreComponente2=ConjuntoDatos1")));
    EXPECT_TRUE(text.contains(QStringLiteral("IdConjuntoDeDatos2=30")));
}

TEST_F(FormControlsTest, ReferenceFieldShowsTheDescriptionOfItsRecord)
{
    execute(m_data, QStringLiteral("create table mn_todo (Id integer, Cliente integer)"));
    execute(m_data, QStringLiteral("insert into mn_todo values (1, 2)"));
    PControl.Variables = QStringLiteral("IdRegistro=1");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(3);
    const FormControl* c = form.control(form.AgregarCampo(
        0, 0, 0, 0, QStringLiteral("Ref"), QString(), QStringLiteral("Cliente"), false, false));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->description, QStringLiteral("O'Hara Sur"));
    // Reference slots are numbered from 1, and each reference field gets its own query index.
    EXPECT_EQ(c->reference, 1);
    EXPECT_GE(c->query, 0);
}

TEST_F(FormControlsTest, RelatedGridTakesTheRecordsValuesEscapedAndItsPermissions)
{
    // @Nombre is replaced with the record's Nombre inside quotes. Record 2's name contains an
    // apostrophe, so the value must be escaped for the query to run.
    dataSet(31, QStringLiteral("Por nombre"),
        QStringLiteral("select Nombre, Region from <Prefijo_tablas>cliente where Nombre='@Nombre'"));
    formulario(5, QStringLiteral("Clientes"), 10,
        componentList(
            { { "campo", "Campo1", "Nombre" }, { "conjunto-datos", "ConjuntoDatos1", "", "", "31" } }));
    // With these two permission triples for data set 31, the grid allows adding and removing but
    // not modifying.
    permissions({ { 6, 31, 3 }, { 6, 31, 5 } });
    PControl.Variables = QStringLiteral("IdRegistro=2");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(5);
    const FormControl* grid = form.control(QStringLiteral("ConjuntoDatos1"));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->error.isEmpty()) << grid->error.toStdString();
    EXPECT_TRUE(grid->add);
    EXPECT_FALSE(grid->modify);
    EXPECT_TRUE(grid->remove);
    TvxQuery* q = form.query(grid->query);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("O'Hara"));
    // The grids follow the record when they are run again.
    form.ConjuntoDeDatos()->fieldByName(QStringLiteral("Nombre")).setAsString(QStringLiteral("Ana"));
    // Runs every grid again using the record's current values, so changing Nombre to Ana changes
    // the row returned.
    form.ActualizarTodosLosConjuntosDeDatos();
    EXPECT_EQ(
        form.query(grid->query)->FieldByName(QStringLiteral("Region")).asString(), QStringLiteral("Norte"));
}

TEST_F(FormControlsTest, SlotsAndReferencesGrowWithoutLimit)
{
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(3);
    // 130 reference fields, each flagged required by the last argument, to show that query slots,
    // reference numbers and required layout fields have no fixed limit.
    for (int i = 0; i < 130; ++i)
        form.AgregarCampo(
            0, 0, 0, 0, QStringLiteral("Ref%1").arg(i), QString(), QStringLiteral("Cliente"), false, true);
    EXPECT_EQ(form.queryCount(), 130);
    EXPECT_EQ(form.control(QStringLiteral("Ref129"))->reference, 130);
    EXPECT_EQ(form.requiredLayoutFields().size(), 130);
}

TEST_F(FormControlsTest, EventsAreWiredOnlyForDeclaredRoutines)
{
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(3);
    // Boton1 has no ClickBoton1 routine. The script's ClickBoton10 must not be taken for it,
    // because only a routine with the exact name wires an event.
    const QString button1
        = form.AgregarBoton(0, 0, 80, 20, QStringLiteral("Boton1"), QString(), QStringLiteral("a"));
    const QString button10
        = form.AgregarBoton(0, 0, 80, 20, QStringLiteral("Boton10"), QString(), QStringLiteral("b"));
    EXPECT_TRUE(form.control(button1)->events.isEmpty());
    EXPECT_EQ(form.control(button10)->events, QStringList { QStringLiteral("Click") });
    // Clicking a control with no wired event does nothing and raises no error.
    form.ClickComponente(button1); // nothing declared: nothing runs, nothing fails
    const QString field1 = form.AgregarCampo(
        0, 0, 0, 0, QStringLiteral("Campo1"), QString(), QStringLiteral("Texto"), false, false);
    // Campo2 is bound to Memo, which CambioCampo1 changes through Campo2.Text.
    form.AgregarCampo(0, 0, 0, 0, QStringLiteral("Campo2"), QString(), QStringLiteral("Memo"), false, false);
    EXPECT_EQ(form.control(field1)->events, QStringList { QStringLiteral("Cambio") });
    form.CambioComponente(field1);
    // The script reached the record through a control, a layout item and the root group.
    EXPECT_EQ(
        form.ConjuntoDeDatos()->fieldByName(QStringLiteral("Memo")).asString(), QStringLiteral("cambiado"));
    EXPECT_FALSE(form.layout().node(QStringLiteral("ItemCampo1")).visible);
    EXPECT_EQ(form.layout().node(form.layout().root()).caption, QStringLiteral("Raiz"));
}

} // namespace
} // namespace corvel::test
