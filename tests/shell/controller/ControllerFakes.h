/*
 * Fakes for the main window controller's collaborators, all writing into one shared CallLog so a
 * test can check the order of calls across them. FakeFactory makes the fake viewers, each tagged
 * with its kind and configured by a ViewerBehaviour; it logs each creation and keeps ownership of
 * what it makes. FakeData answers data queries from public fields and throws on demand, and
 * FakeSteps logs the session steps and fails a chosen one. ControllerFixture wires all of these,
 * with a RibbonStateStore, into one MainWindowController after putting a signed-in user into
 * PControl.
 */
#pragma once

// Recording fakes of everything the main window's controller talks to.

#include "../FakeMainWindowView.h"

#include "documents/cube/CubeViewer.h"
#include "documents/dataset/DataSetViewer.h"
#include "documents/form/FormViewer.h"
#include "documents/webpage/WebPageViewer.h"
#include "platform/core/CorvelError.h"
#include "runtime/PControl.h"
#include "shell/controller/MainWindowController.h"
#include "shell/controller/MainWindowData.h"
#include "shell/controller/NavigatorModel.h"
#include "shell/controller/RibbonStateStore.h"
#include "shell/controller/SessionSteps.h"
#include "shell/controller/ViewerFactory.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvel::test {

// How a fake viewer's setActualId behaves.
enum class LoadOutcome { Loads, FailsBeforeLoading, FailsAfterLoading };

// Settings copied into one fake viewer when the factory makes it; the defaults give a viewer that
// loads cleanly.
struct ViewerBehaviour {
    QString name = QStringLiteral("Documento");
    LoadOutcome outcome = LoadOutcome::Loads;
    bool designState = false;
    QString sendWhileLoading; // a text the viewer sends through its callback inside setActualId
    bool refreshFails = false; // a data set's Actualizar throws
};

// Base is the real viewer interface. The template adds the logging, the callback slot and the load
// outcome shared by all four fake viewers.
template <class Base> class FakeViewerBase : public Base {
public:
    FakeViewerBase(CallLog& log, QString tag, ViewerBehaviour b)
        : m_log(log)
        , m_tag(std::move(tag))
        , m_b(std::move(b))
    {
    }

    // The call is logged before anything can throw, so a failed load still shows in the log.
    void setActualId(qint64 id) override
    {
        rec(QStringLiteral("ActualId %1").arg(id));
        // The text is sent before the outcome is applied, so a callback can fire inside a load
        // that then fails.
        if (!m_b.sendWhileLoading.isEmpty() && callback)
            callback(m_b.sendWhileLoading);
        // FailsBeforeLoading throws before m_id changes, so ActualId keeps its earlier value (0 on
        // a new viewer); FailsAfterLoading stores the id first and then throws.
        if (m_b.outcome == LoadOutcome::FailsBeforeLoading)
            throw CorvelError(QStringLiteral("definición no encontrada"));
        m_id = id;
        if (m_b.outcome == LoadOutcome::FailsAfterLoading)
            throw CorvelError(QStringLiteral("falló la sentencia"));
    }
    qint64 ActualId() const override { return m_id; }

    // Set by each subclass's callback setter; setActualId skips the send while this is empty.
    MainCallback callback;

protected:
    // The "tag." prefix lets ControllerFixture::callsOf pick out one viewer's lines.
    void rec(const QString& what) { m_log << m_tag + QLatin1Char('.') + what; }
    CallLog& m_log;
    QString m_tag;
    ViewerBehaviour m_b;
    qint64 m_id = 0;
};

class FakeDataSetViewer : public FakeViewerBase<DataSetViewer> {
public:
    using FakeViewerBase::FakeViewerBase;
    void setCallBackPrincipal(MainCallback cb) override
    {
        rec(QStringLiteral("CallBackPrincipal"));
        callback = std::move(cb);
    }
    QString Nombre() const override { return m_b.name; }
    void Actualizar() override
    {
        rec(QStringLiteral("Actualizar"));
        if (m_b.refreshFails)
            throw CorvelError(QStringLiteral("no such table: ventas"));
    }
    void Totalizadores() override { rec(QStringLiteral("Totalizadores")); }
    void Agregar() override { rec(QStringLiteral("Agregar")); }
    void Modificar() override { rec(QStringLiteral("Modificar")); }
    void Eliminar() override { rec(QStringLiteral("Eliminar")); }
    void Configurar() override { rec(QStringLiteral("Configurar")); }
    void Parametros() override { rec(QStringLiteral("Parametros")); }
    void FormularioParametros() override { rec(QStringLiteral("FormularioParametros")); }
    void EditarScript() override { rec(QStringLiteral("EditarScript")); }
    void Exportar() override { rec(QStringLiteral("Exportar")); }
    void ExportarCSV() override { rec(QStringLiteral("ExportarCSV")); }
    // closed counts closing calls.
    void closing() override { ++closed; } // counted apart: the tab-close call lists stay as they are
    int closed = 0;
};

