/*
 * Builds the two tool group boxes as children of one widget and wires each button to a budget
 * migration, a workbook load or a model copy. Every click runs inside guardEntry, so a CorvelError
 * from any step, including a missing corvel.ini key, ends as an error shown through the shared
 * message service. Budget steps report progress on Label5 and model copies on Label6, and each
 * label change is painted at once without letting user input in. The boxes, the progress label and
 * the list are all hidden after construction.
 */
#include "shell/permission/PermissionTools.h"

#include "platform/core/CorvelError.h"
#include "platform/core/EntryGuard.h"
#include "runtime/CorvelConfig.h"
#include "runtime/MessageService.h"
#include "shell/permission/WorkbookWaitWindow.h"
#include "shell/permission/tools/BudgetTools.h"
#include "shell/permission/tools/ModelCopy.h"
#include "shell/permission/tools/StagedMigration.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

QLabel* redLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return label;
}

void flushPaint()
{
    // User input is excluded so a click cannot start a second step while one is still running
    // inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

PermissionTools::PermissionTools(std::shared_ptr<MessageService> messages, QWidget* parent)
    : QWidget(parent)
    , m_messages(std::move(messages))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new QGroupBox(QStringLiteral("Sistema Presupuestario "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The layout installs itself on the box, and button() relies on box->layout() being non-null
    // when it adds each button.
    new QVBoxLayout(GroupBox1);
    // Steps whose legacy sources no longer exist stay disabled, as they always were.
    auto migration = [this](const char* legacy) {
        return [this, legacy] {
            showReport(BudgetMigrations(progress()).migrate(StagedMigration::named(QLatin1String(legacy))));
        };
    };
    // The fourth argument is the enabled flag: every Sistema Presupuestario step is created
    // disabled except the two Renta workbook loads.
    button(GroupBox1, "Button3", QStringLiteral("1.- Migrar Periodos y Revisiones"), false,
        [this] { showReport(BudgetMigrations(progress()).MigrarPeriodosRevisiones()); });
    button(GroupBox1, "Button2", QStringLiteral("2.- Migrar Tipos de Cambio"), false, migration("TCAMBIO1"));
    button(GroupBox1, "Button4", QStringLiteral("3.- Migrar Modelos"), false, migration("PMMODEL"));
    button(GroupBox1, "Button5", QStringLiteral("4.- Migrar Presupuesto de Venta"), false,
        migration("VTPPRVT11"));
    button(GroupBox1, "Button10", QStringLiteral("5.- Migrar Divisiones por Usuario (permisos)"), false,
        [this] { showReport(BudgetMigrations(progress()).MigrateUserDivisions()); });
    button(GroupBox1, "Button11", QStringLiteral("Migrar Jerarquia Datos"), false,
        [this] { showReport(BudgetMigrations(progress()).MigrateDataHierarchy()); });
    button(GroupBox1, "Button12", QStringLiteral("Calculo de Ventas"), false, [this] { Button12Click(); });
    button(GroupBox1, "Button13", QStringLiteral("Migrar colocacion de copiadoras"), false,
        migration("RPRERTA1"));
    button(
        GroupBox1, "Button14", QStringLiteral("Migrar Descuento por Division"), false, migration("PMDSCDIV"));
    button(
        GroupBox1, "Button15", QStringLiteral("Migrar Descuento por Modelo"), false, migration("PMDSCMO1"));
    button(GroupBox1, "Button16", QStringLiteral("Migrar Presupuesto de Gasto"), false, migration("GTOSPR1"));
    button(
        GroupBox1, "Button17", QStringLiteral("Carga Planilla PayRoll"), false, [this] { Button17Click(); });
    button(GroupBox1, "Button18", QStringLiteral("Carga Planilla Renta Etapa 01"), true,
        [this] { Button18Click(); });
    button(GroupBox1, "Button19", QStringLiteral("Carga Planilla Renta Etapa 02"), true,
        [this] { Button19Click(); });
    GroupBox2 = new QGroupBox(QStringLiteral("Migrar Modelo de Negocios"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    new QVBoxLayout(GroupBox2);
    Label6 = redLabel("Label6", GroupBox2);
    GroupBox2->layout()->addWidget(Label6);
    button(
        GroupBox2, "Button6", QStringLiteral("Copiar Conjuntos de Datos"), true, [this] { Button6Click(); });
    button(GroupBox2, "Button7", QStringLiteral("Copiar Formularios"), true, [this] { Button7Click(); });
    button(GroupBox2, "Button8", QStringLiteral("Copiar Tablas"), true, [this] { Button8Click(); });
    button(GroupBox2, "Button9", QStringLiteral("Permisos"), true, [this] { Button9Click(); });
    Label5 = redLabel("Label5", this);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ListBox1"));
    // All four widgets are added to the outer layout and hidden in the same pass.
    for (QWidget* w : std::initializer_list<QWidget*> { GroupBox1, GroupBox2, Label5, list }) {
        layout->addWidget(w);
        w->hide();
    }
}

QPushButton* PermissionTools::button(
    QWidget* box, const char* name, const QString& text, bool enabled, std::function<void()> step)
{
    auto* b = new QPushButton(text, box);
    b->setObjectName(QLatin1String(name));
    b->setEnabled(enabled);
    box->layout()->addWidget(b);
    // The step is moved into the slot, and a throw from it is caught by guardEntry and passed to
    // showError instead of reaching Qt's event loop.
    connect(b, &QPushButton::clicked, this, [this, step = std::move(step)] {
        guardEntry(step, [this](const QString& t) { m_messages->showError(t); });
    });
    return b;
}

std::function<void(const QString&)> PermissionTools::progress()
{
    // Captures this, so the callable must not be used after this widget is destroyed.
    return [this](const QString& t) { MostrarProgreso(t); };
}

void PermissionTools::showReport(const BudgetMigrations::Report& report)
{
    const QString text = BudgetMigrations::message(report);
    // A report with no unmatched review or user is shown as a plain message, and any unmatched
    // entry turns it into a warning.
    if (report.noReview.isEmpty() && report.noUser.isEmpty())
        m_messages->showMessage(text);
    else
        m_messages->showWarning(text);
}

QString PermissionTools::path(const char* name)
{
    // For name "renta_sql" the key read is "presupuesto/renta_sql", and an empty or absent value
    // raises with that key in the text.
    const QString key = QStringLiteral("presupuesto/") + QLatin1String(name);
    const QString value = CorvelConfig::value(key);
    if (value.isEmpty())
        throw CorvelError(QStringLiteral("Falta %1 en corvel.ini").arg(key));
    return value;
}

void PermissionTools::MostrarProgreso(const QString& text)
{
    Label5->setText(text);
    flushPaint();
}

void PermissionTools::showModel(const QString& text)
{
    Label6->setText(text);
    flushPaint();
}

void PermissionTools::Button17Click()
{
    // The wait window is declared before the tools so it outlives them, and its destructor ends
    // any open wait and restores the cursor. Both path keys are read before the load starts, so a
    // missing key raises before any work is done.
    WorkbookWaitWindow wait(this);
    BudgetTools tools(progress());
    tools.setWorkbookWait(&wait);
    tools.CargarPlanillaPayroll(path("payroll_planilla"), path("payroll_sql"));
}

void PermissionTools::Button18Click()
{
    const QString workbook = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Planillas (*.xls);;Todos los archivos (*)"));
    // Cancelling the file dialog returns an empty name and ends the step quietly.
    if (workbook.isEmpty())
        return;
    WorkbookWaitWindow wait(this);
    BudgetTools tools(progress());
    tools.setWorkbookWait(&wait);
    // The renta_sql key is read only after a workbook was chosen, so a missing key surfaces after
    // the dialog.
    tools.CargarPlanillaRenta(workbook, path("renta_sql"));
}

void PermissionTools::Button19Click()
{
    const BudgetTools::SplitReport r
        = BudgetTools([this](const QString& t) { MostrarProgreso(t); }).SplitIncome();
    // Success is silent: only values left without an account produce a warning that lists them.
    if (!r.noAccount.isEmpty())
        m_messages->showWarning(QStringLiteral("Sin cuenta a la que asignar el valor: %1")
                                    .arg(r.noAccount.join(QStringLiteral(", "))));
}

void PermissionTools::Button12Click()
{
    BudgetTools([this](const QString& t) { MostrarProgreso(t); }).CalcularCostoVentas();
}

void PermissionTools::copyDefinitions(const QString& what, QList<qint64> (ModelCopy::*step)())
{
    ModelCopy copier([this](const QString& t) { showModel(t); });
    // The member pointer selects which copy runs, and its result lists the ids that could not be
    // copied; the summary also takes the copier's total.
    const QList<qint64> missing = (copier.*step)();
    const QString text = ModelCopy::summary(what, copier.total(), missing);
    if (missing.isEmpty())
        m_messages->showMessage(text);
    else
        m_messages->showWarning(text);
}

void PermissionTools::Button6Click()
{
    copyDefinitions(QStringLiteral("Conjuntos de datos"), &ModelCopy::CopyDataSets);
}

void PermissionTools::Button7Click()
{
    copyDefinitions(QStringLiteral("Formularios"), &ModelCopy::CopyForms);
}

void PermissionTools::Button8Click()
{
    copyDefinitions(QStringLiteral("Tablas"), &ModelCopy::CopyTables);
}

void PermissionTools::Button9Click()
{
    // The permission copy shows progress on Label6 but reports no summary afterwards.
    ModelCopy([this](const QString& t) { showModel(t); }).CopyPermissions();
}

} // namespace corvel
