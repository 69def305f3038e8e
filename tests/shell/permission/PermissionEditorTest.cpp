/*
 * Exercises the permission editor on one database per engine: the controller's group and object
 * lists and its save rules, the TFrmManPermiso01 window that takes IdRegistro from
 * PControl.Variables, fills its combo boxes and saves on Button1, the shell factory that places it
 * in a tab page, and the per-type functionality lists. Fixture tests start from the three
 * permission rows and definition tables built in SetUp. TearDown clears the session connection
 * cache and PControl so nothing carries over between runs.
 */
#include "PermissionFixture.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "shell/ShellViewerFactory.h"
#include "shell/permission/PermissionEditorController.h"
#include "shell/permission/PermissionObjectTypes.h"
#include "shell/permission/TFrmManPermiso01.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace corvel;
using namespace corvel::test;

namespace {

// One mn_permiso row as read back; fields follow the select in rows(), and defaulted equality lets
// whole tables be compared.
struct Row {
    qint64 id;
    int grupo, type, object, functionality, enabled, web;
    bool operator==(const Row&) const = default;
};

// Used by gtest to print rows when an expectation fails: Id, group, type, object, functionality,
// then h for Habilitado and w for Habilitado_Web.
std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "{" << r.id << ": " << r.grupo << "," << r.type << "," << r.object << "," << r.functionality
              << " h" << r.enabled << " w" << r.web << "}";
}

// Groups, permissions and the definitions they name on one database with the prefix "mn_",
// which serves as data sources 1 and 2.
class PermissionEditor : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        resetPControl();
        PControl.IdUsuario = 1;
        // The test parameter picks the engine; MariaDB runs depend on REQUIRE_MARIADB.
        m_db = std::make_unique<PermissionDatabases>(QLatin1String(GetParam()) == QLatin1String("MariaDb"));
        if (m_db->mariadb())
            REQUIRE_MARIADB();
        m_principal = m_db->parameters(QStringLiteral("central"), QStringLiteral("mn_"));
        ASSERT_FALSE(m_principal.isEmpty());
        PControl.ParametrosConexionOD = m_principal;
        // Sources 1 and 2 both point at this one database, so definitions and permissions sit
        // together.
        registerSources(m_principal, { { 1, m_principal }, { 2, m_principal } });
        run(QStringLiteral("create table mn_grupo (Id int, Nombre varchar(60), vx_Estado int)"));
        run(QStringLiteral("insert into mn_grupo values (1, 'Administradores', 1), (2, 'Ventas', 1), "
                           "(3, 'Antiguo', 0)"));
        // autoId() gives the engine's auto-numbered Id column, which numbers the three rows 1 to 3
        // as kInitial expects.
        run(QStringLiteral("create table mn_permiso (%1, vx_Estado int, Id_grupo int, Tipo_objeto int, "
                           "Id_objeto int, Codigo_funcionalidad int, Habilitado int, Habilitado_Web int)")
                .arg(m_db->autoId()));
        // All three rows belong to group 2, type 6, object 11; rows 2 and 3 share functionality 2,
        // which the save tests use as duplicates.
        run(QStringLiteral("insert into mn_permiso (vx_Estado, Id_grupo, Tipo_objeto, Id_objeto, "
                           "Codigo_funcionalidad, Habilitado, Habilitado_Web) values (1, 2, 6, 11, 1, 1, 0), "
                           "(1, 2, 6, 11, 2, 1, 1), (1, 2, 6, 11, 2, 0, 0)"));
        for (const char* tabla :
            { "mn_conjunto_dato", "mn_cubo", "mn_reporte", "mn_formulario", "mn_pagina_web", "mn_grafico" })
            run(QStringLiteral("create table %1 (Id int, Nombre varchar(60), vx_Estado int)")
                    .arg(QLatin1String(tabla)));
        // Id 13 is inactive, so it is left out of object lists, yet a grant of it can still be
        // opened.
        run(QStringLiteral(
            "insert into mn_conjunto_dato values (11, 'Ventas por Cliente', 1), (12, 'Clientes', 1), "
            "(13, 'Borrado', 0)"));
        run(QStringLiteral("insert into mn_grafico values (4, 'Torta', 1)"));
    }

    void TearDown() override
    {
        ConnectionCache::session().clear();
        resetPControl();
    }

    void run(const QString& sql) { execute(m_principal, sql); }

    // Reads the whole permission table ordered by Id so tests can compare it with expected Row
    // lists.
    QList<Row> rows()
    {
        TvxQuery q;
        q.setParametrosConexion(m_principal);
        q.Close();
        q.setSQL(
            QStringLiteral("select Id, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, "
                           "Habilitado_Web from mn_permiso order by Id"));
        q.Open();
        QList<Row> list;
        auto i = [&q](const char* n) { return int(q.FieldByName(QLatin1String(n)).asInteger()); };
        for (q.First(); !q.Eof(); q.Next())
            list.append({ q.FieldByName(QStringLiteral("Id")).asInteger(), i("Id_grupo"), i("Tipo_objeto"),
                i("Id_objeto"), i("Codigo_funcionalidad"), i("Habilitado"), i("Habilitado_Web") });
        return list;
    }

    std::unique_ptr<PermissionDatabases> m_db;
    QString m_principal;
};

