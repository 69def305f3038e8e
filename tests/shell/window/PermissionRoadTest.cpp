// The road of a permission change: the administrator signs in through the login form, opens
// the grant from "Permisos" in the permission editor, clears "Habilitado" and saves; the program
// ends; the ordinary user signs in (the cache rebuilt by that login) and no longer finds the
// definition in the navigator, until the grant is given back. Each run is a program of its own:
// a new window, the program state reset, the session's connections dropped. The road runs on
// the demo as SQLite files and as loaded into the private MariaDB server.

#include "WindowFixture.h"

#include "WorkspaceService.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/data/ConnectionCache.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/MemTable.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/TvxQuery.h"
#include "shell/TFrmLogin.h"
#include "shell/cache/CacheLock.h"
#include "shell/permission/TFrmManPermiso01.h"
#include "support/RecordedMessages.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace corvel;
using namespace corvel::test;

namespace {

// The demo made by scripts/create-demo.sh, served by the stand-in workspace service; the
// per-user folders (login settings, cache, log) in a scratch folder.
struct PermissionRoad : ::testing::TestWithParam<const char*> {
    QTemporaryDir dir;
    std::unique_ptr<tools::WorkspaceService> service;
    std::unique_ptr<TFrmVantixPrincipal> window;
    std::unique_ptr<MainWindowWiring> wiring;
    RecordedMessages loginMessages;
    QStringList boxes; // every message box that showed, read and closed
    QTimer answerer;

    bool mariadb() const { return QLatin1String(GetParam()) == QLatin1String("MariaDb"); }
    QString workspace() const { return mariadb() ? QStringLiteral("MARIA") : QStringLiteral("DEMO"); }
    QString baseCentral() const
    {
        return QStringLiteral("corvel_road_%1").arg(QCoreApplication::applicationPid());
    }
    QString salesDatabase() const { return baseCentral() + QStringLiteral("_ventas"); }

    // The central database, reached apart from the program's own connections.
    QString centralString() const
    {
        if (!mariadb())
            return QStringLiteral("Provider Name=SQLite;Direct=True;Database=%1")
                .arg(dir.filePath(QStringLiteral("demo/central.db")));
        return mariaDbConnectionText(baseCentral());
    }

    void SetUp() override
    {
        resetPControl();
        QStringList arguments { sourceDir() + QStringLiteral("/scripts/create-demo.sh") };
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (mariadb()) {
            REQUIRE_MARIADB();
            const MariaDbServer s = mariaDbServer();
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_HOST"), s.host);
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_PORT"), QString::number(s.port));
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_USER"), s.user);
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_PASSWORD"), s.password);
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_SOCKET"), s.socket);
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_CENTRAL"), baseCentral());
            environment.insert(QStringLiteral("CORVEL_DEMO_MARIADB_VENTAS"), salesDatabase());
            arguments << QStringLiteral("--mariadb");
        }
        arguments << dir.filePath(QStringLiteral("demo"));
        QProcess script;
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("bash"), arguments);
        ASSERT_TRUE(script.waitForFinished(300000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        service = std::make_unique<tools::WorkspaceService>(
            tools::ServiceConfig::load(dir.filePath(QStringLiteral("demo/workspaces.json"))));
        service->start();
        qputenv("CORVEL_SERVICES_WORKSPACE", service->baseUrl().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("datos")).toUtf8());
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        TFrmManIdioma::setFileNotice([](const QString&) {});
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        answerer.start(5);
    }

    void TearDown() override
    {
        finish();
        if (mariadb() && mariaDbServer().available()) {
            try {
                const std::unique_ptr<Connection> server
                    = ConnectionFactory::create(ConnectStringKind::UniDac, centralString());
                server->open();
                server->exec(QStringLiteral("drop database if exists %1").arg(salesDatabase()));
                server->exec(QStringLiteral("drop database if exists %1").arg(baseCentral()));
            } catch (const std::exception&) {
                // Never made: the script failed before.
            }
        }
        qunsetenv("CORVEL_SERVICES_WORKSPACE");
        qunsetenv("XDG_DATA_HOME");
        TFrmManIdioma::setFileNotice({});
    }

    // A program start and the sign-in through its login form; false when the login refused.
    bool enter(const char* usuario, const char* key)
    {
        finish();
        window = std::make_unique<TFrmVantixPrincipal>(QStringList());
        wiring = std::make_unique<MainWindowWiring>(*window);
        window->resize(1200, 800);
        window->show();
        QCoreApplication::processEvents();
        auto* login = qobject_cast<TFrmLogin*>(window->loginForm());
        if (!login)
            return false;
        login->controller().setMessageService(loginMessages);
        login->controller().setSystemProxy(QString());
        login->cxComboBox2()->setEditText(workspace());
        login->cxTextEdit1()->clear();
        QTest::keyClicks(login->cxTextEdit1(), QLatin1String(usuario));
        QTest::keyClicks(login->cxTextEdit2(), QLatin1String(key));
        QTest::keyClick(login->cxTextEdit2(), Qt::Key_Return);
        QCoreApplication::processEvents();
        return PControl.IdUsuario != 0 && window->dxDockPanel3()->currentWidget() == window->cxPageControl1();
    }

