/*
 * Builds the data-set viewer widget and joins it to a DataSetController, which does the data work.
 * The constructor lays out the customer panel, the hidden filter panel and the grid. It then gives
 * the controller this widget, the layout store, the message box, the editor opener, the export
 * chooser and the form chooser. Most commands forward to the controller, some under a busy cursor.
 * The controller drives the grid back through detach, display, gridState and the other grid
 * methods here.
 */
#include "documents/dataset/TFrmMostrarConjuntoDato.h"

#include "documents/MessageBoxService.h"
#include "documents/UserFont.h"
#include "documents/common/FileDialogExportChooser.h"
#include "documents/common/ParameterFormFactory.h"
#include "documents/common/TFrmMostrarConjuntoDato01.h"
#include "documents/dataset/CacheUserLayoutStore.h"
#include "documents/dataset/CustomerFilterPanel.h"
#include "documents/dataset/TFrmMostrarConjuntoDato02.h"
#include "documents/editors/DefinitionEditors.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/text/ValueLocale.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/DateTyping.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/DocumentPage.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

namespace corvel {

TFrmMostrarConjuntoDato::TFrmMostrarConjuntoDato(
    QWidget* parent, CaptionTranslator* translator, std::unique_ptr<UserLayoutStore> store)
    : QWidget(parent)
    , m_grid(new GroupingGrid(this))
    , m_store(
          store ? std::move(store) : std::make_unique<CacheUserLayoutStore>(PControl.CadenaConexionBaseLocal))
{
    setWindowTitle(QStringLiteral("Seleccionar"));
    setObjectName(QStringLiteral("TFrmMostrarConjuntoDato"));
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    UserFont::apply(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    createCustomerPanel();
    layout->addWidget(m_customerPanel);
    createFilterPanel();
    layout->addWidget(m_filterPanel);
    layout->addWidget(m_grid, 1);

    // Filled by position: this widget, the layout store, the translator, then a lambda that builds
    // parameter forms through createParameterForm; the nullptr slots are left empty.
    DataSetController::Services s { *this, *m_store, translator, nullptr,
        [this, translator](qint64 id) { return createParameterForm(id, translator); }, nullptr };
    m_controller = std::make_unique<DataSetController>(std::move(s));
    // The panel's employee Id, both dates and the activity type are read each time the controller
    // asks, not captured now.
    m_controller->customerPanelVariables = [this] {
        return CustomerFilterPanel::variables(cxComboBox1->currentData().toLongLong(), cxDateEdit1->date(),
            cxDateEdit2->date(), cxComboBox3->currentText());
    };
    m_messages = std::make_unique<MessageBoxService>(this, QApplication::applicationName());
    m_controller->messages = m_messages.get();
    m_controller->openEditor = [this](const DataSetEditorRoute& path, qint64 id) { openEditor(path, id); };
    m_dialogChooser = std::make_unique<FileDialogExportChooser>(this);
    m_controller->exportChooser = m_dialogChooser.get();
    // Returns the chosen form's Id, or 0 when the selector is cancelled.
    m_controller->chooseForm = [this](const QString& list, qint64 tableId) -> qint64 {
        TFrmMostrarConjuntoDato01 selector(this);
        selector.setListaFormularios(list);
        selector.setIdTabla(tableId);
        return selector.exec() == QDialog::Accepted ? selector.IdFormulario() : 0;
    };
    // Keeps the controller's cursor on the table row the grid selects.
    connect(m_grid, &GroupingGrid::currentTableRowChanged, this,
        [this](int row) { m_controller->moveCursor(row); });
    // A double click opens the row as the open command does, and its errors become a message
    // instead of escaping the Qt slot.
    connect(m_grid, &GroupingGrid::rowDoubleClicked, this, [this](int) {
        try {
            Modificar();
        } catch (const std::exception& e) {
            showMessage(errorText(e));
        }
    });
    EscribirLog(QStringLiteral("Inicio: Cargar Empleados"));
    EscribirLog(QString(24, QLatin1Char('=')));
    // The employee list is filled only when the panel says it loads employees; the log lines
    // around it are written either way.
    if (CustomerFilterPanel::loadsEmployees())
        CargarEmpleados();
    EscribirLog(QStringLiteral("Fin: Cargar Empleados"));
    EscribirLog(QString(21, QLatin1Char('=')));
}

std::unique_ptr<DataSetParameterForm> TFrmMostrarConjuntoDato::createParameterForm(
    qint64 id, CaptionTranslator* translator)
{
    // A null result means the data set gets no parameter form.
    if (!m_parameterForms)
        return nullptr;
    // Above the grid; Enter in one of its fields runs the data set again.
    // The user gives the form and the grid their share of the height with the splitter.
    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->setObjectName(QStringLiteral("FSplitter"));
    divisor->setChildrenCollapsible(false);
    // The widget's layout is the QVBoxLayout set in the constructor, so the cast holds.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The splitter takes the grid's slot and stretch; adding the grid to the splitter next moves
    // it out of the column layout.
    column->insertWidget(column->indexOf(m_grid), divisor, 1);
    std::unique_ptr<ParameterFormView> formulario
        = m_parameterForms->createParameterForm(divisor, translator);
    divisor->addWidget(formulario->widget());
    divisor->addWidget(m_grid);
    // Index 1 is the grid, so extra height goes to the grid rather than the form.
    divisor->setStretchFactor(1, 1);
    try {
        formulario->load(id);
    } catch (...) {
        // A failed load puts the grid back where the splitter stood before the splitter is
        // deleted, so the grid survives; the error is then rethrown.
        column->insertWidget(column->indexOf(divisor), m_grid, 1);
        delete divisor;
        throw;
    }
    // Errors from the rerun are shown rather than thrown out of the form's callback.
    formulario->setQuery([this] {
        try {
            Actualizar();
        } catch (const std::exception& e) {
            showMessage(exceptionText(errorText(e)));
        }
    });
    formulario->widget()->show();
    // Only the widget is kept here; the form object itself goes to the caller.
    m_parameterForm = formulario->widget();
    return formulario;
}

void TFrmMostrarConjuntoDato::createCustomerPanel()
{
    m_customerPanel = new QFrame(this);
    m_customerPanel->setObjectName(QStringLiteral("Panel1"));
    cxComboBox1 = new QComboBox(m_customerPanel);
    const QDate today = QDate::currentDate();
    // The range starts on the first of the current month and ends today, shown in the user's date
    // format.
    cxDateEdit1 = new QDateEdit(QDate(today.year(), today.month(), 1), m_customerPanel);
    cxDateEdit2 = new QDateEdit(today, m_customerPanel);
    for (QDateEdit* edit : { cxDateEdit1, cxDateEdit2 }) {
        edit->setDisplayFormat(ValueLocale::user().dateFormat());
        new DateTyping(edit);
    }
    Label9 = new QLabel(QStringLiteral("Tipo Actividad"), m_customerPanel);
    cxComboBox3 = new QComboBox(m_customerPanel);
    cxComboBox3->addItems({ QStringLiteral("DE CIERRE"), QStringLiteral("PLANIFICADA") });
    auto* row = new QHBoxLayout(m_customerPanel);
    row->addWidget(cxComboBox1);
    row->addWidget(new QLabel(QStringLiteral("Fecha Inicial"), m_customerPanel));
    row->addWidget(cxDateEdit1);
    row->addWidget(new QLabel(QStringLiteral("Fecha Final"), m_customerPanel));
    row->addWidget(cxDateEdit2);
    row->addWidget(Label9);
    row->addWidget(cxComboBox3);
    row->addStretch();
    // The activity-type controls and the whole panel start hidden; setActualId shows them as the
    // data set's panel settings say.
    Label9->hide();
    cxComboBox3->hide();
    m_customerPanel->hide();
}

void TFrmMostrarConjuntoDato::openEditor(const DataSetEditorRoute& path, qint64 id)
{
    DefinitionEditors::open(path.editor, path.tabla, int(id), path.shown, this, m_runEditor);
}

void TFrmMostrarConjuntoDato::createFilterPanel()
{
    m_filterPanel = new QFrame(this);
    m_filterPanel->setObjectName(QStringLiteral("Panel3"));
    auto* row = new QHBoxLayout(m_filterPanel);
    // Each button runs its action and turns a std::exception into a message shown to the user.
    auto button = [&](const char* name, const char* text, auto accion) {
        auto* b = new QPushButton(QString::fromUtf8(text), m_filterPanel);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, accion] {
            try {
                accion();
            } catch (const std::exception& e) {
                showMessage(exceptionText(errorText(e)));
            }
        });
    };
    button("Button1", "Button1", [this] {
        m_grid->fitColumnsToContent();
        (void)m_grid->state().filterText();
    });
    button("Button2", "Button2", [this] { loadFilter(QStringLiteral("c:\\paso4\\Salida.txt")); });
    button("Aplicar", "Aplicar", [this] {
        const GridState& state = m_grid->state();
        const int column = state.columnByField(QStringLiteral("Ciudad"));
        if (column >= 0)
            m_grid->setColumnFilter(
                state.columns[column].name, { QStringLiteral("MULCHEN"), QStringLiteral("MOLINA") });
    });
    button("Grabar", "Grabar", [this] { saveFilter(QStringLiteral("c:\\paso10\\Criterio_texto.txt")); });
    button("CargarCriterio", "Cargar Criterio",
        [this] { loadFilter(QStringLiteral("c:\\paso10\\Criterio.txt")); });
    row->addStretch();
    m_filterPanel->hide();
}

