/*
 * Edits a cube's field settings. A grid has one row per CubeEditorRow, with checkboxes for
 * visibility and totals and combo boxes for location and total type, and two more checkboxes hold
 * the grand totals. showRows copies the CubeEditor state into the widgets, and readRows copies it
 * back. Each operation that hands the state to CubeEditor calls readRows first so edits made in
 * the grid are not lost. Aceptar either applies the layout to a live PivotGrid or saves the
 * definition, asking first when there are warnings.
 */
#include "documents/editors/TFrmManCubo03.h"

#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/PivotGrid.h"
#include "runtime/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvel {

namespace {

// These are the grid's column indexes. ColumnCount follows the last column, so it equals the
// number of columns.
enum Column { Campo, Visible, Totales, Ubicacion, Formato, TotalType, ColumnCount };

QTableWidgetItem* checkItem(bool checked)
{
    auto* item = new QTableWidgetItem;
    // Without ItemIsEditable the cell can only be toggled through its checkbox, never typed into.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QComboBox* choice(const QStringList& items, const QString& value, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // The blank first item lets a row have no choice, and a stored empty value selects it.
    box->addItem(QString());
    box->addItems(items);
    // The match is exact, so a stored word that differs only in case is appended as a separate
    // item.
    int index = box->findText(value, Qt::MatchExactly);
    if (index < 0) {
        box->addItem(value); // a stored word outside the list is kept as it is
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    return box;
}

} // namespace

TFrmManCubo03::TFrmManCubo03(DefinitionRow source, QWidget* parent)
    : EditorDialog(parent)
    , m_editor(std::move(source))
    , m_grid(new QTableWidget(0, ColumnCount, this))
    , m_rows(new QCheckBox(QStringLiteral("Mostrar Total General Filas"), this))
    , m_columns(new QCheckBox(QStringLiteral("Mostrar Total General Columnas"), this))
{
    setWindowTitle(QStringLiteral("Configurar Cubo"));
    m_grid->setHorizontalHeaderLabels(
        { QStringLiteral("Campo"), QStringLiteral("Visible"), QStringLiteral("Totales"),
            QStringLiteral("Ubicacion"), QStringLiteral("Formato"), QStringLiteral("Tipo Total") });
    m_grid->horizontalHeader()->setSectionResizeMode(Campo, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();

    auto* buttons = new QDialogButtonBox(this);
    // Never shown; kept for whoever needs the sample document.
    m_sampleButton = new QPushButton(QStringLiteral("Button3"), this);
    m_sampleButton->hide();
    m_okButton = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(m_okButton, &QPushButton::clicked, this, &TFrmManCubo03::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The path comes from chooseFile when that is set, otherwise from a save dialog. Cancelling
    // gives an empty name, and then nothing is written.
    connect(m_sampleButton, &QPushButton::clicked, this, [this] {
        guarded([this] {
            const QString file = chooseFile
                ? chooseFile()
                : QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("XML (*.xml)"));
            if (!file.isEmpty())
                writeSample(file);
        });
    });

    auto* totals = new QHBoxLayout;
    totals->addWidget(m_rows);
    totals->addWidget(m_columns);
    totals->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(totals);
    layout->addWidget(buttons);
    resize(720, 480);
    // Aceptar starts disabled. Only showRows enables it, and only when canSave allows.
    m_okButton->setEnabled(false);
}

void TFrmManCubo03::setActualId(int id)
{
    {
        // The busy cursor is restored when this inner block ends, before the grid is rebuilt.
        BusyCursor busy;
        m_editor.setActualId(id);
    }
    // A row loaded by Id has no PivotGrid, so any cube set earlier is dropped.
    m_cube = nullptr;
    showRows();
}

void TFrmManCubo03::setCubo(PivotGrid* grid)
{
    m_cube = grid;
    // A null grid loads an empty PivotLayout.
    m_editor.setCubo(grid ? grid->pivotLayout() : PivotLayout());
    showRows();
}

void TFrmManCubo03::setDatos(const QString& text)
{
    // The grid's pending edits are stored in the editor before the new text is applied.
    readRows();
    m_editor.setDatos(text);
    showRows();
}

QString TFrmManCubo03::Datos()
{
    readRows();
    return m_editor.Datos();
}

void TFrmManCubo03::showRows()
{
    // Setting zero rows first discards the old items and cell widgets before new ones are created.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_editor.rows.size()));
    for (int r = 0; r < m_editor.rows.size(); ++r) {
        const CubeEditorRow& row = m_editor.rows[r];
        auto* campo = new QTableWidgetItem(row.Campo);
        campo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(r, Campo, campo);
        m_grid->setItem(r, Visible, checkItem(row.Visible));
        m_grid->setItem(r, Totales, checkItem(row.Totales));
        // The combo boxes are cell widgets rather than item data, which is why readRows casts them
        // back.
        m_grid->setCellWidget(r, Ubicacion, choice(CubeEditor::locations(), row.Ubicacion, m_grid));
        m_grid->setItem(r, Formato, new QTableWidgetItem(row.Formato));
        m_grid->setCellWidget(r, TotalType, choice(CubeEditor::totalTypes(), row.Tipo_total, m_grid));
    }
    m_rows->setChecked(m_editor.rowGrandTotal);
    m_columns->setChecked(m_editor.columnGrandTotal);
    m_okButton->setEnabled(m_editor.canSave());
}

void TFrmManCubo03::readRows()
{
    // The loop stops at the smaller of the editor's row count and the grid's row count, so a grid
    // built for an earlier state is never read past its end.
    for (int r = 0; r < m_editor.rows.size() && r < m_grid->rowCount(); ++r) {
        CubeEditorRow& row = m_editor.rows[r];
        // item and cellWidget rely on showRows having filled every cell of these rows.
        row.Visible = m_grid->item(r, Visible)->checkState() == Qt::Checked;
        row.Totales = m_grid->item(r, Totales)->checkState() == Qt::Checked;
        row.Ubicacion = static_cast<QComboBox*>(m_grid->cellWidget(r, Ubicacion))->currentText();
        row.Formato = m_grid->item(r, Formato)->text();
        row.Tipo_total = static_cast<QComboBox*>(m_grid->cellWidget(r, TotalType))->currentText();
    }
    m_editor.rowGrandTotal = m_rows->isChecked();
    m_editor.columnGrandTotal = m_columns->isChecked();
}

bool TFrmManCubo03::apply()
{
    readRows();
    // In live mode the settings go into the PivotGrid's layout and nothing is saved. Without a
    // grid, apply returns false and the dialog stays open.
    if (m_editor.live()) {
        if (!m_cube)
            return false;
        m_cube->setPivotLayout(m_editor.AplicarAlCubo(m_cube->pivotLayout()));
        return true;
    }
    const QStringList warnings = m_editor.warnings();
    // The warnings are joined with blank lines and followed by a question. Answering no returns
    // false, and nothing is saved.
    if (!warnings.isEmpty()
        && !messages().askYesNo(
            warnings.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n¿Grabar de todos modos?")))
        return false;
    m_editor.GrabarCubo();
    return true;
}

void TFrmManCubo03::writeSample(const QString& file)
{
    readRows();
    m_editor.writeSample(file);
}

void TFrmManCubo03::confirm()
{
    bool done = false;
    // accept runs only when the guard caught nothing and apply reported success. A thrown error or
    // a refused question keeps the dialog open.
    if (guarded([&] { done = apply(); }) && done)
        accept();
}

} // namespace corvel