    // The program ends: the window closes and goes, and with the process its state and its
    // connections.
    void finish()
    {
        if (window)
            window->close();
        wiring.reset();
        window.reset();
        ConnectionCache::session().clear();
        CacheLock::releaseAll();
        resetPControl();
    }

    QTreeView* tree() { return window->adapter().navigatorView(); }
    QTabWidget* tabs() { return window->cxPageControl1(); }

    // The captions the navigator shows, over all groups.
    QStringList navigator()
    {
        QStringList items;
        const QAbstractItemModel* m = tree()->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex group = m->index(g, 0);
            for (int i = 0; i < m->rowCount(group); ++i)
                items << m->index(i, 0, group).data().toString();
        }
        return items;
    }

    // Clicks the navigator's item with that caption; false when it is not there.
    bool openFromNavigator(const QString& caption)
    {
        const QAbstractItemModel* m = tree()->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex group = m->index(g, 0);
            tree()->expand(group);
            for (int i = 0; i < m->rowCount(group); ++i) {
                const QModelIndex item = m->index(i, 0, group);
                if (item.data().toString() != caption)
                    continue;
                tree()->scrollTo(item);
                QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(item).center());
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }

    // As the administrator: "Permisos" from the navigator, the grant's row selected,
    // "Modificar" on the ribbon; the permission editor that opens (null, with a failure, when
    // a step of the road is missing).
    TFrmManPermiso01* editPermission(qint64 permissionId)
    {
        if (!openFromNavigator(QStringLiteral("Permisos"))) {
            ADD_FAILURE() << "no \"Permisos\" in the navigator: " << navigator().join(", ").toStdString();
            return nullptr;
        }
        auto* list = dynamic_cast<TFrmMostrarConjuntoDato*>(wiring->controller().DocumentoActivo());
        if (!list) {
            ADD_FAILURE() << "\"Permisos\" opened no data-set viewer";
            return nullptr;
        }
        MemTable* rows = list->controller().Query().DataSet();
        const int column = rows->fieldIndex(QStringLiteral("Id"));
        int row = 0;
        while (row < rows->rowCount() && rows->int64At(row, column) != permissionId)
            ++row;
        if (row == rows->rowCount() || !list->cxGrid1()->setCurrentTableRow(row)) {
            ADD_FAILURE() << "the grant's row is not in \"Permisos\"";
            return nullptr;
        }
        QToolButton* modify = nullptr;
        for (auto* button : window->findChildren<QToolButton*>()) {
            if (button->property("componentName").toString() == QLatin1String("blAbrir"))
                modify = button;
        }
        if (!modify || !modify->isEnabled() || !modify->isVisible()) {
            ADD_FAILURE() << "\"Modificar\" cannot be pressed";
            return nullptr;
        }
        QTest::mouseClick(modify, Qt::LeftButton);
        QCoreApplication::processEvents();
        auto* editor = tabs()->currentWidget()->findChild<TFrmManPermiso01*>();
        if (!editor)
            ADD_FAILURE() << "\"Modificar\" opened " << tabs()->tabText(tabs()->currentIndex()).toStdString();
        return editor;
    }

    // The first value of `sql` on the central database, where "{p}" stands for the prefix of
    // its tables; read on a connection of its own, made for this one read.
    qint64 number(QString sql) const
    {
        const std::unique_ptr<Connection> central
            = ConnectionFactory::create(ConnectStringKind::UniDac, centralString());
        central->open();
        const std::unique_ptr<MemTable> rows = central->query(
            sql.replace(QStringLiteral("{p}"), mariadb() ? QStringLiteral("mn_") : QString()));
        const int value = rows->fieldIndex(QStringLiteral("valor"));
        return rows->rowCount() == 0 || value < 0 ? -1 : rows->int64At(0, value);
    }

    // The grant of functionality `code` of the data set "Clientes" to "Ventas", DEMO's only
    // group; the demo's Ids are looked up by name.
    qint64 customersPermission(int code) const
    {
        return number(
            QStringLiteral("select p.Id as valor from {p}permiso p join {p}grupo g on g.Id = p.Id_grupo"
                           " join {p}conjunto_dato d on d.Id = p.Id_objeto"
                           " where g.Nombre = 'Ventas' and p.Tipo_objeto = 6 and d.Nombre = 'Clientes'"
                           " and p.Codigo_funcionalidad = %1 and p.vx_Estado = 1 order by p.Id")
                .arg(code));
    }

