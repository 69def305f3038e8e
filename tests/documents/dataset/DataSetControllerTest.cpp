/*
 * Checks how DataSetController turns a data set id into a loaded definition, runs its statement at
 * once or only on Actualizar, takes column captions from the translator, and saves the user's grid
 * layout to the layout store at the next run, then restores it. Further cases cover the rule that
 * extends the statement from the previously open form, the parameter form that publishes variables
 * before a run, and the program functions that scripts can call. The SQLite-backed
 * CacheUserLayoutStore is tested against a real file, and a store whose every call throws shows
 * how layout failures are reported.
 */
#include "DataSetFixture.h"

#include "documents/dataset/CacheUserLayoutStore.h"
#include "documents/dataset/DataSetController.h"
#include "documents/dataset/StoredGridLayout.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"

#include <QFile>

namespace corvel::test {
namespace {

class DataSetControllerTest : public CentralFixture {
protected:
    // Unlike the commands fixture, every main-callback message is recorded, empty ones included,
    // so a run shows up as an empty string.
    std::unique_ptr<DataSetController> create()
    {
        DataSetController::Services s { m_view, m_store, &m_translator, nullptr, nullptr,
            [this](const QString& l) { m_log.append(l); } };
        auto c = std::make_unique<DataSetController>(std::move(s));
        c->setCallBackPrincipal([this](const QString& m) { m_messages.append(m); });
        return c;
    }
    // Captions as "field=caption" pairs, so one comparison shows both the generated field names
    // and the translated titles.
    QStringList titles() const
    {
        QStringList t;
        for (const GridColumn& c : m_view.state.columns)
            t.append(c.name + QLatin1Char('=') + c.caption);
        return t;
    }

    FakeDataSetGrid m_view;
    MemoryLayoutStore m_store;
    FakeTranslator m_translator;
    QStringList m_log;
    QStringList m_messages;
};

TEST_F(DataSetControllerTest, ImmediateLoadRunsWithPrefixAndTranslatedCaptions)
{
    // The placeholder has to resolve to the table the other tests name mn_venta, since three rows
    // come back.
    define(5, QStringLiteral("Ventas"), QStringLiteral("select * from <PREFIJO_tablas>venta order by Id"), 1);
    // Translations are looked up by data set id and field name; Campo3 is the only one given, so
    // the other captions keep their column names.
    m_translator.texts[QStringLiteral("ConjuntoDeDatoMN5.Campo3")] = QStringLiteral("Importe");
    auto c = create();
    c->setActualId(5);
    EXPECT_TRUE(c->loaded());
    EXPECT_EQ(c->Nombre(), QStringLiteral("Ventas"));
    ASSERT_NE(m_view.rows, nullptr);
    EXPECT_EQ(m_view.rows->rowCount(), 3);
    EXPECT_EQ(titles(), QStringList({ "Campo1=Id", "Campo2=Region", "Campo3=Importe", "Campo4=Fecha" }));
    // One immediate load sends exactly one empty message, which is the run notification.
    EXPECT_EQ(m_messages, QStringList({ QString() }));
    EXPECT_EQ(m_view.settings, 1); // first run: no stored layout
    EXPECT_TRUE(m_log.contains(QStringLiteral("Datos vacios")));

    // A second run keeps the captions and sends a second notification.
    c->Actualizar();
    EXPECT_EQ(titles(), QStringList({ "Campo1=Id", "Campo2=Region", "Campo3=Importe", "Campo4=Fecha" }));
    EXPECT_EQ(m_messages.size(), 2);
}

TEST_F(DataSetControllerTest, IdWithoutRowLoadsNothingAndActualizarDoesNothing)
{
    auto c = create();
    // No definition row exists for id 99, so nothing is loaded and closeDocument has no layout to
    // save.
    c->setActualId(99);
    EXPECT_FALSE(c->loaded());
    EXPECT_EQ(c->Nombre(), QString());
    c->Actualizar();
    EXPECT_EQ(m_view.rows, nullptr);
    EXPECT_TRUE(m_messages.isEmpty());
    c->closeDocument();
    EXPECT_TRUE(m_store.saved.isEmpty());
}

TEST_F(DataSetControllerTest, NoImmediateLoadWaitsForActualizarAndKeepsStoredLayoutOnClose)
{
    define(6, QStringLiteral("Diferido"), QStringLiteral("select Id, Monto from mn_venta"), 0);
    // A stored layout seeded in advance, which closing without any run must not overwrite.
    m_store.rows[QStringLiteral("7/6/6/Grilla")] = QStringLiteral("guardado");
    auto c = create();
    c->setActualId(6);
    EXPECT_TRUE(c->loaded());
    EXPECT_EQ(m_view.rows, nullptr);
    EXPECT_TRUE(m_messages.isEmpty());
    c->closeDocument();
    EXPECT_EQ(m_store.rows.value(QStringLiteral("7/6/6/Grilla")), QStringLiteral("guardado"));

    c->Actualizar();
    ASSERT_NE(m_view.rows, nullptr);
    EXPECT_EQ(m_view.rows->rowCount(), 3);
}

TEST_F(DataSetControllerTest, SecondRunSavesTheFirstRunsLayoutAndRestoresIt)
{
    define(8, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    auto c = create();
    c->setActualId(8);
    ASSERT_TRUE(m_store.saved.isEmpty());

    // The user groups by Region, widens Monto and adds a footer sum.
    m_view.state.groupBy(QStringLiteral("Campo1"));
    m_view.state.columns[1].width = 140;
    m_view.state.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, "#,0.00", "Campo2" } });
    const GridState array = m_view.state;

