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

struct FakeGrid : FakeDataSetGrid {
    int row = -1;
    int currentRow() const override { return row; }
};

// Forms of table 1 (mn_venta): Zeta and Alfa permitted, Borrado deleted, Ajeno not permitted.
class DataSetCommandsTest : public CentralFixture {
protected:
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
        execute(m_data, QStringLiteral("alter table mn_venta add column vx_Estado integer default 1"));
        execute(m_data, QStringLiteral("alter table mn_venta add column vx_Fecha_modificacion text"));
        execute(m_data, QStringLiteral("alter table mn_venta add column vx_Usuario_modificacion integer"));
        permitir({ 10, 11, 12 });
        definir(5, QStringLiteral("Ventas"),
            QStringLiteral("select Id, Region, Monto from mn_venta order by Id"), 1);
        execute(m_central, QStringLiteral("update conjunto_dato set Id_tabla = 1 where Id = 5"));
        PControl.Variables = QStringLiteral("Anterior=1");
    }

    void permitir(const QList<qint64>& forms)
    {
        m_grants.clear();
        for (qint64 id : forms)
            m_grants.grant(11, id, 1);
        m_grants.install();
    }

    std::unique_ptr<DataSetController> create(int id = 5)
    {
        DataSetController::Services s { m_view, m_almacen, nullptr, nullptr, nullptr, [](const QString&) {} };
        auto c = std::make_unique<DataSetController>(std::move(s));
        c->setCallBackPrincipal([this](const QString& m) {
            if (!m.isEmpty())
                m_messages.append(m);
            else
                ++m_ejecuciones;
        });
        c->setPageLabel(4);
        c->messages = &m_preguntas;
        c->chooseForm = [this](const QString& list, qint64 tableId) {
            m_ofrecidos.clear();
            for (const auto& f : FormPickerList::read(list, tableId))
                m_ofrecidos.append(f.name);
            return m_eleccion;
        };
        c->setActualId(id);
        return c;
    }

    static QString open(qint64 formulario)
    {
        return QStringLiteral("Accion=MostrarFormulario;Tabla=formulario;Id=%1;Disenando=0;PaginaOrigen=4")
            .arg(formulario);
    }

    FakeGrid m_view;
    MemoryLayoutStore m_almacen;
    RecordedMessages m_preguntas;
    QStringList m_messages;
    QStringList m_ofrecidos;
    GrantedPermissions m_grants;
    qint64 m_eleccion = 11;
    int m_ejecuciones = 0;
};

TEST_F(DataSetCommandsTest, ModificarAndAgregarOpenTheChosenFormOnTheSelectedRecord)
{
    struct Caso {
        const char* name;
        bool add;
        int row; // the selected table row, -1 none
        qint64 eleccion; // the picker's answer
        const char* variables; // expected; empty: unchanged
        qint64 formulario; // 0: nothing sent
    };
    for (const Caso& caso : { Caso { "no row selected", false, -1, 11, "", 0 },
             Caso { "second row", false, 1, 11, "IdRegistro=2", 11 },
             Caso { "picker cancelled", false, 2, 0, "", 0 },
             Caso { "add", true, -1, 10, "IdRegistro=0", 10 } }) {
        SCOPED_TRACE(caso.name);
        m_messages.clear();
        m_ofrecidos.clear();
        PControl.Variables = QStringLiteral("Anterior=1");
        auto c = create();
        m_view.row = caso.row;
        m_eleccion = caso.eleccion;
        const int grabados = m_almacen.saved.size();
        caso.add ? c->Agregar() : c->Modificar();
        EXPECT_EQ(PControl.Variables, *caso.variables ? QString::fromLatin1(caso.variables) : "Anterior=1");
        EXPECT_EQ(m_messages, caso.formulario ? QStringList { open(caso.formulario) } : QStringList());
        if (caso.row >= 0 || caso.add) {
            EXPECT_EQ(m_ofrecidos, QStringList({ "Alfa", "Zeta" })) << "deleted and forbidden forms left out";
            EXPECT_EQ(m_almacen.saved.size(), grabados + 1) << "the layout is saved first";
        }
    }
}

TEST_F(DataSetCommandsTest, TheFormListAndThePermissionsDecideWhatIsOffered)
{
    struct Caso {
        const char* name;
        const char* list;
        QList<qint64> permitidos;
        QStringList ofrecidos;
    };
    for (const Caso& caso : { Caso { "every form", "*", { 10, 11, 12, 13 }, { "Ajeno", "Alfa", "Zeta" } },
             Caso { "empty list", "", { 10, 11 }, { "Alfa", "Zeta" } },
             Caso { "restricted", "10, 13,x", { 10, 11, 13 }, { "Ajeno", "Zeta" } },
             Caso { "listed but denied", "13", { 10, 11 }, {} },
             Caso { "deleted though listed", "12", { 12 }, {} } }) {
        SCOPED_TRACE(caso.name);
        permitir(caso.permitidos);
        QStringList names;
        for (const auto& f : FormPickerList::read(QString::fromLatin1(caso.list), 1))
            names.append(f.name);
        EXPECT_EQ(names, caso.ofrecidos);
    }
}

TEST_F(DataSetCommandsTest, OnePermittedFormOpensWithoutThePickerAndNoneOpensNothing)
{
    permitir({ 10 });
    auto c = create();
    m_view.row = 0;
    c->Modificar();
    EXPECT_TRUE(m_ofrecidos.isEmpty()) << "the picker was not shown";
    EXPECT_EQ(m_messages, QStringList { open(10) });

    permitir({});
    m_messages.clear();
    m_eleccion = 0; // an empty picker closed with "Aceptar"
    c->Modificar();
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DataSetCommandsTest, AResultWithoutIdSaysSoAndADataSetWithoutTableOpensNothing)
{
    definir(6, QStringLiteral("Sin Id"), QStringLiteral("select Region, Monto from mn_venta"), 1);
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

    definir(7, QStringLiteral("Sin tabla"), QStringLiteral("select Id from mn_venta"), 1);
    auto noTable = create(7);
    noTable->Agregar();
    noTable->Modificar();
    noTable->Eliminar();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_preguntas.questions.isEmpty());
}

