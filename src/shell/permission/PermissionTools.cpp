#include "shell/permission/PermissionTools.h"

#include "platform/core/CorvelError.h"
#include "platform/core/EntryGuard.h"
#include "runtime/CorvelConfig.h"
#include "runtime/MessageService.h"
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

QLabel* etiquetaRoja(const char* nombre, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(nombre));
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return label;
}

void repintar()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

PermissionTools::PermissionTools(std::shared_ptr<MessageService> mensajes, QWidget* parent)
    : QWidget(parent)
    , m_mensajes(std::move(mensajes))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new QGroupBox(QStringLiteral("Sistema Presupuestario "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    new QVBoxLayout(GroupBox1);
    // Steps whose legacy sources no longer exist stay disabled, as they always were.
    auto migracion = [this](const char* legado) {
        return [this, legado] {
            informar(BudgetMigrations(progreso()).migrar(StagedMigration::named(QLatin1String(legado))));
        };
    };
    boton(GroupBox1, "Button3", QStringLiteral("1.- Migrar Periodos y Revisiones"), false,
        [this] { informar(BudgetMigrations(progreso()).MigrarPeriodosRevisiones()); });
    boton(GroupBox1, "Button2", QStringLiteral("2.- Migrar Tipos de Cambio"), false, migracion("TCAMBIO1"));
    boton(GroupBox1, "Button4", QStringLiteral("3.- Migrar Modelos"), false, migracion("PMMODEL"));
    boton(GroupBox1, "Button5", QStringLiteral("4.- Migrar Presupuesto de Venta"), false,
        migracion("VTPPRVT11"));
    boton(GroupBox1, "Button10", QStringLiteral("5.- Migrar Divisiones por Usuario (permisos)"), false,
        [this] { informar(BudgetMigrations(progreso()).MigrarDivisionesUsuario()); });
    boton(GroupBox1, "Button11", QStringLiteral("Migrar Jerarquia Datos"), false,
        [this] { informar(BudgetMigrations(progreso()).MigrarJerarquiaDatos()); });
    boton(GroupBox1, "Button12", QStringLiteral("Calculo de Ventas"), false, [this] { Button12Click(); });
    boton(GroupBox1, "Button13", QStringLiteral("Migrar colocacion de copiadoras"), false,
        migracion("RPRERTA1"));
    boton(
        GroupBox1, "Button14", QStringLiteral("Migrar Descuento por Division"), false, migracion("PMDSCDIV"));
    boton(GroupBox1, "Button15", QStringLiteral("Migrar Descuento por Modelo"), false, migracion("PMDSCMO1"));
    boton(GroupBox1, "Button16", QStringLiteral("Migrar Presupuesto de Gasto"), false, migracion("GTOSPR1"));
    boton(
        GroupBox1, "Button17", QStringLiteral("Carga Planilla PayRoll"), false, [this] { Button17Click(); });
    boton(GroupBox1, "Button18", QStringLiteral("Carga Planilla Renta Etapa 01"), true,
        [this] { Button18Click(); });
    boton(GroupBox1, "Button19", QStringLiteral("Carga Planilla Renta Etapa 02"), true,
        [this] { Button19Click(); });
    GroupBox2 = new QGroupBox(QStringLiteral("Migrar Modelo de Negocios"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    new QVBoxLayout(GroupBox2);
    Label6 = etiquetaRoja("Label6", GroupBox2);
    GroupBox2->layout()->addWidget(Label6);
    boton(
        GroupBox2, "Button6", QStringLiteral("Copiar Conjuntos de Datos"), true, [this] { Button6Click(); });
    boton(GroupBox2, "Button7", QStringLiteral("Copiar Formularios"), true, [this] { Button7Click(); });
    boton(GroupBox2, "Button8", QStringLiteral("Copiar Tablas"), true, [this] { Button8Click(); });
    boton(GroupBox2, "Button9", QStringLiteral("Permisos"), true, [this] { Button9Click(); });
    Label5 = etiquetaRoja("Label5", this);
    auto* lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("ListBox1"));
    for (QWidget* w : std::initializer_list<QWidget*> { GroupBox1, GroupBox2, Label5, lista }) {
        layout->addWidget(w);
        w->hide();
    }
}

QPushButton* PermissionTools::boton(
    QWidget* caja, const char* nombre, const QString& texto, bool habilitado, std::function<void()> paso)
{
    auto* b = new QPushButton(texto, caja);
    b->setObjectName(QLatin1String(nombre));
    b->setEnabled(habilitado);
    caja->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, paso = std::move(paso)] {
        guardEntry(paso, [this](const QString& t) { m_mensajes->showError(t); });
    });
    return b;
}