    c->Actualizar();
    ASSERT_EQ(m_store.saved.size(), 1);
    // Starts from default columns (width 100, no grouping) so that applying the saved text has to
    // restore the width of 140, the grouping and the footer sum on its own.
    GridState saved;
    saved.columns = array.columns;
    for (GridColumn& col : saved.columns) {
        col.width = 100;
        col.groupIndex = -1;
    }
    StoredGridLayout::apply(saved, m_store.saved[0]);
    EXPECT_EQ(saved, array);
    EXPECT_EQ(m_view.state, array);
    EXPECT_EQ(m_view.settings, 1);
}

TEST_F(DataSetControllerTest, TotalsOfATranslatedColumnSurviveTheNextRun)
{
    define(8, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    m_translator.texts[QStringLiteral("ConjuntoDeDatoMN8.Campo2")] = QStringLiteral("Importe (CLP)");
    auto c = create();
    c->setActualId(8);
    m_view.state.setSummaries({ { SummaryPlacement::Group, SummaryKind::Sum, "#,#", "Campo2" } });
    c->Actualizar();
    // The summary is stored by its translated caption, yet on restore it points back at field
    // Campo2.
    ASSERT_TRUE(m_store.saved.first().contains(QStringLiteral("<COLUMNA>Importe (CLP)</COLUMNA>")));
    ASSERT_EQ(m_view.state.summaries.size(), 1);
    EXPECT_EQ(m_view.state.summaries[0].column, QStringLiteral("Campo2"));
}

TEST_F(DataSetControllerTest, CompanyRuleExtendsTheStatementOnceFromTheFormOpenBefore)
{
    define(52, QStringLiteral("Incidentes"), QStringLiteral("select Id from mn_venta t1 where 1=1"), 0);
    auto previous = std::make_shared<MemTable>();
    previous->addField(QStringLiteral("Company_Id"), FieldKind::Int64);
    previous->append();
    previous->fieldByName(QStringLiteral("Company_Id")).setValue(17);
    previous->post();
    // The previous form's data set carries Company_Id 17, which the rule appends to the statement
    // as "and t1.Company_Id=17".
    PControl.ConjuntoDeDatosAnterior = previous;
    PControl.NombreDeTablaAnterior = QStringLiteral("Support_Incident");

    struct Case {
        const char* workspace;
        const char* statement;
    };
    for (const Case& testCase :
        { Case { "quenda-chile", "select Id from mn_venta t1 where 1=1 and t1.Company_Id=17" },
            Case { "OTRO", "select Id from mn_venta t1 where 1=1" } }) {
        // The rule applies only under the first workspace name; under any other the statement
        // stays unchanged.
        PControl.NombreEspacioTrabajo = QString::fromLatin1(testCase.workspace);
        auto c = create();
        c->setActualId(52);
        EXPECT_EQ(c->definition().Sentencias, QString::fromLatin1(testCase.statement)) << testCase.workspace;
    }
}

TEST_F(DataSetControllerTest, ParameterFormOnlyWithBothTextsAndPublishingBeforeEveryRun)
{
    struct Formulario : DataSetParameterForm {
        // Publishes Desde=2, so "Id > @Desde" keeps only Id 3 and the run returns one row instead
        // of three.
        void ActualizarVariables() override { PControl.Variables = QStringLiteral("Desde=2;"); }
    };
    struct Case {
        const char* parameters;
        const char* formulario;
        bool created;
    };
    // The form is created only when both Parametros and Formulario are non-empty; the factory
    // receives the data set id 30.
    const Case cases[] = { { "Desde=0;", "<Formulario/>", true }, { "Desde=0;", "", false },
        { "", "<Formulario/>", false } };
    for (const Case& testCase : cases) {
        define(30, QStringLiteral("Con parametros"),
            QStringLiteral("select Id from mn_venta where Id > @Desde"), 1);
        execute(m_central,
            QStringLiteral("update conjunto_dato set Parametros = '%1', Formulario = '%2' where Id = 30")
                .arg(QLatin1String(testCase.parameters), QLatin1String(testCase.formulario)));
        PControl.Variables = QStringLiteral("Desde=0;");
        QList<qint64> orders;
        DataSetController::Services s { m_view, m_store, nullptr, nullptr,
            [&](qint64 id) {
                orders << id;
                return std::make_unique<Formulario>();
            },
            [](const QString&) {} };
        DataSetController c(std::move(s));
        c.setActualId(30);
        EXPECT_EQ(orders, testCase.created ? QList<qint64>({ 30 }) : QList<qint64>())
            << testCase.parameters << testCase.formulario;
        ASSERT_NE(m_view.rows, nullptr);
        EXPECT_EQ(m_view.rows->rowCount(), testCase.created ? 1 : 3);
        // Removes data set 30 so the next case defines it again from scratch.
        execute(m_central, QStringLiteral("delete from conjunto_dato where Id = 30"));
    }
}

TEST_F(DataSetControllerTest, VxBuscadorGeneralSetsVariablesAndAsksForTheForm)
{
    define(9, QStringLiteral("Con script"), QStringLiteral("select 1 as Id"), 0);
    auto c = create();
    c->setPageLabel(4);
    c->setActualId(9);
    PControl.Variables = QStringLiteral("Otra=1;");
    c->script().setCode(QStringLiteral("procedure Abrir; begin vxBuscadorGeneral(12, 34); end; begin end."));
    c->EjecutarSubrutinaScript(QStringLiteral("Abrir"));
    // vxBuscadorGeneral replaces Variables entirely, dropping Otra=1, and requests form 12 for
    // record 34.
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=34"));
    EXPECT_EQ(m_messages,
        QStringList({ QStringLiteral(
            "Accion=MostrarFormulario;Tabla=formulario;Id=12;Disenando=0;PaginaOrigen=4") }));
}

TEST_F(DataSetControllerTest, ScriptsSeeTheQueryAndTheProgramsScriptFunctions)
{
    define(9, QStringLiteral("Con script"), QStringLiteral("select 1 as Id union all select 2"), 1);
    auto c = create();
    c->setActualId(9);
    PControl.Variables = QString();
    c->script().setCode(QStringLiteral("procedure Contar; begin "
                                       "vxAsignarVariable('Filas', IntToStr(ConjuntoDeDatos.RecordCount)); "
                                       "vxMostrarConjuntoDeDatos(7); end; begin end."));
    m_messages.clear();
    c->EjecutarSubrutinaScript(QStringLiteral("Contar"));
    // The script reads the loaded query's two rows, and vxAsignarVariable writes "Filas=2;" into
    // the emptied Variables.
    EXPECT_EQ(PControl.Variables, QStringLiteral("Filas=2;"));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.first().contains(QStringLiteral("MostrarConjuntoDeDatos")))
        << m_messages.first().toStdString();
}

