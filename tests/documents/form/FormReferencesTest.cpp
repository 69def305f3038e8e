/*
 * Covers FormController's reference and related-grid behaviour over the fixture's customers and
 * sales. It exercises assigning, clearing, choosing and opening references, linked labels, the
 * grid's navigator buttons, double click, deletion and refresh, and workspace-dependent data set
 * and form choices. Each test opens a controller with open(form, record), acts through its public
 * methods, and checks three observers: field values, the texts the fake view received, and the
 * actions sent together with PControl.Variables. Failing calls are expected to throw CorvelError
 * and leave the record and view as they were.
 */
#include "FormReferencesFixture.h"

#include "platform/core/CorvelError.h"

namespace corvel::test {
namespace {

TEST_F(FormReferencesTest, AssigningAndClearingAReferenceShowsTheDescription)
{
    // The reference field's description is looked up from the referenced customer when the record
    // loads.
    auto sale = open(2, 3); // sale 3 belongs to customer 2
    EXPECT_EQ(sale->control(QStringLiteral("Campo1"))->description, QStringLiteral("O'Hara Sur"));
    // With withPicker false, id 1 is assigned directly and the field's shown text is updated
    // through the view.
    sale->AsignarReferencia(QStringLiteral("Id_cliente"), 1, false);
    EXPECT_EQ(value(*sale, "Id_cliente"), 1);
    EXPECT_EQ(m_view.texts.value(QStringLiteral("Campo1")), QStringLiteral("Ana Norte"));
    sale->BotonReferencia(1, 2); // the clear button
    EXPECT_EQ(value(*sale, "Id_cliente"), 0);
    EXPECT_EQ(m_view.texts.value(QStringLiteral("Campo1")), QString());
}

TEST_F(FormReferencesTest, AFailedAssignmentChangesNothing)
{
    auto sale = open(2, 3);
    // A field that references no table, and a referenced table that is not registered.
    EXPECT_THROW(sale->AsignarReferencia(QStringLiteral("Monto"), 5, false), CorvelError);
    EXPECT_EQ(sale->ConjuntoDeDatos()->fieldByName(QStringLiteral("Monto")).asFloat(), 7.0);
    // Renaming table 10 leaves cliente unregistered, so the assignment fails before a picker is
    // offered, even with withPicker true.
    execute(m_central, QStringLiteral("update tabla set Nombre = 'otro' where Id = 10"));
    EXPECT_THROW(sale->AsignarReferencia(QStringLiteral("Id_cliente"), 1, true), CorvelError);
    EXPECT_EQ(value(*sale, "Id_cliente"), 2);
    EXPECT_TRUE(m_pickers.calls.isEmpty()); // no picker was offered
    EXPECT_TRUE(m_view.texts.isEmpty());
}

TEST_F(FormReferencesTest, TheDataSetPickerChoosesOrCancels)
{
    auto sale = open(2, 3);
    m_pickers.row = std::nullopt;
    // A null row is a cancel and leaves the reference at 2.
    sale->BotonReferencia(1, 1); // no script statement: the customers' data set in picker mode
    EXPECT_EQ(m_pickers.calls, QStringList { QStringLiteral("conjunto 41") });
    EXPECT_EQ(value(*sale, "Id_cliente"), 2);
    m_pickers.row = 1;
    // SeleccionarReferencia takes the same picker path; row 1 becomes the value and its
    // description is shown.
    sale->SeleccionarReferencia(QStringLiteral("Id_cliente"));
    EXPECT_EQ(value(*sale, "Id_cliente"), 1);
    EXPECT_EQ(m_view.texts.value(QStringLiteral("Campo1")), QStringLiteral("Ana Norte"));
}

TEST_F(FormReferencesTest, TheCustomersPickerDataSetsAreReplaced)
{
    // Removing data set 41 leaves only each case's own data set on table 10. The picker is then
    // asked for a set that depends on the workspace name, matched regardless of case and with
    // suffixes allowed. Under the same workspace, a registered 52 becomes 54 while 55 is kept, and
    // a workspace outside the list keeps its own set.
    execute(m_central, QStringLiteral("delete from conjunto_dato where Id = 41"));
    const struct {
        const char* workspace;
        int dataSet;
        int order;
    } cases[] = {
        { "QUENDA-ARGENTINA", 55, 101 },
        { "quenda-argentina-qa", 55, 101 },
        { "QUENDA-CHILE", 52, 54 },
        { "QUENDA-CHILE-DESA", 52, 54 },
        { "QUENDA-CHILE", 55, 55 },
        { "DEMO", 52, 52 },
    };
    for (const auto& c : cases) {
        execute(m_central, QStringLiteral("delete from conjunto_dato where Id_tabla = 10"));
        dataSetOf(c.dataSet, 10, QStringLiteral("select 1"));
        PControl.NombreEspacioTrabajo = QString::fromLatin1(c.workspace);
        auto sale = open(2, 3);
        m_pickers.calls.clear();
        // Id 0 with withPicker true goes straight to the picker, which logs the data set asked
        // for.
        sale->AsignarReferencia(QStringLiteral("Id_cliente"), 0, true);
        EXPECT_EQ(m_pickers.calls, QStringList { QStringLiteral("conjunto %1").arg(c.order) }) << c.workspace;
    }
}

TEST_F(FormReferencesTest, TheScriptsStatementGoesToTheRecordPicker)
{
    // For Id_cliente the script returns a statement padded with spaces, and only blanks for other
    // fields. The record picker receives it trimmed, on data source 2.
    m_saleScript = QStringLiteral("function ObtenerSentenciaParaSeleccionar(Campo: string): "
                                  "string;\nbegin\n  if Campo = 'Id_cliente' then\n"
                                  "    Result := '  select Id, Nombre from mn_cliente where upper(Nombre) "
                                  "like ''%@Buscar%''  '\n  else\n"
                                  "    Result := '   ';\nend;\nbegin\nend.");
    // The fixture already inserted form 2 with an empty script, so it is deleted and inserted
    // again with this one.
    execute(m_central, QStringLiteral("delete from formulario where Id = 2"));
    formulario(
        2, QStringLiteral("Venta"), 11, componentList({ { "campo", "Campo1", "Id_cliente" } }), m_saleScript);
    auto sale = open(2, 3);
    m_pickers.record = 1;
    sale->SeleccionarReferencia(QStringLiteral("Id_cliente"));
    ASSERT_EQ(m_pickers.calls.size(), 1);
    EXPECT_EQ(m_pickers.calls.first(),
        QStringLiteral("registro 2: select Id, Nombre from mn_cliente where upper(Nombre) like '%@Buscar%'"));
    EXPECT_EQ(value(*sale, "Id_cliente"), 1);
    // The record was published first, for the script's statement to read.
    EXPECT_EQ(PControl.NombreDeTablaAnterior, QStringLiteral("venta"));

    // The script's own assignment replaces ours.
    m_saleScript += QString(); // keep the statement routine
    // The script is extended with CamposReferenciaAsignarValor, which assigns Id + 1, and its
    // single quotes are doubled for the SQL literal. A new controller is opened so the changed
    // script is loaded.
    execute(m_central,
        QStringLiteral("update formulario set Codigo_script = '%1' where Id = 2")
            .arg(QString(m_saleScript)
                     .replace(QStringLiteral("begin\nend."),
                         QStringLiteral(
                             "procedure CamposReferenciaAsignarValor(Campo: string; Id: integer);\nbegin\n"
                             "  vxCampoReferenciaAsignarValor(Campo, Id + 1);\nend;\nbegin\nend."))
                     .replace(QLatin1Char('\''), QLatin1String("''"))));
    auto other = open(2, 3);
    m_pickers.record = 1;
    other->SeleccionarReferencia(QStringLiteral("Id_cliente"));
    // Picker row 1 plus the script's +1 gives 2.
    EXPECT_EQ(value(*other, "Id_cliente"), 2);
}

TEST_F(FormReferencesTest, OpeningAReferenceOrALinkedLabelSendsTheForm)
{
    auto sale = open(2, 3);
    // Button 0 opens the referenced customer in form 1, the only form of its table so far, with
    // IdRegistro=2.
    sale->BotonReferencia(1, 0);
    EXPECT_EQ(m_sent,
        QStringList {
            QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=1;Disenando=0 | IdRegistro=2") });
    // A second form of the table: the picker chooses; Cancel opens nothing.
    formulario(3, QStringLiteral("Cliente corto"), 10, QString());
    // Once form 3 is also allowed, the controller asks chooseForm with the list "*". An answer of
    // 0 sends nothing.
    permissions({ { 11, 1, 1 }, { 11, 2, 1 }, { 11, 3, 1 } });
    m_sent.clear();
    sale->LimpiarReferencia(QStringLiteral("Id_cliente"));
    m_pickers.formulario = 0;
    sale->AbrirReferencia(QStringLiteral("Id_cliente"));
    EXPECT_EQ(m_pickers.calls, QStringList { QStringLiteral("formularios * de 10") });
    EXPECT_TRUE(m_sent.isEmpty());
    m_pickers.formulario = 3;
    sale->AbrirReferencia(QStringLiteral("Id_cliente")); // empty: a new customer
    EXPECT_EQ(m_sent,
        QStringList {
            QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=3;Disenando=0 | IdRegistro=0") });

    // A label linked to the field opens its record; with the field empty it opens nothing.
    const QString label = sale->AgregarEtiqueta(
        0, 0, 50, 20, QString(), QString(), QStringLiteral("Cliente"), 0, QStringLiteral("Id_cliente"));
    m_sent.clear();
    // The label was added with Id_cliente as its last argument. With that field cleared, a click
    // sends nothing; after assigning 2 it opens record 2 in form 3, which the picker still
    // answers.
    sale->ClickEtiqueta(label);
    EXPECT_TRUE(m_sent.isEmpty());
    sale->AsignarReferencia(QStringLiteral("Id_cliente"), 2, false);
    sale->ClickEtiqueta(label);
    EXPECT_EQ(m_sent,
        QStringList {
            QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=3;Disenando=0 | IdRegistro=2") });
    // Extra data naming another table wins over the definition.
    sale->setExtraDataTable(QStringLiteral("DRef_Id_cliente=NombreTabla%3Dventa%3B;"));
    m_pickers.calls.clear();
    // The extra data points the label at table venta, so form 2 opens while the record id stays 2.
    sale->ClickEtiqueta(label);
    EXPECT_EQ(m_sent.last(),
        QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=0 | IdRegistro=2"));
}

TEST_F(FormReferencesTest, RelatedGridButtonsAndDoubleClick)
{
    using B = FormController::NavigatorButton;
    auto customer = open(1, 1);
    TvxQuery* grid = customer->query(customer->control(QStringLiteral("Grilla"))->query);
    ASSERT_EQ(grid->RecordCount(), 2);
    // Insert only shows "Agregando". Agregar sends the sale form for a new record, and Modificar
    // sends the selected row's sale (row 1 is sale 2). Modificar without a row and Other do
    // nothing.
    const struct {
        B button;
        int row;
        const char* sent; // empty: nothing sent
        const char* message;
    } cases[] = {
        { B::Insert, 0, "", "Agregando" },
        { B::Agregar, 0, "Accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=0 | IdRegistro=0", "" },
        { B::Modificar, 1, "Accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=0 | IdRegistro=2", "" },
        { B::Modificar, -1, "", "" },
        { B::Other, 0, "", "" },
    };
    for (const auto& c : cases) {
        m_sent.clear();
        m_view.messages.clear();
        customer->BotonNavegadorGrilla(QStringLiteral("Grilla"), c.button, c.row);
        EXPECT_EQ(m_sent.value(0), QString::fromUtf8(c.sent)) << int(c.button);
        EXPECT_EQ(m_view.messages.value(0), QString::fromUtf8(c.message)) << int(c.button);
    }
    m_sent.clear();
    // A double click on row 0 opens sale 1 in form 2.
    customer->DobleClicGrilla(QStringLiteral("Grilla"), 0);
    EXPECT_EQ(m_sent.value(0),
        QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=0 | IdRegistro=1"));
    permissions({ { 11, 2, 1 } }); // without "Modificar" on the data set a double click opens nothing
    m_sent.clear();
    customer->DobleClicGrilla(QStringLiteral("Grilla"), 0);
    EXPECT_TRUE(m_sent.isEmpty());

    // A record never saved cannot have related rows yet.
    auto created = open(1, 0);
    // Record 0 was never saved, so Agregar is refused with a message and nothing is sent.
    m_sent.clear();
    created->BotonNavegadorGrilla(QStringLiteral("Grilla"), B::Agregar, -1);
    EXPECT_TRUE(m_sent.isEmpty());
    EXPECT_EQ(m_view.messages.last(),
        QStringLiteral(
            "Debe grabar el registro actual antes de crear un registro relacionado en otra tabla"));
}

TEST_F(FormReferencesTest, DeletingARelatedRowAsksMarksAndRefreshes)
{
    auto customer = open(1, 1);
    TvxQuery* grid = customer->query(customer->control(QStringLiteral("Grilla"))->query);
    // Sale 9 is inserted behind the grid, so a rerun of the grid's query can be told apart from
    // its old rows.
    execute(m_data, QStringLiteral("insert into mn_venta (Id, Id_cliente, Monto) values (9, 1, 1)"));
    m_pickers.reply = false;
    // Eliminar on row 0, sale 1, first asks for confirmation, and a No leaves the query untouched.
    customer->BotonNavegadorGrilla(QStringLiteral("Grilla"), FormController::NavigatorButton::Eliminar, 0);
    EXPECT_EQ(m_pickers.calls, QStringList { QStringLiteral("¿Desea realmente eliminar este registro?") });
    EXPECT_EQ(grid->RecordCount(), 2); // No: nothing deleted, nothing run again

    m_pickers.reply = true;
    customer->BotonNavegadorGrilla(QStringLiteral("Grilla"), FormController::NavigatorButton::Eliminar, 0);
    TvxQuery q;
    q.setParametrosConexion(m_data);
    q.setSQL(QStringLiteral("select vx_Estado, vx_Usuario_modificacion from mn_venta where Id = 1"));
    q.Open();
    // The delete sets vx_Estado to 0 and stamps the modifying user. Data set 40 hides status 0, so
    // the rerun shows sales 2 and 9.
    EXPECT_EQ(q.FieldByName(QStringLiteral("vx_Estado")).asInteger(), 0); // marked, not removed
    EXPECT_EQ(q.FieldByName(QStringLiteral("vx_Usuario_modificacion")).asInteger(), 7);
    ASSERT_EQ(grid->RecordCount(), 2); // run again: sale 1 gone, sale 9 there
    EXPECT_EQ(grid->FieldByName(QStringLiteral("Id")).asInteger(), 2);

    // A row that is not there any more is said so.
    customer->EliminarRegistroRelacionado(40, 77);
    EXPECT_EQ(
        m_view.messages.last(), QStringLiteral("No se eliminó el registro 77 de la tabla venta: no existe"));
}

TEST_F(FormReferencesTest, AFailingGridRefreshIsReportedAndTheOthersRun)
{
    // Notes over mn_nota is a second grid whose table is then dropped. The refresh throws an error
    // naming data set 42, yet Grilla still reruns and shows sale 9, so one failing grid does not
    // stop the others.
    execute(m_data, QStringLiteral("create table mn_nota (Id integer, Id_cliente integer)"));
    dataSetOf(42, 0, QStringLiteral("select Id from <Prefijo_tablas>nota where Id_cliente = @IdRegistro"));
    execute(m_central,
        QStringLiteral("update formulario set Datos_layout = '%1' where Id = 1")
            .arg(componentList({ { "conjunto-datos", "Notas", "", "", "42" },
                { "conjunto-datos", "Grilla", "", "", "40" } })));
    auto customer = open(1, 1);
    ASSERT_TRUE(customer->buildErrors().isEmpty());
    execute(m_data, QStringLiteral("drop table mn_nota"));
    execute(m_data, QStringLiteral("insert into mn_venta (Id, Id_cliente, Monto) values (9, 1, 1)"));
    try {
        customer->ActualizarTodosLosConjuntosDeDatos();
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("42: "))) << e.message().toStdString();
    }
    EXPECT_EQ(customer->query(customer->control(QStringLiteral("Grilla"))->query)->RecordCount(), 3);
}

TEST_F(FormReferencesTest, TheCustomersActivityFormsIncidentsAndTeamMembers)
{
    // Under this workspace, data set 50 maps each activity type to a fixed form, and the third
    // section of the sent action is Id=<form>. The type spelled without its accent matches none
    // and sends nothing, and no picker is consulted.
    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
    auto activities = std::make_shared<MemTable>();
    activities->addField(QStringLiteral("Tipo"), FieldKind::Text);
    activities->open();
    const struct {
        const char* type;
        const char* sent;
    } cases[] = {
        { "Documentación", "Id=23" },
        { "Reunión", "Id=22" },
        { "Llamada", "Id=20" },
        { "Mensaje", "Id=25" },
        { "Nota", "Id=24" },
        { "Tarea", "Id=21" },
        { "Reunion", "" },
    };
    dataSetOf(50, 5, QStringLiteral("select 1"));
    auto customer = open(1, 1);
    for (const auto& c : cases) {
        // One row per case is appended to the shared table and passed by index, so each call reads
        // that row's type from column 1.
        const int r = activities->appendRow();
        activities->setValue(r, 1, QString::fromUtf8(c.type));
        m_sent.clear();
        customer->MostrarFormularioDeConjunto(50, 8, activities.get(), r);
        EXPECT_EQ(m_sent.value(0).section(QLatin1Char(';'), 2, 2), QString::fromUtf8(c.sent)) << c.type;
    }
    EXPECT_TRUE(m_pickers.calls.isEmpty());

    // Data source 3: the team member row is removed, not marked.
    const QString crm = sqliteParameters(m_dir.filePath(QStringLiteral("crm.db")), QString());
    // Data set 51 uses data source 3, a separate SQLite file. There the delete removes the row
    // instead of marking it, leaving only member 5.
    registerDataSource(m_central, 3, crm);
    execute(crm,
        QStringLiteral("create table Company_Team_Member (Company_Team_Member_Id integer, Nombre text)"));
    execute(crm, QStringLiteral("insert into Company_Team_Member values (4, 'a'), (5, 'b')"));
    tabla(12, QStringLiteral("Company_Team_Member"), QString(), 3);
    dataSetOf(51, 12, QStringLiteral("select 1"), QString(), 3);
    m_pickers.reply = true;
    customer->EliminarRegistroRelacionado(51, 4);
    TvxQuery q;
    q.setParametrosConexion(crm);
    q.setSQL(QStringLiteral("select Company_Team_Member_Id from Company_Team_Member"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Company_Team_Member_Id")).asInteger(), 5);
}

TEST_F(FormReferencesTest, TheCustomersIncidentFormFiltersItsGridsByItsRecord)
{
    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
    // Form 19's grid statement hard-codes Support_Incident_Id=0, yet under this workspace it is
    // filtered by the open record. Record 2 therefore shows its two incidents, not the single row
    // with 0.
    execute(m_data, QStringLiteral("create table mn_incidente (Id integer, Support_Incident_Id integer)"));
    execute(m_data, QStringLiteral("insert into mn_incidente values (1, 0), (2, 2), (3, 2)"));
    dataSetOf(43, 0,
        QStringLiteral("select t1.Id from <Prefijo_tablas>incidente t1 where t1.Support_Incident_Id=0"));
    formulario(
        19, QStringLiteral("Incidente"), 10, componentList({ { "conjunto-datos", "Grilla", "", "", "43" } }));
    auto incident = open(19, 2);
    incident->ActualizarTodosLosConjuntosDeDatos();
    EXPECT_EQ(incident->query(incident->control(QStringLiteral("Grilla"))->query)->RecordCount(), 2);
}

} // namespace
} // namespace corvel::test