std::function<void(const QString&)> PermissionTools::progreso()
{
    return [this](const QString& t) { MostrarProgreso(t); };
}

void PermissionTools::informar(const BudgetMigrations::Report& report)
{
    const QString texto = BudgetMigrations::mensaje(report);
    if (report.sinRevision.isEmpty() && report.sinUsuario.isEmpty())
        m_mensajes->showMessage(texto);
    else
        m_mensajes->showWarning(texto);
}

QString PermissionTools::ruta(const char* clave)
{
    const QString key = QStringLiteral("presupuesto/") + QLatin1String(clave);
    const QString valor = CorvelConfig::value(key);
    if (valor.isEmpty())
        throw CorvelError(QStringLiteral("Falta %1 en corvel.ini").arg(key));
    return valor;
}

void PermissionTools::MostrarProgreso(const QString& text)
{
    Label5->setText(text);
    repintar();
}

void PermissionTools::mostrarModelo(const QString& text)
{
    Label6->setText(text);
    repintar();
}

void PermissionTools::Button17Click()
{
    BudgetTools([this](const QString& t) {
        MostrarProgreso(t);
    }).CargarPlanillaPayroll(ruta("payroll_planilla"), ruta("payroll_sql"));
}

void PermissionTools::Button18Click()
{
    const QString libro = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Planillas (*.xls);;Todos los archivos (*)"));
    if (libro.isEmpty())
        return;
    BudgetTools([this](const QString& t) {
        MostrarProgreso(t);
    }).CargarPlanillaRenta(libro, ruta("renta_sql"));
}

void PermissionTools::Button19Click()
{
    const BudgetTools::SplitReport r
        = BudgetTools([this](const QString& t) { MostrarProgreso(t); }).RepartirRenta();
    if (!r.sinCuenta.isEmpty())
        m_mensajes->showWarning(QStringLiteral("Sin cuenta a la que asignar el valor: %1")
                                    .arg(r.sinCuenta.join(QStringLiteral(", "))));
}

void PermissionTools::Button12Click()
{
    BudgetTools([this](const QString& t) { MostrarProgreso(t); }).CalcularCostoVentas();
}

void PermissionTools::copiarDefiniciones(const QString& que, QList<qint64> (ModelCopy::*paso)())
{
    ModelCopy copia([this](const QString& t) { mostrarModelo(t); });
    const QList<qint64> faltantes = (copia.*paso)();
    const QString texto = ModelCopy::resumen(que, copia.total(), faltantes);
    if (faltantes.isEmpty())
        m_mensajes->showMessage(texto);
    else
        m_mensajes->showWarning(texto);
}

void PermissionTools::Button6Click()
{
    copiarDefiniciones(QStringLiteral("Conjuntos de datos"), &ModelCopy::CopiarConjuntosDeDatos);
}

void PermissionTools::Button7Click()
{
    copiarDefiniciones(QStringLiteral("Formularios"), &ModelCopy::CopiarFormularios);
}

void PermissionTools::Button8Click()
{
    copiarDefiniciones(QStringLiteral("Tablas"), &ModelCopy::CopiarTablas);
}

void PermissionTools::Button9Click()
{
    ModelCopy([this](const QString& t) { mostrarModelo(t); }).CopiarPermisos();
}

} // namespace corvel