TEST_F(DataSetCommandsTest, ModificarInPickerModeAcceptsTheRowInsteadOfOpeningAForm)
{
    auto c = create();
    int aceptados = 0;
    c->acceptSelection = [&] { ++aceptados; };
    c->SeleccionandoRegistro = true;
    c->Modificar(); // no row: nothing
    m_view.row = 0;
    c->Modificar();
    EXPECT_EQ(aceptados, 1);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(DataSetCommandsTest, EliminarDeletesTheSelectedRowLogicallyOnlyOnYesAndAlwaysRunsAgain)
{
    auto estados = [&] {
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
    const int antes = m_ejecuciones;
    c->Eliminar(); // answered No
    EXPECT_EQ(
        m_preguntas.questions, QStringList { QStringLiteral("¿Desea realmente eliminar este registro?") });
    EXPECT_EQ(estados(), QList<qint64>({ 1, 1, 1 }));
    EXPECT_EQ(m_ejecuciones, antes + 1);

    m_preguntas.answer = true;
    c->Eliminar();
    EXPECT_EQ(estados(), QList<qint64>({ 1, 0, 1 }));
    EXPECT_EQ(m_ejecuciones, antes + 2);

    m_view.row = -1;
    c->Eliminar(); // no row: nothing deleted, still run again
    EXPECT_EQ(estados(), QList<qint64>({ 1, 0, 1 }));
    EXPECT_EQ(m_ejecuciones, antes + 3);
}

// The window: the row the user sees selected, also under a group or a filter, is the one opened;
// a double click opens it too.
TEST_F(DataSetCommandsTest, TheWindowOpensTheRowSelectedInAGroupedOrFilteredGrid)
{
    TFrmMostrarConjuntoDato visor(nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
    QStringList messages;
    visor.controlador().setCallBackPrincipal([&](const QString& m) {
        if (!m.isEmpty())
            messages.append(m);
    });
    visor.controlador().setPageLabel(4);
    visor.controlador().chooseForm = [](const QString&, qint64) -> qint64 { return 11; };
    visor.setActualId(5);
    GroupingGrid* grid = visor.cxGrid1();
    grid->groupBy(QStringLiteral("Campo2"));
    grid->expandAll();
    ASSERT_TRUE(grid->setCurrentTableRow(2));
    visor.Modificar();
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=3"));
    EXPECT_EQ(visor.controlador().Query().FieldByName(QStringLiteral("Id")).asInteger(), 3)
        << "the query follows the grid";

    grid->setColumnFilter(QStringLiteral("Campo2"), { QStringLiteral("Norte") });
    ASSERT_TRUE(grid->setCurrentTableRow(1));
    emit grid->rowDoubleClicked(1);
    EXPECT_EQ(PControl.Variables, QStringLiteral("IdRegistro=2"));
    EXPECT_EQ(messages, QStringList({ open(11), open(11) }));
}

// The design commands act on the selected row of the listed definition table the data set
// shows: an editor, the form designer's message, or nothing.
TEST_F(DataSetCommandsTest, DesignCommandsLeadByTheListedTableToAnEditorOrTheDesigner)
{
    struct Caso {
        const char* comando;
        int tableId;
        const char* esperado; // "editor tabla shown id" or the message; empty: nothing
    };
    const Caso casos[] = {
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
    for (const Caso& caso : casos) {
        const QString comando = QString::fromLatin1(caso.comando);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(comando).arg(caso.tableId).toStdString());
        execute(m_central,
            QStringLiteral("update conjunto_dato set Id_tabla = %1 where Id = 5").arg(caso.tableId));
        auto c = create();
        m_view.row = 1;
        m_messages.clear();
        c->openEditor = [this](const DataSetEditorRoute& r, qint64 id) {
            m_messages.append(QStringLiteral("%1 %2 %3 %4").arg(r.editor, r.tabla).arg(r.shown).arg(id));
        };
        if (comando == QLatin1String("Configurar"))
            c->Configurar();
        else if (comando == QLatin1String("Parametros"))
            c->Parametros();
        else if (comando == QLatin1String("FormularioParametros"))
            c->FormularioParametros();
        else
            c->EditarScript();
        EXPECT_EQ(m_messages.join(QLatin1Char('|')), QString::fromLatin1(caso.esperado));
    }
}

TEST_F(DataSetCommandsTest, PlaceholdersSayWhatTheyWouldRunAndTheNavigatorHandlesEveryButton)
{
    QStringList vistos;
    struct Boxes : MessageService {
        QStringList* vistos;
        void showMessage(const QString& t) override { vistos->append(t); }
        void showError(const QString& t) override { vistos->append(t); }
    } boxes;
    boxes.vistos = &vistos;
    auto c = create();
    c->messages = &boxes;
    c->EjecutarFuncionalidad(7);
    c->EjecutarETL();
    using B = DataSetController::NavigatorButton;
    for (B button : { B::First, B::Insert, B::Delete, B::Append, B::Refresh })
        EXPECT_TRUE(c->navigatorButtonClicked(button));
    EXPECT_EQ(
        vistos, QStringList({ "Ejecutando funcionalidad 7", "Ejecutando ETL", "Insertando", "Agregando" }));
}

} // namespace
} // namespace corvel::test
