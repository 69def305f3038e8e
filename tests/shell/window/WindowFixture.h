#pragma once

// The real main window with its controller attached, reading a small workspace from memory:
// viewers are plain widgets that record what the window asks of them.

#include "documents/dataset/DataSetViewer.h"
#include "documents/webpage/WebPageViewer.h"
#include "platform/core/CorvelError.h"
#include "platform/model/RibbonModel.h"
#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"
#include "shell/MainWindowWiring.h"
#include "shell/TFrmManIdioma.h"
#include "shell/TFrmVantixPrincipal.h"
#include "shell/cache/CacheService.h"
#include "shell/controller/MainWindowController.h"
#include "shell/controller/MainWindowData.h"
#include "shell/controller/NavigatorItemModel.h"
#include "shell/controller/ViewerFactory.h"
#include "shell/preferences/PreferencesService.h"
#include "shell/window/MainWindowAdapter.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace corvel::test {

struct MemoryData : MainWindowData {
    QVector<PermissionRow> permissions;
    QMap<QString, QVector<NavigatorDefinition>> definitions; // by table
    bool permissionsFail = false;

    QVector<PermissionRow> userPermissions(qint64) override
    {
        if (permissionsFail)
            throw CorvelError(QStringLiteral("no such table: permiso"));
        return permissions;
    }
    QVector<NavigatorDefinition> navigableDefinitions(const QString& tabla) override
    {
        return definitions.value(tabla);
    }
    std::optional<int> formImage(qint64) override { return std::nullopt; }
    bool belongsToGroup(qint64, qint64) override { return false; }
};

// A data-set viewer whose button "Cerrar" asks for its own tab to close, as a form's does.
class DataSetWidget : public QWidget, public DataSetViewer {
public:
    explicit DataSetWidget(QWidget* page, bool fails, bool failsAfterLoad = false)
        : QWidget(page)
        , m_fails(fails)
        , m_failsAfterLoad(failsAfterLoad)
    {
        closeDocument = new QPushButton(QStringLiteral("Cerrar"), this);
        (new QVBoxLayout(this))->addWidget(closeDocument);
        QObject::connect(closeDocument, &QPushButton::clicked, this, [this] {
            m_callback(QStringLiteral("accion=CerrarPestanaActiva"));
            // The sender's own tab is gone; the sender is still alive to finish its handler.
            closeDocument->setText(QStringLiteral("cerrado"));
        });
    }
    void setCallBackPrincipal(MainCallback callback) override { m_callback = std::move(callback); }
    void setTabTag(int tag) override { tabTag = tag; }
    void setActualId(qint64 id) override
    {
        if (m_fails)
            throw CorvelError(QStringLiteral("definición no encontrada"));
        m_id = id;
        if (m_failsAfterLoad)
            throw CorvelError(QStringLiteral("no such table: ventas"));
    }
    qint64 ActualId() const override { return m_id; }
    QString Nombre() const override { return QStringLiteral("Datos %1").arg(m_id); }
    void Actualizar() override { ++updates; }

    QPushButton* closeDocument = nullptr;
    int updates = 0;
    int tabTag = -1;

private:
    bool m_fails;
    bool m_failsAfterLoad;
    MainCallback m_callback;
    qint64 m_id = 0;
};

class WebPageWidget : public QWidget, public WebPageViewer {
public:
    using QWidget::QWidget;
    void setActualId(qint64 id) override { m_id = id; }
    qint64 ActualId() const override { return m_id; }
    void setURL(const QString& address) override { url = address; }
    void allowRemoteContent() override { remoteContent = true; }
    QString Nombre() const override { return QStringLiteral("Página %1").arg(m_id); }
    void Actualizar() override { ++reloads; }
    int reloads = 0;
    QString url;
    bool remoteContent = false;

private:
    qint64 m_id = 0;
};

// Data sets and web pages get widgets (data sets listed in `failing` fail to load); cubes and
// forms stay placeholders.
struct WidgetFactory : ViewerFactory {
    MainWindowAdapter* adapter = nullptr;
    bool failing = false;
    bool failingAfterLoad = false; // the definition loads, its statement fails

    DataSetViewer* createDataSetViewer(TabKey tab) override
    {
        return new DataSetWidget(adapter->page(tab), failing, failingAfterLoad);
    }
    CubeViewer* createCubeViewer(TabKey) override { return nullptr; }
    WebPageViewer* createWebPageViewer(TabKey tab) override { return new WebPageWidget(adapter->page(tab)); }
    FormViewer* createFormViewer(TabKey) override { return nullptr; }
    DocumentView* createPermissionEditor(TabKey) override { return nullptr; }
};