class FakeCubeViewer : public FakeViewerBase<CubeViewer> {
public:
    using FakeViewerBase::FakeViewerBase;
    void setEjecutaCallBack(MainCallback cb) override
    {
        rec(QStringLiteral("EjecutaCallBack"));
        callback = std::move(cb);
    }
    QString Nombre() const override { return m_b.name; }
    void setGraficoVisible(bool v) override
    {
        rec(QStringLiteral("GraficoVisible %1").arg(v));
        // Stored so GraficoVisible reads back the last value set.
        grafico = v;
    }
    bool GraficoVisible() const override { return grafico; }
    void Actualizar() override { rec(QStringLiteral("Actualizar")); }
    void Configurar() override { rec(QStringLiteral("Configurar")); }
    bool grafico = false;
};

class FakeWebPageViewer : public FakeViewerBase<WebPageViewer> {
public:
    using FakeViewerBase::FakeViewerBase;
    void setURL(const QString& url) override { rec(QStringLiteral("URL ") + url); }
    void allowRemoteContent() override { rec(QStringLiteral("allowRemoteContent")); }
    QString Nombre() const override { return m_b.name; }
    void Actualizar() override { rec(QStringLiteral("Actualizar")); }
};

class FakeFormViewer : public FakeViewerBase<FormViewer> {
public:
    using FakeViewerBase::FakeViewerBase;
    void setCallBackPrincipal(MainCallback cb) override
    {
        rec(QStringLiteral("CallBackPrincipal"));
        callback = std::move(cb);
    }
    void setTabla(const QString& t) override { rec(QStringLiteral("Tabla ") + t); }
    void setDisenando(bool d) override { rec(QStringLiteral("Disenando %1").arg(d)); }
    QString NombreFormulario() const override { return m_b.name; }
    // Writes into the copied behaviour, so EstadoDiseno afterwards returns what the controller
    // set.
    void setEstadoDiseno(bool d) override
    {
        rec(QStringLiteral("EstadoDiseno %1").arg(d));
        m_b.designState = d;
    }
    bool EstadoDiseno() const override { return m_b.designState; }
    void Configurar() override { rec(QStringLiteral("Configurar")); }
    void CrearComponente() override { rec(QStringLiteral("CrearComponente")); }
    void ActualizarTodosLosConjuntosDeDatos() override
    {
        rec(QStringLiteral("ActualizarTodosLosConjuntosDeDatos"));
    }
    // Always reports Saved.
    FormController::SaveResult Grabar() override
    {
        rec(QStringLiteral("Grabar"));
        return FormController::SaveResult::Saved;
    }
    void Imprimir() override { rec(QStringLiteral("Imprimir")); }
    QString recordTableName() const override { return tabla; }
    std::shared_ptr<MemTable> ConjuntoDeDatos() const override { return record; }
    // A new form viewer reports "cliente" as its record table and a null record until a test sets
    // them.
    QString tabla = QStringLiteral("cliente");
    std::shared_ptr<MemTable> record;
};

// Only answers its kind; the factory makes it without a ViewerBehaviour.
class FakePermissionEditor : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::PermissionEditor; }
};

// Makes fake viewers and keeps them, as the tab pages would.
class FakeFactory : public ViewerFactory {
public:
    explicit FakeFactory(CallLog& log)
        : m_log(log)
    {
    }

    DataSetViewer* createDataSetViewer(TabKey key) override
    {
        return make<FakeDataSetViewer>("conjunto", key);
    }
    CubeViewer* createCubeViewer(TabKey key) override { return make<FakeCubeViewer>("cubo", key); }
    WebPageViewer* createWebPageViewer(TabKey key) override { return make<FakeWebPageViewer>("web", key); }
    FormViewer* createFormViewer(TabKey key) override { return make<FakeFormViewer>("formulario", key); }
    DocumentView* createPermissionEditor(TabKey key) override
    {
        // Logged before the missing check, so a refused creation still shows in the call log.
        m_log << QStringLiteral("crear editorPermisos %1").arg(key);
        if (missing.contains(QStringLiteral("editorPermisos")))
            return nullptr;
        auto editor = std::make_unique<FakePermissionEditor>();
        DocumentView* raw = editor.get();
        m_owned.push_back(std::move(editor));
        return raw;
    }

    // Searches from the newest viewer backwards, so a test gets the most recent viewer of type T,
    // or nullptr if none was made.
    template <class T> T* last() const
    {
        for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it) {
            if (auto* v = dynamic_cast<T*>(it->get()))
                return v;
        }
        return nullptr;
    }

    // Consumed by the next viewer made and then reset to defaults. A creation refused through
    // missing leaves it in place for the following one.
    ViewerBehaviour next; // behaviour of the next viewer made
    QSet<QString> missing; // kinds this build "lacks"