const QList<Row> kInitial = { { 1, 2, 6, 11, 1, 1, 0 }, { 2, 2, 6, 11, 2, 1, 1 }, { 3, 2, 6, 11, 2, 0, 0 } };

PermissionChoice choice(int grupo, int type, int object, int functionality, bool h, bool w)
{
    return { grupo, type, object, functionality, h, w };
}

} // namespace

TEST_P(PermissionEditor, ListsGroupsWithDeletedOnesAndOnlyActiveDefinitionsOfTheType)
{
    // Groups include the inactive one, type 6 objects leave out inactive 13, and type 0 yields
    // nothing.
    EXPECT_EQ(PermissionEditorController::CargarGrupos(),
        (PermissionList { { "Administradores", 1 }, { "Ventas", 2 }, { "Antiguo", 3 } }));
    EXPECT_EQ(PermissionEditorController::CargarObjetos(6),
        (PermissionList { { "Ventas por Cliente", 11 }, { "Clientes", 12 } }));
    EXPECT_EQ(PermissionEditorController::CargarObjetos(7), (PermissionList { { "Torta", 4 } }));
    EXPECT_TRUE(PermissionEditorController::CargarObjetos(0).isEmpty());
}

TEST_P(PermissionEditor, SavesNewAndEditedPermissionsAsTheFormShowsThem)
{
    struct Case {
        const char* what;
        qint64 recordId;
        PermissionChoice choice;
        QList<Row> expected;
        bool inserted;
    };
    const Case cases[] = {
        { "a new permission keeps its cleared check boxes", 0, choice(1, 6, 12, 4, false, false),
            kInitial + QList<Row> { { 4, 1, 6, 12, 4, 0, 0 } }, true },
        { "a new permission with both switches on", 0, choice(2, 12, 1, 1, true, true),
            kInitial + QList<Row> { { 4, 2, 12, 1, 1, 1, 1 } }, true },
        { "a new choice equal to two rows updates both", 0, choice(2, 6, 11, 2, false, true),
            { kInitial[0], { 2, 2, 6, 11, 2, 0, 1 }, { 3, 2, 6, 11, 2, 0, 1 } }, false },
        { "editing a row changes that row and adds none", 1, choice(3, 6, 12, 5, false, true),
            { { 1, 3, 6, 12, 5, 0, 1 }, kInitial[1], kInitial[2] }, false },
        { "an edited row equal to others gives them its switches", 1, choice(2, 6, 11, 2, true, false),
            { { 1, 2, 6, 11, 2, 1, 0 }, { 2, 2, 6, 11, 2, 1, 0 }, { 3, 2, 6, 11, 2, 1, 0 } }, false },
    };
    // The cases share one database, so each first removes rows added by earlier cases and restores
    // rows 1 to 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(QStringLiteral("delete from mn_permiso where Id > 3"));
        run(QStringLiteral(
            "update mn_permiso set Id_grupo=2, Tipo_objeto=6, Id_objeto=11, Codigo_funcionalidad=1, "
            "Habilitado=1, Habilitado_Web=0 where Id=1"));
        run(QStringLiteral("update mn_permiso set Habilitado=1, Habilitado_Web=1 where Id=2"));
        run(QStringLiteral("update mn_permiso set Habilitado=0, Habilitado_Web=0 where Id=3"));
        // recordId 0 means a new permission; a key equal to existing rows updates their switches
        // instead of inserting, and editing a row to such a key updates every row with that key.
        const PermissionEditorController::Saved saved
            = PermissionEditorController::GrabarPermiso(c.recordId, c.choice);
        EXPECT_EQ(saved.inserted, c.inserted);
        QList<Row> got = rows();
        if (c.inserted) {
            ASSERT_EQ(got.size(), 4);
            EXPECT_EQ(saved.id, got.last().id);
            got.last().id = 4; // engines number new rows their own way
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_P(PermissionEditor, EveryObjectTypeWithFunctionalitiesCanBeGrantedAndOpensAgainAsSaved)
{
    auto messages = std::make_shared<RecordedMessages>();
    int granted = 0;
    // Group 3 is inactive and object 40 has no definition; the saved grant must still reopen
    // exactly as chosen.
    for (const PermissionListItem& type : PermissionObjectTypes::types()) {
        SCOPED_TRACE(type.text.toStdString());
        const PermissionList functionalities = PermissionObjectTypes::functionalities(type.id);
        if (functionalities.isEmpty())
            continue;
        // Each type is granted its highest functionality code.
        const int code = functionalities.last().id;
        const PermissionEditorController::Saved saved
            = PermissionEditorController::GrabarPermiso(0, choice(3, type.id, 40, code, true, false));
        ASSERT_TRUE(saved.inserted);
        ++granted;
        // The window reads the record to open from PControl.Variables.
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(saved.id);
        TFrmManPermiso01 editor(nullptr, messages);
        // The deleted group shows, and so does the object although no definition has its Id.
        EXPECT_EQ(editor.selection(), choice(3, type.id, 40, code, true, false));
        EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cxComboBox3"))->currentText(),
            QStringLiteral("Objeto 40 (no existe)"));
    }
    EXPECT_TRUE(messages->errors.isEmpty()) << messages->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(granted, 5); // every type but "Grafico"
    EXPECT_EQ(rows().size(), kInitial.size() + 5);
}

TEST_P(PermissionEditor, AGrantOfAnInactiveObjectOrAnUnusedCodeReopensAndCanBeRevoked)
{
    // With rows 1 to 3 present these get Ids 4 and 5: a grant of the inactive data set, and one of
    // the chart, whose type lists no functionalities, so code 1 shows as unused.
    run(QStringLiteral("insert into mn_permiso (vx_Estado, Id_grupo, Tipo_objeto, Id_objeto, "
                       "Codigo_funcionalidad, Habilitado, Habilitado_Web) values (1, 1, 6, 13, 3, 1, 1), "
                       "(1, 1, 7, 4, 1, 1, 1)"));
    struct Case {
        qint64 id;
        const char* object;
        const char* functionality;
        Row revoked;
    };
    const Case cases[] = {
        { 4, "Borrado (inactivo)", "Agregar", { 4, 1, 6, 13, 3, 0, 0 } },
        { 5, "Torta", "Funcionalidad 1 (sin uso)", { 5, 1, 7, 4, 1, 0, 0 } },
    };
    auto messages = std::make_shared<RecordedMessages>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        PControl.Variables = QStringLiteral("IdRegistro=%1").arg(c.id);
        TFrmManPermiso01 editor(nullptr, messages);
        EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cxComboBox3"))->currentText(),
            QString::fromUtf8(c.object));
        EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cxComboBox4"))->currentText(),
            QString::fromUtf8(c.functionality));
        // Clearing both boxes and clicking Button1 saves the open record with both switches off.
        editor.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        editor.findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(false);
        editor.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        EXPECT_TRUE(messages->errors.isEmpty()) << messages->errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(rows().contains(c.revoked));
    }
}

