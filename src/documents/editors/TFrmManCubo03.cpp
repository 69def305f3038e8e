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

enum Column { Campo, Visible, Totales, Ubicacion, Formato, TotalType, ColumnCount };

QTableWidgetItem* checkItem(bool checked)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QComboBox* choice(const QStringList& items, const QString& value, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItem(QString());
    box->addItems(items);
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
    , m_grilla(new QTableWidget(0, ColumnCount, this))
    , m_rows(new QCheckBox(QStringLiteral("Mostrar Total General Filas"), this))
    , m_columns(new QCheckBox(QStringLiteral("Mostrar Total General Columnas"), this))
{
    setWindowTitle(QStringLiteral("Configurar Cubo"));
    m_grilla->setHorizontalHeaderLabels(
        { QStringLiteral("Campo"), QStringLiteral("Visible"), QStringLiteral("Totales"),
            QStringLiteral("Ubicacion"), QStringLiteral("Formato"), QStringLiteral("Tipo Total") });
    m_grilla->horizontalHeader()->setSectionResizeMode(Campo, QHeaderView::Stretch);
    m_grilla->verticalHeader()->hide();

    auto* buttons = new QDialogButtonBox(this);
    // Never shown; kept for whoever needs the sample document.
    m_sampleButton = new QPushButton(QStringLiteral("Button3"), this);
    m_sampleButton->hide();
    m_aceptar = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(m_aceptar, &QPushButton::clicked, this, &TFrmManCubo03::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sampleButton, &QPushButton::clicked, this, [this] {
        guarded([this] {
            const QString archivo = chooseFile
                ? chooseFile()
                : QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("XML (*.xml)"));
            if (!archivo.isEmpty())
                writeSample(archivo);
        });
    });

    auto* totales = new QHBoxLayout;
    totales->addWidget(m_rows);
    totales->addWidget(m_columns);
    totales->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grilla);
    layout->addLayout(totales);
    layout->addWidget(buttons);
    resize(720, 480);
    m_aceptar->setEnabled(false);
}

void TFrmManCubo03::setActualId(int id)
{
    {
        BusyCursor busy;
        m_editor.setActualId(id);
    }
    m_cube = nullptr;
    showRows();
}

void TFrmManCubo03::setCubo(PivotGrid* grid)
{
    m_cube = grid;
    m_editor.setCubo(grid ? grid->pivotLayout() : PivotLayout());
    showRows();
}

void TFrmManCubo03::setDatos(const QString& texto)
{
    readRows();
    m_editor.setDatos(texto);
    showRows();
}

QString TFrmManCubo03::Datos()
{
    readRows();
    return m_editor.Datos();
}

void TFrmManCubo03::showRows()
{
    m_grilla->setRowCount(0);
    m_grilla->setRowCount(int(m_editor.rows.size()));
    for (int r = 0; r < m_editor.rows.size(); ++r) {
        const CubeEditorRow& row = m_editor.rows[r];
        auto* campo = new QTableWidgetItem(row.Campo);
        campo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grilla->setItem(r, Campo, campo);
        m_grilla->setItem(r, Visible, checkItem(row.Visible));
        m_grilla->setItem(r, Totales, checkItem(row.Totales));
        m_grilla->setCellWidget(r, Ubicacion, choice(CubeEditor::ubicaciones(), row.Ubicacion, m_grilla));
        m_grilla->setItem(r, Formato, new QTableWidgetItem(row.Formato));
        m_grilla->setCellWidget(r, TotalType, choice(CubeEditor::totalTypes(), row.Tipo_total, m_grilla));
    }
    m_rows->setChecked(m_editor.rowGrandTotal);
    m_columns->setChecked(m_editor.columnGrandTotal);
    m_aceptar->setEnabled(m_editor.canSave());
}

void TFrmManCubo03::readRows()
{
    for (int r = 0; r < m_editor.rows.size() && r < m_grilla->rowCount(); ++r) {
        CubeEditorRow& row = m_editor.rows[r];
        row.Visible = m_grilla->item(r, Visible)->checkState() == Qt::Checked;
        row.Totales = m_grilla->item(r, Totales)->checkState() == Qt::Checked;
        row.Ubicacion = static_cast<QComboBox*>(m_grilla->cellWidget(r, Ubicacion))->currentText();
        row.Formato = m_grilla->item(r, Formato)->text();
        row.Tipo_total = static_cast<QComboBox*>(m_grilla->cellWidget(r, TotalType))->currentText();
    }
    m_editor.rowGrandTotal = m_rows->isChecked();
    m_editor.columnGrandTotal = m_columns->isChecked();
}

bool TFrmManCubo03::apply()
{
    readRows();
    if (m_editor.vivo()) {
        if (!m_cube)
            return false;
        m_cube->setPivotLayout(m_editor.AplicarAlCubo(m_cube->pivotLayout()));
        return true;
    }
    const QStringList avisos = m_editor.avisos();
    if (!avisos.isEmpty()
        && !messages().askYesNo(
            avisos.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n¿Grabar de todos modos?")))
        return false;
    m_editor.GrabarCubo();
    return true;
}

void TFrmManCubo03::writeSample(const QString& archivo)
{
    readRows();
    m_editor.writeSample(archivo);
}

void TFrmManCubo03::aceptar()
{
    bool hecho = false;
    if (guarded([&] { hecho = apply(); }) && hecho)
        accept();
}

} // namespace corvel