void TFrmMostrarConjuntoDato::loadFilter(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened becomes a CorvelError naming the file and the reason.
    if (!file.open(QIODevice::ReadOnly))
        throw CorvelError(QStringLiteral("No se pudo leer %1: %2").arg(fileName, file.errorString()));
    GridState state = m_grid->state();
    // The grid is updated only when setFilterText accepts the text; otherwise it keeps its filter.
    if (state.setFilterText(QString::fromUtf8(file.readAll())))
        m_grid->setState(state);
}

void TFrmMostrarConjuntoDato::saveFilter(const QString& fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile file(fileName);
    const QByteArray text = m_grid->state().filterText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw CorvelError(QStringLiteral("No se pudo escribir %1: %2").arg(fileName, file.errorString()));
}

void TFrmMostrarConjuntoDato::EjecutarSubrutinaScript(const QString& name)
{
    m_controller->EjecutarSubrutinaScript(name);
}

void TFrmMostrarConjuntoDato::CargarEmpleados()
{
    cxComboBox1->clear();
    for (const DataSetController::Employee& employee : DataSetController::activeEmployees())
        cxComboBox1->addItem(employee.name, employee.id);
    // Selects the logged-in person's entry when the list contains it.
    cxComboBox1->setCurrentText(PControl.NombrePersona);
    const int actual = cxComboBox1->findText(PControl.NombrePersona);
    if (actual >= 0)
        cxComboBox1->setCurrentIndex(actual);
}