TEST_P(PermissionEditor, ATypeWithoutFunctionalitiesSaysWhyAndSavesNothing)
{
    auto messages = std::make_shared<RecordedMessages>();
    PControl.Variables = QStringLiteral("IdRegistro=0");
    TFrmManPermiso01 editor(nullptr, messages);
    auto* types = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox2"));
    // Type 7 has no functionalities; the test calls the type handler itself after changing the
    // index.
    types->setCurrentIndex(types->findData(7));
    editor.cxComboBox2Click();
    auto* functionalities = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox4"));
    EXPECT_EQ(functionalities->count(), 0);
    EXPECT_EQ(functionalities->lineEdit()->placeholderText(), PermissionObjectTypes::emptyListReason());
    auto* groups = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    groups->setCurrentIndex(0);
    editor.findChild<QComboBox*>(QStringLiteral("cxComboBox3"))->setCurrentIndex(0);
    // Group and object are set but no functionality is, so saving gives one error naming the
    // reason and leaves the table as it was.
    editor.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(PermissionObjectTypes::emptyListReason()));
    EXPECT_EQ(rows(), kInitial);
}

TEST_P(PermissionEditor, RefusesToSaveWithoutAChoiceOrWhenTheEditedRowIsGone)
{
    // A choice must carry a functionality, an empty choice is refused, and saving over an Id no
    // longer present throws with its message; none of these writes a row.
    PermissionChoice noFunctionality = choice(1, 6, 11, 1, true, true);
    noFunctionality.functionality.reset();
    EXPECT_THROW(PermissionEditorController::GrabarPermiso(0, noFunctionality), CorvelError);
    EXPECT_THROW(PermissionEditorController::GrabarPermiso(0, PermissionChoice {}), CorvelError);
    try {
        PermissionEditorController::GrabarPermiso(99, choice(1, 6, 11, 1, true, true));
        ADD_FAILURE() << "saved over a missing row";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("El permiso 99 ya no existe; no se grabó."));
    }
    EXPECT_EQ(rows(), kInitial);
}

