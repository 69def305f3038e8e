/*
 * Tests for FormController when it opens a record form, a data-set or chart parameter form, or an
 * empty form. A fixture builds customer table 10, sale table 11 and form 1, whose script appends a
 * letter for each event to Eventos and copies the result into Boton1's caption, so the caption
 * shows which events ran and in what order. PControl.Variables goes in before setActualId and is
 * read back afterwards, because loading both takes the record id from it and rewrites it with the
 * loaded record. Most tests use the same order: setView or setTranslator, then setTabla, then
 * setActualId, which is the call that loads.
 */
#include "FakeFormView.h"
#include "FormFixture.h"

#include "documents/common/CaptionTranslator.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"

namespace corvel::test {
namespace {

class FormControllerTest : public FormFixture {
protected:
    // The base SetUp comes first so the tabla and formulario helpers have connections to write to.
    // Form 1 is bound to table 10 and has five field controls and one button.
    void SetUp() override
    {
        FormFixture::SetUp();
        tabla(10, QStringLiteral("cliente"), customerDefinition());
        tabla(11, QStringLiteral("venta"), saleDefinition());
        formulario(1, QStringLiteral("Clientes"), 10,
            componentList({ { "campo", "Campo1", "Nombre" }, { "campo", "Campo2", "Region" },
                { "campo", "Campo3", "Codigo" }, { "campo", "Campo4", "Activo" },
                { "campo", "Campo5", "Alta" }, { "boton", "Boton1", "", "Calcular" } }),
            QStringLiteral(
                "var Eventos: string;\nprocedure DespuesDeLeerRegistro;\nbegin\n  Eventos := "
                "Eventos + 'D';\nend;\nprocedure CrearRegistro;\nbegin\n  Eventos := Eventos + "
                "'C';\nend;\nprocedure ModificarRegistro;\nbegin\n  Eventos := Eventos + 'M';\nend;\n"
                "procedure LeerDatosFormulario;\nbegin\n  Eventos := Eventos + 'L';\n  "
                "Boton1.Caption := Eventos;\nend;\nbegin\nend."));
    }

