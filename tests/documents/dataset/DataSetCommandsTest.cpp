// The record commands of the data-set viewer: opening, adding and deleting the selected row
// through the table's forms, as the ribbon and a double click reach them.

#include "DataSetFixture.h"

#include "documents/common/FormPickerList.h"
#include "documents/dataset/DataSetController.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/MessageService.h"
#include "support/GrantedPermissions.h"
#include "support/RecordedMessages.h"

namespace corvel::test {
namespace {

// Lets each case pick the selected table row that the controller reads through currentRow; -1
// stands for no selection, as the "no row selected" and Eliminar cases use it.
struct FakeGrid : FakeDataSetGrid {
    int row = -1;
    int currentRow() const override { return row; }
};

// Forms of table 1 (mn_venta): Zeta and Alfa permitted, Borrado deleted, Ajeno not permitted.
class DataSetCommandsTest : public CentralFixture {
protected:
    // Builds a central catalogue of five forms, four on table 1 and one on table 2, so the
    // picker's list can be checked against deletion state, permission and owning table at once.
    void SetUp() override
    {
        CentralFixture::SetUp();
        execute(m_central,
            QStringLiteral(
                "create table formulario (Id integer, vx_Estado integer, Id_tabla integer, Nombre text)"));
        execute(m_central,
            QStringLiteral("insert into formulario values (10, 1, 1, 'Zeta'), (11, 1, 1, 'Alfa'), "
                           "(12, 0, 1, 'Borrado'), (13, 1, 1, 'Ajeno'), (14, 1, 2, 'Otra tabla')"));
        execute(m_central,
            QStringLiteral("create table tabla (Id integer, Nombre text, Id_origen_dato integer)"));
        execute(m_central, QStringLiteral("insert into tabla values (1, 'venta', 2)"));
        // vx_Estado defaults to 1, so every existing row starts in the state the Eliminar test
        // reads back as its baseline { 1, 1, 1 } before any delete.
        execute(m_data, QStringLiteral("alter table mn_venta add column vx_Estado integer default 1"));
        execute(m_data, QStringLiteral("alter table mn_venta add column vx_Fecha_modificacion text"));
        execute(m_data, QStringLiteral("alter table mn_venta add column vx_Usuario_modificacion integer"));
        // Form 13 is left out of the grants, which keeps Ajeno out of the picker; form 12 is
        // granted but is still left out because its vx_Estado is 0.
        allow({ 10, 11, 12 });
        define(5, QStringLiteral("Ventas"),
            QStringLiteral("select Id, Region, Monto from mn_venta order by Id"), 1);
        // Links data set 5 to table 1; the data set 7 case below shows that a data set left
        // without this link opens, asks and deletes nothing.
        execute(m_central, QStringLiteral("update conjunto_dato set Id_tabla = 1 where Id = 5"));
        // A known prior value, so a test can tell a Variables string the command left alone from
        // one it rewrote.
        PControl.Variables = QStringLiteral("Anterior=1");
    }

    // Replaces every grant with the given form ids, so each call starts from no permissions; an
    // empty list leaves every form forbidden.
    void allow(const QList<qint64>& forms)
    {
        m_grants.clear();
        for (qint64 id : forms)
            m_grants.grant(11, id, 1);
        m_grants.install();
    }

    // A non-empty main-callback message is recorded as a form request, while an empty one only
    // counts as a re-run in m_runs; the picker records the names FormPickerList offers for the
    // list and table it is given and answers with m_choice.
    std::unique_ptr<DataSetController> create(int id = 5)
    {
        DataSetController::Services s { m_view, m_store, nullptr, nullptr, nullptr, [](const QString&) {} };
        auto c = std::make_unique<DataSetController>(std::move(s));
        c->setCallBackPrincipal([this](const QString& m) {
            if (!m.isEmpty())
                m_messages.append(m);
            else
                ++m_runs;
        });
        c->setPageLabel(4);
        c->messages = &m_questions;
        c->chooseForm = [this](const QString& list, qint64 tableId) {
            m_offered.clear();
            for (const auto& f : FormPickerList::read(list, tableId))
                m_offered.append(f.name);
            // 0 plays the part of a cancelled picker, as in the "picker cancelled" case.
            return m_choice;
        };
        // Set last, once every callback is wired, because loading the data set already reports
        // through the main callback.
        c->setActualId(id);
        return c;
    }

    // The request a form open is expected to send; PaginaOrigen=4 comes from setPageLabel(4) in
    // create.
    static QString open(qint64 formulario)
    {
        return QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=%1;Disenando=0;PaginaOrigen=4")
            .arg(formulario);
    }