TFrmMostrarConjuntoDato::~TFrmMostrarConjuntoDato()
{
    // The grid must not outlive the rows it shows.
    m_grid->setTable(nullptr, m_grid->state());
}

void TFrmMostrarConjuntoDato::setActualId(qint64 id)
{
    BusyCursor busy;
    // Panel visibility is set from the data set's own panel settings before the controller loads
    // the data set.
    const CustomerFilterPanel panel = CustomerFilterPanel::forDataSet(id);
    m_customerPanel->setVisible(panel.visible);
    Label9->setVisible(panel.activityTypeVisible);
    cxComboBox3->setVisible(panel.activityTypeVisible);
    m_controller->setActualId(id);
}

void TFrmMostrarConjuntoDato::setPage(std::unique_ptr<DocumentPage> page)
{
    m_tabPage = std::move(page);
    // The widget keeps the page alive, and the script host receives only a pointer to it.
    m_controller->script().setPage(m_tabPage.get());
}

void TFrmMostrarConjuntoDato::setCallBackPrincipal(MainCallback callback)
{
    m_controller->setCallBackPrincipal(std::move(callback));
}

void TFrmMostrarConjuntoDato::setTabTag(int tag)
{
    m_controller->setPageLabel(tag);
}

qint64 TFrmMostrarConjuntoDato::ActualId() const
{
    // Until the controller reports a loaded definition the answer is 0, even if it already holds
    // an Id.
    return m_controller->loaded() ? m_controller->ActualId() : 0;
}