// The workspace: cubes, data sets and a web page in groups, some of them not permitted.
inline void fillWorkspace(MemoryData& data)
{
    data.definitions["cubo"] = { { 1, "Ventas por Region", "Ventas" }, { 2, "Cubo Oculto", "Ventas" } };
    data.definitions["conjunto_dato"]
        = { { 12, "Eventos", "" }, { 13, "Secreto", "Ventas" }, { 11, "Ventas Mensuales", " Ventas " } };
    data.definitions["pagina_web"] = { { 1, "Ayuda", "Ayuda" } };
    data.permissions = { { 1, 1, 1, 1 }, { 6, 11, 1, 1 }, { 6, 11, 2, 1 }, { 6, 11, 6, 1 }, { 6, 12, 1, 1 },
        { 6, 13, 2, 1 }, { 12, 1, 1, 1 } };
}

// The workspace in memory: no cache file, no stored preferences; the session steps of these
// parts are written down as they run.
struct MemorySession : CacheService, PreferencesService {
    QStringList steps;
    void DescargarModeloLocal() override { steps << QStringLiteral("descargarModeloLocal"); }
    void CargarPreferencias() override { steps << QStringLiteral("cargarPreferencias"); }
    void GrabarPreferencias(int, int, int, const QString&) override { }
};

struct WindowFixture : ::testing::Test {
    MemoryData data;
    WidgetFactory factory;
    std::unique_ptr<TFrmVantixPrincipal> window;
    MemorySession session;
    const QStringList& steps = session.steps; // the session steps of other parts, as they ran
    std::unique_ptr<MainWindowWiring> wiring;

    void SetUp() override
    {
        resetPControl();
        TFrmManIdioma::setFileNotice({});
        fillWorkspace(data);
        open(MainWindowWiring::Services { &data, &factory, nullptr, {} });
        factory.adapter = &window->adapter();
        PControl.IdUsuario = 2;
        PControl.NombrePersona = QStringLiteral("Usuario Demo");
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
    }

    // A new window and its controller on these services, shown and once activated.
    void open(MainWindowWiring::Services services)
    {
        wiring.reset();
        window.reset();
        window = std::make_unique<TFrmVantixPrincipal>(QStringList());
        MainWindowLifecycle::Collaborators& parts = window->lifecycle().collaborators();
        parts.cache = &session;
        parts.preferences = &session;
        wiring = std::make_unique<MainWindowWiring>(*window, std::move(services));
        window->resize(900, 600);
        window->show();
        // The first activation runs before anybody signs in.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        wiring.reset();
        window.reset();
        resetPControl();
    }

    MainWindowController& controller() { return wiring->controller(); }
    QTabWidget* tabs() { return window->cxPageControl1(); }
    QTreeView* tree() { return window->adapter().navigatorView(); }

    // What the login sends once the user is known.
    void logIn() { window->lifecycle().ProcesarMensaje(QStringLiteral("accion=CargarPermisos;")); }

    // The navigator as drawn: one line per group, "group: item, item".
    QStringList navigator()
    {
        QStringList lines;
        const QAbstractItemModel* m = tree()->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex group = m->index(g, 0);
            QStringList items;
            for (int i = 0; i < m->rowCount(group); ++i)
                items << m->index(i, 0, group).data().toString();
            lines << group.data().toString() + ": " + items.join(", ");
        }
        return lines;
    }

    // The first navigator item with that caption (groups are not items).
    QModelIndex item(const QString& caption)
    {
        const QAbstractItemModel* m = tree()->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex group = m->index(g, 0);
            for (int i = 0; i < m->rowCount(group); ++i) {
                if (m->index(i, 0, group).data().toString() == caption)
                    return m->index(i, 0, group);
            }
        }
        return {};
    }

    QStringList tabTexts()
    {
        QStringList out;
        for (int i = 0; i < tabs()->count(); ++i)
            out << tabs()->tabText(i);
        return out;
    }

    bool ribbonEnabled(const char* item) { return window->ribbon().isEnabled(QLatin1String(item)); }

    // Answers the next message box and returns its text.
    static std::shared_ptr<QString> answerNextMessageBox()
    {
        auto text = std::make_shared<QString>();
        QTimer::singleShot(0, [text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *text = box->text();
                box->accept();
            }
        });
        return text;
    }
};

} // namespace corvel::test