    FakeGrid m_view;
    MemoryLayoutStore m_store;
    RecordedMessages m_questions;
    QStringList m_messages;
    QStringList m_offered;
    GrantedPermissions m_grants;
    // Alfa's form id, so a picker that is not told otherwise chooses Alfa.
    qint64 m_choice = 11;
    int m_runs = 0;
};

TEST_F(DataSetCommandsTest, ModificarAndAgregarOpenTheChosenFormOnTheSelectedRecord)
{
    struct Case {
        const char* name;
        bool add;
        int row; // the selected table row, -1 none
        qint64 choice; // the picker's answer
        const char* variables; // expected; empty: unchanged
        qint64 formulario; // 0: nothing sent
    };
    // "second row" selects table row 1; the statement orders by Id, so that row holds Id 2 and
    // IdRegistro=2 is expected. "add" sends IdRegistro=0 whatever row is selected.
    for (const Case& testCase : { Case { "no row selected", false, -1, 11, "", 0 },
             Case { "second row", false, 1, 11, "IdRegistro=2", 11 },
             Case { "picker cancelled", false, 2, 0, "", 0 },
             Case { "add", true, -1, 10, "IdRegistro=0", 10 } }) {
        SCOPED_TRACE(testCase.name);
        m_messages.clear();
        m_offered.clear();
        // Reset on every pass, because an earlier case may have rewritten Variables and this case
        // compares against "Anterior=1".
        PControl.Variables = QStringLiteral("Anterior=1");
        auto c = create();
        m_view.row = testCase.row;
        m_choice = testCase.choice;
        // The count before the command, so the check below proves that exactly one layout save
        // happened.
        const int saved = m_store.saved.size();
        testCase.add ? c->Agregar() : c->Modificar();
        EXPECT_EQ(
            PControl.Variables, *testCase.variables ? QString::fromLatin1(testCase.variables) : "Anterior=1");
        EXPECT_EQ(
            m_messages, testCase.formulario ? QStringList { open(testCase.formulario) } : QStringList());
        // The picker and the save are checked only when a row is selected or a record is added;
        // "picker cancelled" is included because it still selects row 2.
        if (testCase.row >= 0 || testCase.add) {
            // The names come back sorted: Alfa before Zeta, although Zeta has the lower id 10.
            EXPECT_EQ(m_offered, QStringList({ "Alfa", "Zeta" })) << "deleted and forbidden forms left out";
            EXPECT_EQ(m_store.saved.size(), saved + 1) << "the layout is saved first";
        }
    }
}

TEST_F(DataSetCommandsTest, TheFormListAndThePermissionsDecideWhatIsOffered)
{
    struct Case {
        const char* name;
        const char* list;
        QList<qint64> allowed;
        QStringList offered;
    };
    // "*" and an empty list both offer every permitted, non-deleted form of table 1. In "10, 13,x"
    // the spaces are tolerated and "x" yields nothing, so Zeta and Ajeno remain. Form 14 never
    // appears because only table 1 is read.
    for (const Case& testCase : { Case { "every form", "*", { 10, 11, 12, 13 }, { "Ajeno", "Alfa", "Zeta" } },
             Case { "empty list", "", { 10, 11 }, { "Alfa", "Zeta" } },
             Case { "restricted", "10, 13,x", { 10, 11, 13 }, { "Ajeno", "Zeta" } },
             Case { "listed but denied", "13", { 10, 11 }, {} },
             Case { "deleted though listed", "12", { 12 }, {} } }) {
        SCOPED_TRACE(testCase.name);
        allow(testCase.allowed);
        QStringList names;
        for (const auto& f : FormPickerList::read(QString::fromLatin1(testCase.list), 1))
            names.append(f.name);
        EXPECT_EQ(names, testCase.offered);
    }
}

TEST_F(DataSetCommandsTest, OnePermittedFormOpensWithoutThePickerAndNoneOpensNothing)
{
    // With a single permitted form, Modificar sends form 10 directly and the picker is never
    // called.
    allow({ 10 });
    auto c = create();
    m_view.row = 0;
    c->Modificar();
    EXPECT_TRUE(m_offered.isEmpty()) << "the picker was not shown";
    EXPECT_EQ(m_messages, QStringList { open(10) });

    // With no permitted forms, the picker answers 0 and nothing is sent.
    allow({});
    m_messages.clear();
    m_choice = 0; // an empty picker closed with "Aceptar"
    c->Modificar();
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DataSetCommandsTest, AResultWithoutIdSaysSoAndADataSetWithoutTableOpensNothing)
{
    // Data set 6 is linked to a table, but its result has no Id column, so Modificar throws before
    // any request is sent.
    define(6, QStringLiteral("Sin Id"), QStringLiteral("select Region, Monto from mn_venta"), 1);
    execute(m_central, QStringLiteral("update conjunto_dato set Id_tabla = 1 where Id = 6"));
    auto c = create(6);
    m_view.row = 0;
    try {
        c->Modificar();
        ADD_FAILURE() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("El conjunto de datos no tiene una columna Id"));
    }
    EXPECT_TRUE(m_messages.isEmpty());

