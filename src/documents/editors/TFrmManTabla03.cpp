/*
 * Builds the reference-detail dialog around a ReferenceEditor that holds the editable state. It
 * has a tab for choosing the referenced table, a tab with a two-column grid of numeric and text
 * options, and a side panel that loads CRM lists and shows a chosen list's options read-only. The
 * options grid and the editor's option list are kept in step by hand: each button handler first
 * copies the grid into the editor (readOptions), then lets the editor change its list, then
 * repaints the grid (showOptions), so unsaved cell edits survive. Loading and choosing CRM lists
 * run through accion, which turns a thrown std::exception into an error message instead of letting
 * it leave the slot.
 */
#include "documents/editors/TFrmManTabla03.h"

#include "documents/MessageBoxService.h"
#include "platform/core/ErrorText.h"
#include "platform/widgets/BusyCursor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

QTableWidget* grid(QWidget* parent)
{
    // Starts with zero rows and two columns; fill adds the rows.
    auto* t = new QTableWidget(0, 2, parent);
    t->setHorizontalHeaderLabels({ QStringLiteral("Valor_numerico"), QStringLiteral("Valor_texto") });
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void fill(QTableWidget* t, const QList<ReferenceOption>& options)
{
    // The grid is emptied first so a refill replaces rows instead of appending them; an empty list
    // leaves an empty grid.
    t->setRowCount(0);
    for (const ReferenceOption& o : options) {
        const int row = t->rowCount();
        t->insertRow(row);
        // An option without an integer shows as an empty cell, which readOptions reads back as no
        // integer.
        t->setItem(
            row, 0, new QTableWidgetItem(o.integerValue ? QString::number(*o.integerValue) : QString()));
        t->setItem(row, 1, new QTableWidgetItem(o.textValue));
    }
}

} // namespace

TFrmManTabla03::TFrmManTabla03(DefinitionRow source, QWidget* parent)
    : QDialog(parent)
    , m_editor(std::move(source))
{
    setWindowTitle(QStringLiteral("Detalle de Referencia"));
    m_pages = new QTabWidget(this);
    auto* tabla = new QWidget(m_pages);
    m_table = new QComboBox(tabla);
    m_table->setEditable(false);
    // The combo offers the editor's tables; setDatos may append one more that is not among them.
    m_table->addItems(m_editor.tables());
    auto* tableRow = new QHBoxLayout(tabla);
    tableRow->addWidget(new QLabel(QStringLiteral("Tabla"), tabla));
    tableRow->addWidget(m_table, 1);
    tableRow->setAlignment(Qt::AlignTop);
    m_pages->addTab(tabla, QStringLiteral("Tabla"));

    auto* list = new QWidget(m_pages);
    m_options = grid(list);
    m_addButton = new QPushButton(QStringLiteral("Agregar"), list);
    m_removeButton = new QPushButton(QStringLiteral("Eliminar"), list);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_addButton);
    listButtons->addWidget(m_removeButton);
    listButtons->addStretch();
    auto* listColumn = new QVBoxLayout(list);
    listColumn->addWidget(m_options);
    listColumn->addLayout(listButtons);
    m_pages->addTab(list, QStringLiteral("Lista"));

    auto* crm = new QWidget(this);
    m_lists = new QComboBox(crm);
    m_loadButton = new QPushButton(QStringLiteral("Cargar"), crm);
    m_crm = grid(crm);
    // grid() set the option headers, and these replace them for the CRM panel.
    m_crm->setHorizontalHeaderLabels({ QStringLiteral("Ordinal"), QStringLiteral("Rn_descriptor") });
    // The CRM grid is only for viewing; readOptions never reads it back.
    m_crm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_transferButton = new QPushButton(QStringLiteral("Transferir"), crm);
    auto* crmColumn = new QVBoxLayout(crm);
    auto* crmRow = new QHBoxLayout;
    crmRow->addWidget(m_lists, 1);
    crmRow->addWidget(m_loadButton);
    crmColumn->addLayout(crmRow);
    crmColumn->addWidget(m_crm);
    crmColumn->addWidget(m_transferButton);

    // Grid edits are pulled into the editor before Agregar, so the repaint after it does not
    // discard them.
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        readOptions();
        m_editor.Agregar();
        showOptions();
    });
    connect(m_removeButton, &QPushButton::clicked, this, [this] {
        readOptions();
        // The grid's selected row matches the editor's index because readOptions has just rebuilt
        // the list in grid order.
        m_editor.Eliminar(m_options->currentRow());
        showOptions();
    });
    connect(m_loadButton, &QPushButton::clicked, this, [this] {
        accion([&] {
            BusyCursor busy;
            m_editor.Load();
            // Signals stay blocked while the combo is refilled, and index -1 leaves no list shown
            // as chosen until the user activates one.
            m_lists->blockSignals(true);
            m_lists->clear();
            m_lists->addItems(m_editor.crmLists());
            m_lists->setCurrentIndex(-1);
            m_lists->blockSignals(false);
        });
    });
    // textActivated fires on a user's choice, not on the programmatic refill after Load.
    connect(m_lists, &QComboBox::textActivated, this, [this](const QString& name) {
        accion([&] {
            m_editor.ChooseList(name);
            fill(m_crm, m_editor.crmOptions());
        });
    });
    // This uses the same read, change and repaint order as Agregar, so Transfer works on the
    // options as they are currently edited.
    connect(m_transferButton, &QPushButton::clicked, this, [this] {
        readOptions();
        m_editor.Transfer();
        showOptions();
    });

    auto* buttons = new QDialogButtonBox(this);
    auto* okButton = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* body = new QHBoxLayout;
    body->addWidget(m_pages, 3);
    body->addWidget(crm, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    resize(760, 420);
}