QString TFrmMostrarConjuntoDato::Nombre() const
{
    return m_controller->Nombre();
}

void TFrmMostrarConjuntoDato::Actualizar()
{
    // The busy cursor stays until the run returns or throws.
    BusyCursor busy;
    m_controller->Actualizar();
}

void TFrmMostrarConjuntoDato::Totalizadores()
{
    try {
        TFrmMostrarConjuntoDato02 dialog(this);
        // The dialog opens on the current state. The totals are applied to a fresh copy, which
        // reaches the grid only after OK.
        dialog.setView(m_grid->state());
        if (dialog.exec() != QDialog::Accepted)
            return;
        GridState state = m_grid->state();
        AplicarTotalizadores(state, dialog.rows());
        m_grid->setState(state);
    } catch (const std::exception&) {
        // A failure here leaves the totals applied until then.
    }
}

void TFrmMostrarConjuntoDato::Modificar()
{
    m_controller->Modificar();
}

void TFrmMostrarConjuntoDato::Agregar()
{
    m_controller->Agregar();
}

void TFrmMostrarConjuntoDato::Eliminar()
{
    BusyCursor busy;
    m_controller->Eliminar();
}

void TFrmMostrarConjuntoDato::Configurar()
{
    m_controller->Configurar();
}

void TFrmMostrarConjuntoDato::Parametros()
{
    m_controller->Parametros();
}

void TFrmMostrarConjuntoDato::FormularioParametros()
{
    m_controller->FormularioParametros();
}

void TFrmMostrarConjuntoDato::EditarScript()
{
    m_controller->EditarScript();
}

void TFrmMostrarConjuntoDato::closing()
{
    m_controller->closeDocument();
}

void TFrmMostrarConjuntoDato::Exportar()
{
    BusyCursor busy;
    m_controller->Exportar();
}

void TFrmMostrarConjuntoDato::ExportarCSV()
{
    BusyCursor busy;
    m_controller->ExportarCSV();
}

void TFrmMostrarConjuntoDato::ExportarVista(const QString& fileName)
{
    BusyCursor busy;
    m_controller->ExportarVista(fileName);
}

void TFrmMostrarConjuntoDato::ExportarTobren(const QString& fileName)
{
    BusyCursor busy;
    m_controller->ExportarTobren(fileName);
}

void TFrmMostrarConjuntoDato::setExportFileChooser(ExportFileChooser* chooser)
{
    // A null chooser restores the file-dialog chooser made in the constructor.
    m_controller->exportChooser = chooser ? chooser : m_dialogChooser.get();
}

const GridEngine* TFrmMostrarConjuntoDato::engine() const
{
    return &m_grid->engine();
}

int TFrmMostrarConjuntoDato::currentRow() const
{
    return m_grid->currentTableRow();
}

GridState TFrmMostrarConjuntoDato::gridState() const
{
    return m_grid->state();
}

void TFrmMostrarConjuntoDato::setGridState(const GridState& state)
{
    m_grid->setState(state);
}

void TFrmMostrarConjuntoDato::detach()
{
    m_grid->hide();
    m_grid->setTable(nullptr, m_grid->state());
}

void TFrmMostrarConjuntoDato::display(const MemTable* rows, const GridState& state)
{
    m_grid->setTable(rows, state);
    m_grid->show();
}

void TFrmMostrarConjuntoDato::fitColumns()
{
    m_grid->fitColumnsToContent();
}

void TFrmMostrarConjuntoDato::showMessage(const QString& text)
{
    // Builds a fresh MessageBoxService each time instead of using m_messages, with the same parent
    // and title.
    MessageBoxService(this, QApplication::applicationName()).showMessage(text);
}

} // namespace corvel