private:
    // Logs "crear <kind> <key>"; the kind string is also the viewer's log tag and the name matched
    // against missing.
    template <class T> T* make(const char* kind, TabKey key)
    {
        const QString tag = QLatin1String(kind);
        m_log << QStringLiteral("crear %1 %2").arg(tag).arg(key);
        if (missing.contains(tag))
            return nullptr;
        // The viewer is given the factory's CallLog, so its own calls land in the same log as the
        // window's.
        auto viewer = std::make_unique<T>(m_log, tag, next);
        next = {};
        T* raw = viewer.get();
        m_owned.push_back(std::move(viewer));
        return raw;
    }
    CallLog& m_log;
    std::vector<std::unique_ptr<DocumentView>> m_owned;
};

class FakeData : public MainWindowData {
public:
    // The user id is recorded before the failure check, so a test can see the request even when it
    // throws; it stays -1 until asked.
    QVector<PermissionRow> userPermissions(qint64 userId) override
    {
        askedPermissionsFor = userId;
        if (failPermissions)
            throw CorvelError(QStringLiteral("sin conexión"));
        return permissions;
    }
    QVector<NavigatorDefinition> navigableDefinitions(const QString& tabla) override
    {
        if (failDefinitionsOf == tabla)
            throw CorvelError(QStringLiteral("tabla inexistente"));
        // A table without an entry yields an empty list.
        return definitions.value(tabla);
    }
    std::optional<int> formImage(qint64 id) override
    {
        if (images.contains(id))
            return images.value(id);
        return std::nullopt;
    }
    // The second argument is ignored. Every call is counted, including one that throws, so a test
    // can see how often membership was asked.
    bool belongsToGroup(qint64 groupId, qint64) override
    {
        ++membershipQueries;
        if (failMembership)
            throw CorvelError(QStringLiteral("sin conexión"));
        return groups.contains(groupId);
    }

    QVector<PermissionRow> permissions;
    QMap<QString, QVector<NavigatorDefinition>> definitions;
    QMap<qint64, int> images;
    QSet<qint64> groups;
    bool failPermissions = false;
    QString failDefinitionsOf;
    bool failMembership = false;
    int membershipQueries = 0;
    // -1 until userPermissions is first called.
    qint64 askedPermissionsFor = -1;
};

class FakeSteps : public SessionSteps {
public:
    explicit FakeSteps(CallLog& log)
        : m_log(log)
    {
    }
    void applySkin(const QString& n) override { step(QStringLiteral("aplicarSkin ") + n); }
    void downloadLocalModel() override { step(QStringLiteral("descargarModeloLocal")); }
    void loadPreferences() override { step(QStringLiteral("cargarPreferencias")); }
    void translate() override { step(QStringLiteral("traducir")); }
    // Logged without going through step, so this call is never made to fail.
    void resetSession() override { m_log << QStringLiteral("reiniciarSesion"); }
    QString failing; // the step that throws

private:
    // The step is logged before it throws. The match is by prefix, so "aplicarSkin" fails for any
    // skin name.
    void step(const QString& name)
    {
        m_log << name;
        if (!failing.isEmpty() && name.startsWith(failing))
            throw CorvelError(QStringLiteral("falla ") + failing);
    }
    CallLog& m_log;
};

// A controller wired to fakes, with a signed-in user.
struct ControllerFixture {
    // Declared before the members that keep a reference to it, so it is constructed first.
    CallLog calls;
    FakeMainWindowView window { calls };
    FakeFactory factory { calls };
    FakeData data;
    FakeSteps steps { calls };
    RibbonStateStore ribbon;
    QStringList logLines;
    // Made in the constructor body, after PControl holds the user and the other members exist,
    // since Services refers to each of them.
    std::unique_ptr<MainWindowController> controller;

    explicit ControllerFixture(CustomerHooks* hooks = nullptr)
    {
        resetPControl();
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
        PControl.NombrePersona = QStringLiteral("Ana");
        PControl.IdUsuario = 7;
        // Each log line the controller writes is collected in logLines.
        controller = std::make_unique<MainWindowController>(MainWindowController::Services {
            window, factory, data, steps, ribbon, hooks, [this](const QString& l) { logLines << l; } });
    }
    ~ControllerFixture() { resetPControl(); }

    // Grants the codes and loads the permission table again, as a session start would.
    void grant(qint64 type, qint64 id, std::initializer_list<qint64> codes)
    {
        // Rows accumulate across calls, each with the last field 1; the controller then reloads
        // the whole table.
        for (qint64 c : codes)
            data.permissions.append({ type, id, c, 1 });
        controller->CargarPermisosUsuario();
    }

    // The calls of one viewer (lines that start with its tag), without the tag.
    QStringList callsOf(const QString& tag) const
    {
        QStringList out;
        for (const QString& line : calls) {
            // For example "conjunto.ActualId 4" with tag "conjunto" yields "ActualId 4".
            if (line.startsWith(tag + QLatin1Char('.')))
                out << line.mid(tag.size() + 1);
        }
        return out;
    }
};

} // namespace corvel::test