    // Data set 7 has no table link: Agregar, Modificar and Eliminar send nothing, and Eliminar
    // does not even ask its question.
    define(7, QStringLiteral("Sin tabla"), QStringLiteral("select Id from mn_venta"), 1);
    auto noTable = create(7);
    noTable->Agregar();
    noTable->Modificar();
    noTable->Eliminar();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_questions.questions.isEmpty());
}

TEST_F(DataSetCommandsTest, ModificarInPickerModeAcceptsTheRowInsteadOfOpeningAForm)
{
    auto c = create();
    int accepted = 0;
    c->acceptSelection = [&] { ++accepted; };
    // In picker mode, Modificar hands the selected row to acceptSelection instead of opening a
    // form, and without a row it does nothing.
    c->SeleccionandoRegistro = true;
    c->Modificar(); // no row: nothing
    m_view.row = 0;
    c->Modificar();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DataSetCommandsTest, EliminarDeletesTheSelectedRowLogicallyOnlyOnYesAndAlwaysRunsAgain)
{
    // Reads vx_Estado of every mn_venta row in Id order, so a delete shows up as a changed value
    // while the row count stays at three.
    auto states = [&] {
        TvxQuery q;
        q.setParametrosConexion(m_data);
        q.setSQL(QStringLiteral("select vx_Estado from mn_venta order by Id"));
        q.Open();
        QList<qint64> v;
        for (q.First(); !q.Eof(); q.Next())
            v.append(q.FieldByName(QStringLiteral("vx_Estado")).asInteger());
        return v;
    };
    auto c = create();
    m_view.row = 1;
    const int before = m_runs;
    c->Eliminar(); // answered No
    EXPECT_EQ(
        m_questions.questions, QStringList { QStringLiteral("¿Desea realmente eliminar este registro?") });
    // Answering No leaves every row untouched, yet the data set is still run again.
    EXPECT_EQ(states(), QList<qint64>({ 1, 1, 1 }));
    EXPECT_EQ(m_runs, before + 1);

    m_questions.answer = true;
    c->Eliminar();
    // Row 1 holds Id 2, so only the second value drops to 0; the row is kept, not removed.
    EXPECT_EQ(states(), QList<qint64>({ 1, 0, 1 }));
    EXPECT_EQ(m_runs, before + 2);

    m_view.row = -1;
    c->Eliminar(); // no row: nothing deleted, still run again
    EXPECT_EQ(states(), QList<qint64>({ 1, 0, 1 }));
    EXPECT_EQ(m_runs, before + 3);
}