TFrmManTabla03::~TFrmManTabla03() = default;

void TFrmManTabla03::setDatos(const QString& detail, bool xmlWhenEmpty)
{
    m_editor.setDatos(detail, xmlWhenEmpty);
    if (m_table->findText(m_editor.Tabla) < 0)
        m_table->addItem(m_editor.Tabla); // a table no longer registered stays chosen
    m_table->setCurrentText(m_editor.Tabla);
    showOptions();
}

QString TFrmManTabla03::Datos()
{
    // The combo's text overrides the editor's table and the grid overrides its options, so the
    // result reflects the controls.
    m_editor.Tabla = m_table->currentText();
    readOptions();
    return m_editor.Datos();
}

void TFrmManTabla03::readOptions()
{
    // The list is rebuilt from scratch with one option per grid row in row order, including rows
    // whose cells are both empty.
    m_editor.options.clear();
    for (int row = 0; row < m_options->rowCount(); ++row) {
        ReferenceOption o;
        // A cell never edited has no item and reads as empty text.
        const QString number
            = m_options->item(row, 0) ? m_options->item(row, 0)->text().trimmed() : QString();
        bool ok = false;
        const int value = number.toInt(&ok);
        // For example, "" leaves integerValue unset, " 12 " becomes 12 after trimming, and "abc"
        // becomes 0 because toInt fails.
        if (!number.isEmpty())
            o.integerValue = ok ? value : 0;
        o.textValue = m_options->item(row, 1) ? m_options->item(row, 1)->text() : QString();
        m_editor.options << o;
    }
}

void TFrmManTabla03::showOptions()
{
    fill(m_options, m_editor.options);
}

// Only std::exception-derived errors are caught; the message goes to m_messages when one is set,
// otherwise to a message box parented to this dialog.
void TFrmManTabla03::accion(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        const QString message = exceptionText(errorText(e));
        if (m_messages)
            m_messages->showError(message);
        else
            MessageBoxService(this).showError(message);
    }
}

} // namespace corvel