TEST_P(PermissionEditor, WindowOpensTheRecordFromTheVariablesAndSavesItsChanges)
{
    auto messages = std::make_shared<RecordedMessages>();
    // Keys other than IdRegistro are ignored by the window.
    PControl.Variables = QStringLiteral("IdRegistro=2;Nombre=x");
    TFrmManPermiso01 editor(nullptr, messages);
    EXPECT_EQ(editor.recordId(), 2);
    EXPECT_EQ(editor.selection(), choice(2, 6, 11, 2, true, true));
    auto* functionalities = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox4"));
    ASSERT_NE(functionalities, nullptr);
    // Type 6 lists ten functionalities, and row 2's code 2 shows as Actualizar.
    EXPECT_EQ(functionalities->count(), 10);
    EXPECT_EQ(functionalities->currentText(), QStringLiteral("Actualizar"));
    auto* types = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox2"));
    EXPECT_EQ(types->itemText(0), QStringLiteral("Conjunto de Datos")); // sorted by text
    EXPECT_EQ(types->itemText(5), QStringLiteral("Reporte"));

    // CheckBox1 holds Habilitado: clearing it and picking code 7 rewrites row 2 to functionality 7
    // with h0 while w1 stays.
    editor.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
    functionalities->setCurrentIndex(functionalities->findData(7));
    editor.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_TRUE(messages->errors.isEmpty()) << messages->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(), (QList<Row> { kInitial[0], { 2, 2, 6, 11, 7, 0, 1 }, kInitial[2] }));
}

TEST_P(PermissionEditor, WindowOpensEmptyForAMissingRowAndReportsAnEmptyChoice)
{
    auto messages = std::make_shared<RecordedMessages>();
    PControl.Variables = QStringLiteral("IdRegistro=77");
    TFrmManPermiso01 editor(nullptr, messages);
    // A missing record opens as a new one and says so as a message, not an error.
    EXPECT_EQ(messages->messages,
        QStringList { QStringLiteral("El permiso 77 no existe; se abre un permiso nuevo.") });
    EXPECT_TRUE(messages->errors.isEmpty());
    EXPECT_EQ(editor.recordId(), 0);
    EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cxComboBox1"))->count(), 3);
    EXPECT_EQ(editor.selection(), PermissionChoice {});
    // With nothing selected the functionality box shows its own object name as text.
    EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cxComboBox4"))->currentText(),
        QStringLiteral("cxComboBox4"));

    // Saving the empty choice reports an error asking for a group.
    editor.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("Elija grupo")));
    EXPECT_EQ(rows(), kInitial);
}