    // The value of "Habilitado" in `sql`'s row, as the signed-in program reads data source 1.
    static qint64 inDefinitions(const QString& sql)
    {
        TvxQuery q;
        q.EstablecerConexion(1);
        q.Close();
        q.setSQL(sql);
        q.Open();
        return q.Eof() ? -1 : q.FieldByName(QStringLiteral("Habilitado")).asInteger();
    }

    // Sets "Habilitado" as a click would and presses "Grabar".
    static void saveEnabled(TFrmManPermiso01& editor, bool enabled)
    {
        auto* checkbox = editor.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        ASSERT_NE(checkbox, nullptr);
        if (checkbox->isChecked() != enabled)
            QTest::mouseClick(checkbox, Qt::LeftButton, {}, QPoint(8, checkbox->height() / 2));
        ASSERT_EQ(checkbox->isChecked(), enabled);
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("Button1"));
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_P(PermissionRoad, AGrantClearedInThePermissionEditorLeavesTheNavigatorAtTheUsersNextLogin)
{
    const qint64 permiso = customersPermission(1);
    ASSERT_GT(permiso, 0);
    const QString enabled
        = QStringLiteral("select Habilitado as valor from {p}permiso where Id = %1").arg(permiso);

    ASSERT_TRUE(enter("demo", "demo")) << loginMessages.shown.join('\n').toStdString();
    ASSERT_TRUE(navigator().contains(QStringLiteral("Clientes")));

    struct Step {
        bool enabled;
        const char* what;
    };
    for (const Step& step : { Step { false, "cleared" }, Step { true, "given back" } }) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(enter("admin", "admin")) << loginMessages.shown.join('\n').toStdString();
        TFrmManPermiso01* editor = editPermission(permiso);
        ASSERT_NE(editor, nullptr) << "the grant opens in the permission editor from \"Permisos\"";
        EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Permiso"));
        EXPECT_EQ(editor->recordId(), permiso);
        EXPECT_EQ(editor->selection().enabled, !step.enabled);
        saveEnabled(*editor, step.enabled);
        EXPECT_EQ(number(enabled), step.enabled ? 1 : 0) << "\"Grabar\" stored it";

        ASSERT_TRUE(enter("demo", "demo")) << loginMessages.shown.join('\n').toStdString();
        EXPECT_TRUE(
            PControl.ParametrosConexionOD.contains(dir.filePath(QStringLiteral("datos/Dravik/Corvel/"))))
            << "DEMO's login rebuilt the cache and reads the definitions there";
        EXPECT_EQ(inDefinitions(QStringLiteral("select Habilitado from permiso where Id = %1").arg(permiso)),
            step.enabled ? 1 : 0)
            << "the cache holds the saved grant";
        EXPECT_EQ(navigator().contains(QStringLiteral("Clientes")), step.enabled)
            << navigator().join(", ").toStdString();
        EXPECT_TRUE(navigator().contains(QStringLiteral("Productos"))) << "the other grants stay";
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(loginMessages.shown.isEmpty()) << loginMessages.shown.join('\n').toStdString();
}

// The administrator turns the grant of "Actualizar" into one of "Visualizar", which the group
// already has, and clears it: the group no longer views the data set, whichever of the two
// equal grants the next login reads.
TEST_P(PermissionRoad, AGrantMadeEqualToAnotherAndClearedLeavesTheNavigator)
{
    const qint64 viewPermission = customersPermission(1);
    const qint64 refresh = customersPermission(2);
    ASSERT_GT(viewPermission, 0);
    ASSERT_GT(refresh, 0);

    ASSERT_TRUE(enter("admin", "admin")) << loginMessages.shown.join('\n').toStdString();
    TFrmManPermiso01* editor = editPermission(refresh);
    ASSERT_NE(editor, nullptr);
    auto* functionality = editor->findChild<QComboBox*>(QStringLiteral("cxComboBox4"));
    ASSERT_NE(functionality, nullptr);
    functionality->setCurrentIndex(functionality->findText(QStringLiteral("Visualizar")));
    ASSERT_EQ(editor->selection().functionality, 1);
    saveEnabled(*editor, false);
    EXPECT_EQ(number(QStringLiteral(
                  "select count(*) as valor from {p}permiso where Id in (%1, %2) and Codigo_funcionalidad = 1"
                  " and Habilitado = 0")
                         .arg(viewPermission)
                         .arg(refresh)),
        2)
        << "both grants of \"Visualizar\" are cleared";

    ASSERT_TRUE(enter("demo", "demo")) << loginMessages.shown.join('\n').toStdString();
    EXPECT_FALSE(navigator().contains(QStringLiteral("Clientes")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PermissionRoad, ::testing::Values("SQLite", "MariaDb"),
    [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

} // namespace