TEST(Funcionalidades, ListsTheTenCodes)
{
    // Ten code/name pairs, followed by an Items count of 10.
    const QString f = DataSetController::Funcionalidades();
    EXPECT_TRUE(f.startsWith(QStringLiteral("Codigo1=1;Nombre1=Visualizar;Codigo2=2;Nombre2=Actualizar;")));
    EXPECT_TRUE(f.endsWith(QStringLiteral("Codigo10=10;Nombre10=Importar;Items=10;")));
}

TEST(CacheUserLayoutStore, CreatesTheTableAndStoresTextWithApostrophesBound)
{
    QTemporaryDir dir;
    // The start-up cache: encrypted, its folder not made yet.
    const QString file = dir.filePath(QStringLiteral("Dravik/Vantix/baselocal.db"));
    const QString connectString = QStringLiteral("Provider Name=sqlite;Direct=True;Encryption Key=clave;"
                                                 "Database=%1;Force Create Database=True")
                                      .arg(file);
    // Opening has to create the missing folder as well as the configuration table.
    CacheUserLayoutStore store(connectString);
    QStringList log;
    store.setLog([&](const QString& l) { log.append(l); });
    const UserLayoutStore::Clave key { 1, 6, 5, QStringLiteral("Grilla") };
    // A key that was never saved reads back as nullopt, not as an empty string.
    EXPECT_EQ(store.read(key), std::nullopt);

    store.save(key, QStringLiteral("<C>O'Higgins ñ</C>"));
    EXPECT_TRUE(log.contains(QStringLiteral("Insertando Registro")));
    store.save(key, QStringLiteral("<C>'segunda'</C>"));
    EXPECT_TRUE(log.contains(QStringLiteral("Modificando Registro")));
    EXPECT_EQ(store.read(key), QStringLiteral("<C>'segunda'</C>"));
    // Keys that differ only in one id are stored separately.
    EXPECT_EQ(store.read({ 1, 6, 6, QStringLiteral("Grilla") }), std::nullopt);

    // A second store opened on the same file reads what the first one wrote.
    CacheUserLayoutStore other(connectString);
    EXPECT_EQ(other.read(key), QStringLiteral("<C>'segunda'</C>"));
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_FALSE(bytes.readAll().contains("configuracion_usuario")) << "the file is encrypted";
    // Clears the shared connection cache so later tests do not reuse this temporary file's
    // connection.
    ConnectionCache::session().clear();
}

} // namespace
} // namespace corvel::test

namespace corvel::test {
namespace {

// Every read and every save throws, standing in for a layout database that cannot be used.
struct BrokenLayoutStore : MemoryLayoutStore {
    std::optional<QString> read(const Clave&) override
    {
        throw CorvelError(QStringLiteral("database is locked"));
    }
    void save(const Clave&, const QString&) override { throw CorvelError(QStringLiteral("disk I/O error")); }
};

TEST_F(CentralFixture, LayoutFailuresShowTheRowsAndReportOnlyTheMessage)
{
    define(5, QStringLiteral("Ventas"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    FakeDataSetGrid view;
    BrokenLayoutStore store;
    DataSetController c({ view, store, nullptr, nullptr, nullptr, [](const QString&) {} });
    // The read failure surfaces from setActualId, but only after the rows and both columns are
    // already shown in the view.
    EXPECT_THROW(c.setActualId(5), CorvelError);
    ASSERT_NE(view.rows, nullptr);
    EXPECT_EQ(view.state.columns.size(), 2);

    // A save failure is caught and only its message text reaches the view.
    c.GrabarConfiguracionGrilla();
    EXPECT_EQ(view.messages, QStringList({ QStringLiteral("disk I/O error") }));
}

} // namespace
} // namespace corvel::test