TEST_P(PermissionEditor, PickingATypeFillsItsObjectsAndFunctionalities)
{
    PControl.Variables = QStringLiteral("IdRegistro=0");
    TFrmManPermiso01 editor(nullptr, std::make_shared<RecordedMessages>());
    auto* types = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox2"));
    // Type 2 lists codes 001..004 with data 1..4; mn_reporte has no rows, so the object box stays
    // empty.
    types->setCurrentIndex(types->findData(2));
    editor.cxComboBox2Click();
    auto* functionalities = editor.findChild<QComboBox*>(QStringLiteral("cxComboBox4"));
    QStringList texts;
    for (int i = 0; i < functionalities->count(); ++i)
        texts << functionalities->itemText(i) + QLatin1Char('=') + functionalities->itemData(i).toString();
    EXPECT_EQ(texts, (QStringList { "001=1", "002=2", "003=3", "004=4" }));
    EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("cxComboBox3"))->count(), 0); // no report rows
    // Both group boxes stay hidden for this type.
    EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("GroupBox1"))->isVisibleTo(&editor));
    EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("GroupBox2"))->isVisibleTo(&editor));
}

TEST_P(PermissionEditor, TheMainWindowsFactoryMakesTheEditorInsideTheTabPage)
{
    QWidget page;
    // The factory asks its callback for the page that will own the editor.
    ShellViewerFactory factory([&](TabKey) { return &page; });
    PControl.Variables = QStringLiteral("IdRegistro=1");
    DocumentView* document = factory.createPermissionEditor(TabKey {});
    auto* editor = dynamic_cast<TFrmManPermiso01*>(document);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &page);
    EXPECT_EQ(document->documentKind(), DocumentKind::PermissionEditor);
    // Row 1 reopens as group 2, type 6, object 11, functionality 1, enabled only.
    EXPECT_EQ(editor->selection(), choice(2, 6, 11, 1, true, false));
}

// Every fixture test runs once per engine and is named after it.
INSTANTIATE_TEST_SUITE_P(Engines, PermissionEditor, testing::Values("SqlCipher", "MariaDb"),
    [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(PermissionObjectTypes, FunctionalityListsComeFromTheViewersOwnLists)
{
    struct Case {
        int type;
        int items;
        PermissionListItem first;
        PermissionListItem last;
    };
    // Count, first and last entry for each type that has a list; type 2 uses numbered codes.
    const Case cases[] = {
        { 6, 10, { "Visualizar", 1 }, { "Importar", 10 } },
        { 1, 4, { "Visualizar", 1 }, { "Configurar", 4 } },
        { 11, 2, { "Visualizar", 1 }, { "Grabar", 2 } },
        { 12, 2, { "Visualizar", 1 }, { "Actualizar", 2 } },
        { 2, 4, { "001", 1 }, { "004", 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const PermissionList list = PermissionObjectTypes::functionalities(c.type);
        ASSERT_EQ(list.size(), c.items);
        EXPECT_EQ(list.first(), c.first);
        EXPECT_EQ(list.last(), c.last);
    }
    EXPECT_TRUE(PermissionObjectTypes::functionalities(7).isEmpty()); // nothing checks a chart's grant
    EXPECT_TRUE(PermissionObjectTypes::functionalities(99).isEmpty());
    // Items=2 sets the length although only entry 1 is given, so the missing entry comes back as
    // an empty name with code 0.
    EXPECT_EQ(PermissionObjectTypes::readFunctionalities(QStringLiteral("Items=2;Codigo1=5;Nombre1=A;")),
        (PermissionList { { "A", 5 }, { "", 0 } }));
}