    // Collects the names of the controls the controller reports through controlAdded, on top of
    // the messages kept by FakeFormView.
    struct Vista : FakeFormView {
        QStringList added;
        void controlAdded(const FormControl& c) override { added << c.name; }
    };
};

TEST_F(FormControllerTest, LoadingRoadsOfARegisteredTableForm)
{
    // One row per way of opening the same form, with the record type, record id, customer name,
    // Eventos trace and message expected.
    struct Case {
        const char* variables;
        int recordType;
        qint64 recordId;
        const char* name;
        const char* events;
        bool message;
    };
    // The events trace is D for after-read, then M for an existing record or C for a new one, then
    // L, which writes the caption. A missing id 99 gives a new record (type 1, id 0), the same DCL
    // trace as an empty id, and one message.
    const Case cases[] = {
        { "IdRegistro=1;Otra=3", 2, 1, "Ana", "DML", false }, // an existing record
        { "", 1, 0, "", "DCL", false }, // a new record
        { "IdRegistro=99", 1, 0, "", "DCL", true }, // a missing row opens as new and says so
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.variables);
        // Set before the controller exists, since setActualId reads IdRegistro from it.
        PControl.Variables = QString::fromLatin1(testCase.variables);
        Vista view;
        FormController form;
        form.setView(&view);
        form.setTabla(QStringLiteral("formulario"));
        form.setActualId(1);
        EXPECT_EQ(form.NombreFormulario(), QStringLiteral("Clientes"));
        EXPECT_EQ(form.recordTableName(), QStringLiteral("cliente"));
        // The same connection number is expected in all three cases, whether or not the row
        // exists.
        EXPECT_EQ(form.RecordsConnection(), 2);
        EXPECT_EQ(form.keyField(), QStringLiteral("Id"));
        EXPECT_EQ(form.RecordType(), testCase.recordType);
        EXPECT_EQ(form.IdRegistro(), testCase.recordId);
        EXPECT_TRUE(form.panelVisible());
        EXPECT_EQ(form.ConjuntoDeDatos()->fieldByName(QStringLiteral("Nombre")).asString(),
            QString::fromLatin1(testCase.name));
        // After loading, the record is left in Edit even when it is new, so fields can be typed
        // into at once.
        EXPECT_EQ(form.ConjuntoDeDatos()->state(), TableState::Edit);
        EXPECT_EQ(form.control(QStringLiteral("Boton1"))->title, QStringLiteral("Calcular"));
        // The script's caption change reached the button through the script object.
        EXPECT_EQ(form.readProperty(QStringLiteral("Boton1"), QStringLiteral("Caption")).toString(),
            QString::fromLatin1(testCase.events));
        // FakeFormView counts calls to showMessage. Only the missing-row case may produce one, and
        // its text must name the id that was asked for.
        EXPECT_EQ(view.messages.size(), testCase.message ? 1 : 0);
        if (testCase.message) {
            EXPECT_TRUE(view.messages.value(0).contains(QStringLiteral("99")));
        }
        // Loading rewrites Variables: IdRegistro becomes the id actually opened (0 for a new
        // record), and unrelated entries such as Otra are dropped.
        EXPECT_EQ(
            TOParser(PControl.Variables).Value(QStringLiteral("IdRegistro")).toLongLong(), testCase.recordId);
        EXPECT_FALSE(TOParser(PControl.Variables).HasField(QStringLiteral("Otra")));
    }
}

// After an existing record loads, Variables lists IdRegistro first, followed by each loaded field
// value. The key field Id is left out, and a field with no value gives an empty string.
TEST_F(FormControllerTest, VariablesAfterLoadCarryTheRecord)
{
    PControl.Variables = QStringLiteral("IdRegistro=1");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(1);
    TOParser v(PControl.Variables);
    EXPECT_TRUE(PControl.Variables.startsWith(QStringLiteral("IdRegistro=1;")));
    EXPECT_FALSE(v.HasField(QStringLiteral("Id")));
    EXPECT_EQ(v.Value(QStringLiteral("Nombre")), QStringLiteral("Ana"));
    EXPECT_EQ(v.Value(QStringLiteral("Codigo")), QStringLiteral("42"));
    // A true logical value is written as "1".
    EXPECT_EQ(v.Value(QStringLiteral("Activo")), QStringLiteral("1"));
    EXPECT_EQ(
        v.Value(QStringLiteral("Alta")), QStringLiteral("20240301")); // the literal of data source 1's engine
    EXPECT_EQ(v.Value(QStringLiteral("Limite")), QString());
}

TEST_F(FormControllerTest, TextValueHoldingASemicolonStaysOneVariable)
{
    // A semicolon in a text value is the same character that separates variables, so this checks
    // that the value is not split and cannot override IdRegistro.
    PControl.Variables = QStringLiteral("IdRegistro=1");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(1);
    form.ConjuntoDeDatos()
        ->fieldByName(QStringLiteral("Nombre"))
        .setAsString(QStringLiteral("x;IdRegistro=5"));
    // Rebuilds Variables from the dataset as it is now. It must not post the record, which the
    // Edit check below confirms.
    form.ActualizarVariables();
    TOParser v(PControl.Variables, false);
    EXPECT_EQ(v.Value(QStringLiteral("Nombre")), QStringLiteral("x;IdRegistro=5"));
    EXPECT_EQ(v.Value(QStringLiteral("IdRegistro")), QStringLiteral("1"));
    EXPECT_EQ(form.ConjuntoDeDatos()->state(), TableState::Edit);
}

// Table 12 has one assignment: when a new sale opens after a cliente record was published, the
// cliente Id is copied into Id_cliente.
TEST_F(FormControllerTest, NewRecordTakesTheAssignmentsOfThePublishedRecord)
{
    tabla(12, QStringLiteral("venta2"),
        saleDefinition(
            QStringLiteral("<ASIGNACION><TABLA_ORIGEN>cliente</TABLA_ORIGEN><CAMPO_ORIGEN>Id"
                           "</CAMPO_ORIGEN><CAMPO_DESTINO>Id_cliente</CAMPO_DESTINO></ASIGNACION>")));
    formulario(2, QStringLiteral("Ventas"), 12, QString());
    // Customer record 2 is loaded first, so the published Id is 2.
    PControl.Variables = QStringLiteral("IdRegistro=2");
    FormController customer;
    customer.setTabla(QStringLiteral("formulario"));
    customer.setActualId(1);
    // The assignment applies only when NombreDeTablaAnterior names the source table. With
    // "producto", Id_cliente keeps 0.
    for (const char* source : { "cliente", "producto" }) {
        SCOPED_TRACE(source);
        // The customer record is published again on each pass, before the previous-table name is
        // set.
        customer.ActualizarConjuntoDeDatosGlobal();
        PControl.NombreDeTablaAnterior = QString::fromLatin1(source);
        // Clearing Variables makes the sale form open as a new record (type 1), which is the only
        // case that takes assignments.
        PControl.Variables.clear();
        FormController sale;
        sale.setTabla(QStringLiteral("formulario"));
        sale.setActualId(2);
        EXPECT_EQ(sale.RecordType(), 1);
        EXPECT_EQ(sale.ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(),
            qstrcmp(source, "cliente") == 0 ? 2 : 0);
    }
}

// ConjuntoDeDatosAnterior holds only a weak reference, so the published dataset disappears with
// the form that published it.
TEST_F(FormControllerTest, PublicationEndsWithThePublishingForm)
{
    {
        FormController form;
        form.setTabla(QStringLiteral("formulario"));
        form.setActualId(1);
        form.ActualizarConjuntoDeDatosGlobal();
        EXPECT_TRUE(PControl.ConjuntoDeDatosAnterior.lock());
    }
    EXPECT_FALSE(PControl.ConjuntoDeDatosAnterior.lock());
}

// Parameter forms for data sets 5 and 7 and chart 6 all open as record type 0 on connection 1,
// without the record panel. The dataset holds the parameter rows instead of a table record.
TEST_F(FormControllerTest, ParameterFormsOfDataSetsAndCharts)
{
    // The same parameter table and two-field layout serve data set 5 and chart 6.
    const QString parameters = xmlTable(QStringLiteral("p"),
        xmlField(QStringLiteral("Desde"), QStringLiteral("fecha"))
            + xmlField(QStringLiteral("Region"), QStringLiteral("texto")));
    const QString layout = componentList({ { "campo", "Campo1", "Desde" }, { "campo", "Campo2", "Region" } });
    dataSet(5, QStringLiteral("Ventas"), QStringLiteral("select * from <Prefijo_tablas>venta"), parameters,
        layout);
    insertRow(m_central, QStringLiteral("grafico"),
        { { "Id", 6 }, { "Nombre", QStringLiteral("Grafico") }, { "Parametros", parameters },
            { "Formulario", layout } });
    // The older parameter list: names, types, sizes, captions, then value rows.
    dataSet(7, QStringLiteral("Viejo"), QStringLiteral("select 1"),
        QStringLiteral("Region;\rtexto;\r20;\rRegion;\rNorte;\r"),
        componentList({ { "campo", "Campo1", "Region" } }));
    struct Case {
        const char* tabla;
        int id;
        int controls;
        int rows;
    };
    // Data set 7 uses the older list form with one field and two rows, while the document-form
    // parameters give one row.
    for (const Case& testCase : { Case { "conjunto_dato", 5, 2, 1 }, Case { "grafico", 6, 2, 1 },
             Case { "conjunto_dato", 7, 1, 2 } }) {
        SCOPED_TRACE(testCase.id);
        FormController form;
        form.setTabla(QString::fromLatin1(testCase.tabla));
        form.setActualId(testCase.id);
        EXPECT_EQ(form.RecordType(), 0);
        EXPECT_FALSE(form.panelVisible());
        EXPECT_EQ(form.RecordsConnection(), 1);
        EXPECT_EQ(int(form.controls().size()), testCase.controls);
        EXPECT_EQ(form.ConjuntoDeDatos()->recordCount(), testCase.rows);
        // The layout item name is "Item" followed by the control name.
        EXPECT_TRUE(form.layout().contains(QStringLiteral("ItemCampo1")));
    }
}

// Id 0 builds no controls and keeps a 500 by 200 size. Saving stays enabled under this permission
// triple, and no record type is set.
TEST_F(FormControllerTest, IdZeroGivesAnEmptyFormWithoutEvents)
{
    permissions({ { 11, 0, 2 } });
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(0);
    EXPECT_TRUE(form.controls().empty());
    EXPECT_EQ(form.size(), QSize(500, 200));
    EXPECT_TRUE(form.saveEnabled());
    EXPECT_EQ(form.RecordType(), 0);
}

TEST_F(FormControllerTest, SaveButtonsFollowPermission)
{
    // Only the first permission triple for table 11 enables saving; the second does not.
    for (bool granted : { true, false }) {
        permissions(granted ? QList<std::array<int, 3>> { { 11, 1, 2 } }
                            : QList<std::array<int, 3>> { { 11, 2, 2 } });
        FormController form;
        form.setTabla(QStringLiteral("formulario"));
        form.setActualId(1);
        EXPECT_EQ(form.saveEnabled(), granted);
    }
    // The static list of functions names codes 1 and 2 and ends with the item count.
    EXPECT_EQ(FormController::Funcionalidades(),
        QStringLiteral("Codigo1=1;Nombre1=Visualizar;Codigo2=2;Nombre2=Grabar;Items=2;"));
}

TEST_F(FormControllerTest, EventsAreNotRunWhileDesigning)
{
    PControl.Variables = QStringLiteral("IdRegistro=1");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    // setDisenando must come before setActualId, since loading is the step that decides whether
    // the script's events run. Here the caption keeps its designed text.
    form.setDisenando(true);
    form.setActualId(1);
    EXPECT_EQ(form.readProperty(QStringLiteral("Boton1"), QStringLiteral("Caption")).toString(),
        QStringLiteral("Calcular"));
}

TEST_F(FormControllerTest, RecordValuesForASaveLeaveOutKeysAuditAndWhatDidNotLoad)
{
    // A non-numeric Codigo cannot load into its field, so the form marks it unloaded instead of
    // failing.
    execute(m_data, QStringLiteral("update mn_cliente set Codigo = 'no es numero' where Id = 1"));
    PControl.Variables = QStringLiteral("IdRegistro=1");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(1);
    EXPECT_TRUE(form.unloadedFields().contains(QStringLiteral("Codigo")));
    TvxQuery q;
    q.setTableName(QStringLiteral("cliente"));
    // Writes the save values into q. The key Id and the unloaded Codigo are skipped, and the
    // remaining fields keep their definition order.
    form.AgregarValoresConsulta(q);
    QStringList fields;
    for (const TvxTipoCampo& c : q.Descripcion().Fields)
        fields << c.Campo;
    // The key, and a stored value the form could not show, are never written back.
    EXPECT_EQ(fields,
        QStringList({ QStringLiteral("Nombre"), QStringLiteral("Region"), QStringLiteral("Activo"),
            QStringLiteral("Alta"), QStringLiteral("Limite") }));
    // Index 2 is Activo, stored as the integer 1.
    EXPECT_EQ(q.Descripcion().Fields.at(2).ValorEntero, 1);
}

TEST_F(FormControllerTest, CaptionsAreTranslatedByFormTableIdAndComponent)
{
    // Records each key it is asked for. It returns a caption for ItemCampo1, another for any key
    // ending in the root group's name, and an empty string otherwise.
    struct Translator : CaptionTranslator {
        QStringList asked;
        QString text(const QString& key) override
        {
            asked << key;
            // The key is "Formulario", then "MN", the form table name, the form id, a dot and the
            // component name.
            if (key == QLatin1String("FormularioMNformulario1.ItemCampo1"))
                return QStringLiteral("Name");
            return key.endsWith(QLatin1String(".dxLayoutControl1Group_Root1")) ? QStringLiteral("Root")
                                                                               : QString();
        }
    } translator;
    FormController form;
    form.setTranslator(&translator);
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(1);
    EXPECT_EQ(form.layout().node(QStringLiteral("ItemCampo1")).caption, QStringLiteral("Name"));
    EXPECT_EQ(form.layout().node(form.layout().root()).caption, QStringLiteral("Root"));
    // Components whose lookup returns empty text are still asked for, so ItemBoton1 shows up in
    // the recorded keys.
    EXPECT_TRUE(translator.asked.contains(QStringLiteral("FormularioMNformulario1.ItemBoton1")));
}

TEST_F(FormControllerTest, TheSpacingPreferenceIsNotSavedAsTheUsersArrangement)
{
    // With field spacing turned off the root group gets no indent, and that preference must not be
    // written into the saved design as a Sangria entry.
    PControl.SeparacionCampos = false;
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(1);
    EXPECT_EQ(form.layout().node(form.layout().root()).indent, 0);
    EXPECT_FALSE(form.ObtenerDiseno().contains(QStringLiteral("Sangria=")));
}

// setIdFormulario loads only the form's name and table id. It builds no controls.
TEST_F(FormControllerTest, OlderRoadByFormIdReadsOnlyTheNames)
{
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setIdFormulario(1);
    EXPECT_EQ(form.NombreFormulario(), QStringLiteral("xx_cliente"));
    EXPECT_EQ(form.IdTabla(), 10);
    EXPECT_TRUE(form.controls().empty());
}

// Form 2 binds Campo1 to the reference field Id_cliente. Its script assigns customer 2 during
// LeerDatosFormulario.
TEST_F(FormControllerTest, ScriptSetsAReferenceFieldAndItsDescriptionFollows)
{
    formulario(2, QStringLiteral("Ventas"), 11, componentList({ { "campo", "Campo1", "Id_cliente" } }),
        QStringLiteral(
            "procedure LeerDatosFormulario;\nbegin\n  vxCampoReferenciaAsignarValor('Id_cliente', 2);\n"
            "end;\nbegin\nend."));
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(2);
    EXPECT_EQ(form.ConjuntoDeDatos()->fieldByName(QStringLiteral("Id_cliente")).asInteger(), 2);
    // The reference control's description is refreshed from the customer record the script chose,
    // using the form's one query.
    EXPECT_EQ(form.control(QStringLiteral("Campo1"))->description, QStringLiteral("O'Hara Sur"));
    EXPECT_EQ(form.queryCount(), 1);
}

} // namespace
} // namespace corvel::test