// The window: the row the user sees selected, also under a group or a filter, is the one opened;
// a double click opens it too.
TEST_F(DataSetCommandsTest, TheWindowOpensTheRowSelectedInAGroupedOrFilteredGrid)
{
    TFrmMostrarConjuntoDato visor(nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
    QStringList messages;
    visor.controller().setCallBackPrincipal([&](const QString& m) {
        if (!m.isEmpty())
            messages.append(m);
    });
    visor.controller().setPageLabel(4);
    visor.controller().chooseForm = [](const QString&, qint64) -> qint64 { return 11; };
    visor.setActualId(5);
    GroupingGrid* grid = visor.cxGrid1();
    // Grouping by Campo2 reorders what is visible, so the grid has to map its table row back to a
    // data row.
    grid->groupBy(QStringLiteral("Campo2"));
    grid->expandAll();
    // Table row 2 holds Id 3 even under the group, which is what IdRegistro must carry.
    ASSERT_TRUE(grid->setCurrentTableRow(2));
    visor.Modificar();
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=3"));
    // Modificar also moves the controller's query cursor to the selected row, so scripts that read
    // the query see that same record.
    EXPECT_EQ(visor.controller().Query().FieldByName(QStringLiteral("Id")).asInteger(), 3)
        << "the query follows the grid";

    // The filter keeps only Norte rows; table row 1 of the filtered grid holds Id 2.
    grid->setColumnFilter(QStringLiteral("Campo2"), { QStringLiteral("Norte") });
    ASSERT_TRUE(grid->setCurrentTableRow(1));
    emit grid->rowDoubleClicked(1);
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=2"));
    // The picker always answers 11, so the Modificar call and the double click each send form 11
    // once.
    EXPECT_EQ(messages, QStringList({ open(11), open(11) }));
}

// The design commands act on the selected row of the listed definition table the data set
// shows: an editor, the form designer's message, or nothing.
TEST_F(DataSetCommandsTest, DesignCommandsLeadByTheListedTableToAnEditorOrTheDesigner)
{
    struct Case {
        const char* command;
        int tableId;
        // The id is 2 in every case because m_view.row is 1 and the rows are ordered by Id.
        const char* expected; // "editor tabla shown id" or the message; empty: nothing
    };
    const Case cases[] = {
        { "Configurar", 3, "TFrmManOrigenDato02  1 2" },
        { "Configurar", 4, "TFrmManTabla02 tabla 1 2" },
        { "Configurar", 5, "TFrmManConjuntoDato02  0 2" },
        { "Configurar", 6, "accion=MostrarFormulario;Tabla=formulario;Id=2;Disenando=1" },
        { "Configurar", 8, "TFrmManCubo03  1 2" },
        { "Configurar", 9, "TFrmManCubo03  1 2" },
        { "Configurar", 24, "TFrmManConjuntoDato02 grafico 1 2" },
        { "Configurar", 1, "" },
        { "Parametros", 5, "TFrmManTabla02 conjunto_dato 1 2" },
        { "Parametros", 24, "TFrmManTabla02 grafico 1 2" },
        { "Parametros", 6, "" },
        { "FormularioParametros", 5, "accion=MostrarFormulario;Tabla=conjunto_dato;Id=2;Disenando=1" },
        { "FormularioParametros", 24, "accion=MostrarFormulario;Tabla=grafico;Id=2;Disenando=1" },
        { "FormularioParametros", 4, "" },
        { "EditarScript", 5, "TFrmManScript conjunto_dato 0 2" },
        { "EditarScript", 6, "TFrmManScript formulario 0 2" },
        { "EditarScript", 24, "TFrmManScript grafico 1 2" },
        { "EditarScript", 3, "" },
    };
    for (const Case& testCase : cases) {
        const QString command = QString::fromLatin1(testCase.command);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(command).arg(testCase.tableId).toStdString());
        // Relinks data set 5 to each case's table before a fresh controller reads it.
        execute(m_central,
            QStringLiteral("update conjunto_dato set Id_tabla = %1 where Id = 5").arg(testCase.tableId));
        auto c = create();
        m_view.row = 1;
        m_messages.clear();
        // Records an editor call in the same list as the main callback, so one comparison covers
        // both routes.
        c->openEditor = [this](const DataSetEditorRoute& r, qint64 id) {
            m_messages.append(QStringLiteral("%1 %2 %3 %4").arg(r.editor, r.tabla).arg(r.shown).arg(id));
        };
        if (command == QLatin1String("Configurar"))
            c->Configurar();
        else if (command == QLatin1String("Parametros"))
            c->Parametros();
        else if (command == QLatin1String("FormularioParametros"))
            c->FormularioParametros();
        else
            c->EditarScript();
        // Joined with '|' so a command that fired more than once, or by both routes, cannot match
        // a single expected entry.
        EXPECT_EQ(m_messages.join(QLatin1Char('|')), QString::fromLatin1(testCase.expected));
    }
}

TEST_F(DataSetCommandsTest, PlaceholdersSayWhatTheyWouldRunAndTheNavigatorHandlesEveryButton)
{
    QStringList seen;
    // Captures both messages and errors into one list, so the expected order shows which buttons
    // produced a box.
    struct Boxes : MessageService {
        QStringList* seen;
        void showMessage(const QString& t) override { seen->append(t); }
        void showError(const QString& t) override { seen->append(t); }
    } boxes;
    boxes.seen = &seen;
    auto c = create();
    c->messages = &boxes;
    c->EjecutarFuncionalidad(7);
    c->EjecutarETL();
    using B = DataSetController::NavigatorButton;
    // Every listed button reports itself handled, but only Insert and Append show a message.
    for (B button : { B::First, B::Insert, B::Delete, B::Append, B::Refresh })
        EXPECT_TRUE(c->navigatorButtonClicked(button));
    EXPECT_EQ(
        seen, QStringList({ "Ejecutando funcionalidad 7", "Ejecutando ETL", "Insertando", "Agregando" }));
}

} // namespace
} // namespace corvel::test
