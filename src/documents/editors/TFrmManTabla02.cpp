/*
 * Edits a table definition held by TableDefinitionEditor: a fields grid, two descriptive-field
 * expressions, an automatic-assignment grid, and tools that transfer fields to the new format and
 * create change-log triggers. display rebuilds every grid row and cell widget from the editor, and
 * read copies the controls back. Every action except CrearTriggers calls read first, then changes
 * the editor, then usually calls display, so the editor holds the state between user steps. Row
 * indexes captured by the reference-cell buttons stay valid only until the next display.
 * Synchronize, Confirm, EditarReferencia, Transform and CrearTriggers run inside accion, which
 * reports any std::exception and keeps the dialog open.
 */
#include "documents/editors/TFrmManTabla02.h"

#include "documents/MessageBoxService.h"
#include "documents/editors/ChangeLogTriggers.h"
#include "documents/editors/FieldTableTransfer.h"
#include "documents/editors/TFrmManTabla03.h"
#include "platform/core/ErrorText.h"
#include "platform/widgets/BusyCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

// Column order of the fields grid. read and display index cells by these values, so the header
// labels must keep the same order.
enum Columna { cKey, cRequired, cName, cType, cLength, cFormat, cDescription, cReference };

// Types offered in each row's type combo; display appends a stored type outside this list to that
// row's combo.
const QStringList kTypes { QStringLiteral("texto"), QStringLiteral("entero"), QStringLiteral("real"),
    QStringLiteral("fecha"), QStringLiteral("fecha-hora"), QStringLiteral("logico"), QStringLiteral("memo"),
    QStringLiteral("blob"), QStringLiteral("hora") };

// A checkbox cell with no editable text, used for the key and required columns; read takes its
// checkState.
QTableWidgetItem* marker(bool value)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Returns an empty string when the cell has no item, so read never dereferences a missing text
// cell.
QString text(const QTableWidget* t, int row, int column)
{
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}

QPushButton* bold(const QString& title, QWidget* parent)
{
    auto* b = new QPushButton(title, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

TFrmManTabla02::TFrmManTabla02(DefinitionRow source, QWidget* parent)
    : QDialog(parent)
    , m_editor(std::move(source))
{
    setWindowTitle(QStringLiteral("Tabla"));
    m_pages = new QTabWidget(this);

    auto* definition = new QWidget(m_pages);
    // Eight columns, one for each Columna value.
    m_fields = new QTableWidget(0, 8, definition);
    m_fields->setHorizontalHeaderLabels({ QStringLiteral("Clave"), QStringLiteral("Obligatorio"),
        QStringLiteral("Nombre"), QStringLiteral("Tipo"), QStringLiteral("Largo"), QStringLiteral("Formato"),
        QStringLiteral("Descripcion"), QStringLiteral("Referencia") });
    m_fields->horizontalHeader()->setStretchLastSection(true);
    auto* add = new QPushButton(QStringLiteral("Agregar"), definition);
    auto* remove = new QPushButton(QStringLiteral("Eliminar"), definition);
    auto* synchronize = new QPushButton(QStringLiteral("Sincronizar"), definition);
    m_edit1 = new QLineEdit(definition);
    m_edit2 = new QLineEdit(definition);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(synchronize);
    buttons->addStretch();
    auto* expressions = new QFormLayout;
    expressions->addRow(QStringLiteral("Campo Descriptivo"), m_edit1);
    expressions->addRow(QStringLiteral("Campo Descriptivo Largo"), m_edit2);
    auto* column = new QVBoxLayout(definition);
    column->addWidget(m_fields);
    column->addLayout(buttons);
    column->addLayout(expressions);
    m_pages->addTab(definition, QStringLiteral("Definicion de Campos"));

    // Only the third column is edited: source table and source field are read-only items, and the
    // target is a combo.
    m_assignments = new QTableWidget(0, 3, m_pages);
    m_assignments->setHorizontalHeaderLabels(
        { QStringLiteral("Tabla_origen"), QStringLiteral("Campo_origen"), QStringLiteral("Campo_destino") });
    m_assignments->horizontalHeader()->setStretchLastSection(true);
    m_pages->addTab(m_assignments, QStringLiteral("Asignaciones Automaticas"));

    auto* transform = bold(QStringLiteral("Transformar a Formato Nuevo"), this);
    auto* triggers = bold(QStringLiteral("Crear Triggers al Modelo de Negocios"), this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setMaximumHeight(80);
    m_progress = new QLabel(this);
    auto* box = new QDialogButtonBox(this);
    auto* okButton = box->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelButton = box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    auto* tools = new QHBoxLayout;
    tools->addWidget(transform);
    tools->addWidget(triggers);
    tools->addWidget(m_progress, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(tools);
    layout->addWidget(m_memo);
    layout->addWidget(box);

    connect(add, &QPushButton::clicked, this, &TFrmManTabla02::Agregar);
    connect(remove, &QPushButton::clicked, this, &TFrmManTabla02::Eliminar);
    connect(synchronize, &QPushButton::clicked, this, &TFrmManTabla02::Synchronize);
    connect(okButton, &QPushButton::clicked, this, &TFrmManTabla02::Confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(transform, &QPushButton::clicked, this, &TFrmManTabla02::Transform);
    connect(triggers, &QPushButton::clicked, this, &TFrmManTabla02::CrearTriggers);
    // Fills the grids from whatever the editor holds at construction; setActualId calls display
    // again after loading.
    display();
    resize(900, 560);
}

TableDefinitionEditor& TFrmManTabla02::editor()
{
    // Pushes pending control edits into the editor before handing it out, so callers see what the
    // user typed.
    read();
    return m_editor;
}

void TFrmManTabla02::setTabla(const QString& tabla)
{
    m_editor.setTabla(tabla);
    // The key column is shown or hidden according to the editor's keyVisible for the table set
    // here.
    m_fields->setColumnHidden(cKey, !m_editor.keyVisible());
}

void TFrmManTabla02::setActualId(int id)
{
    m_editor.setActualId(id);
    display();
}

void TFrmManTabla02::setAccion(int accion)
{
    if (accion == 1)
        setWindowTitle(QStringLiteral(" Agregar "));
    else if (accion == 2)
        setWindowTitle(QStringLiteral(" Modificar "));
}

void TFrmManTabla02::display()
{
    m_edit1->setText(m_editor.Edit1);
    m_edit2->setText(m_editor.Edit2);
    // Rows and their cell widgets are rebuilt from scratch on each display; setRowCount(0) removes
    // the old ones first.
    m_fields->setRowCount(0);
    const auto& fields = m_editor.fields();
    for (int row = 0; row < fields.size(); ++row) {
        const TableEditorField& c = fields.at(row);
        m_fields->insertRow(row);
        m_fields->setItem(row, cKey, marker(c.Clave));
        m_fields->setItem(row, cRequired, marker(c.Obligatorio));
        m_fields->setItem(row, cName, new QTableWidgetItem(c.Nombre));
        auto* type = new QComboBox;
        type->addItems(kTypes);
        if (!kTypes.contains(c.Tipo))
            type->addItem(c.Tipo); // a type outside the list is kept as read
        type->setCurrentText(c.Tipo);
        m_fields->setCellWidget(row, cType, type);
        auto* length = new QSpinBox;
        // A stored length outside 0..1000000 is clamped when shown, and read then saves the
        // clamped value.
        length->setRange(0, 1000000);
        length->setValue(c.Largo);
        m_fields->setCellWidget(row, cLength, length);
        m_fields->setItem(row, cFormat, new QTableWidgetItem(c.Formato));
        m_fields->setItem(row, cDescription, new QTableWidgetItem(c.Descripcion));

        auto* reference = new QWidget;
        auto* word = new QLabel(c.Tipo_referencia, reference);
        auto* buttonMenu = new QToolButton(reference);
        buttonMenu->setArrowType(Qt::DownArrow);
        auto* menu = new QMenu(buttonMenu);
        const QStringList items { QStringLiteral("  "), QStringLiteral("Tabla"), QStringLiteral("Lista") };
        // The menu item index is the type passed to ChooseReference: 0 for the blank entry, 1 for
        // Tabla and 2 for Lista.
        for (int tag = 0; tag < items.size(); ++tag)
            connect(menu->addAction(items.at(tag)), &QAction::triggered, this,
                [this, row, tag] { ChooseReference(row, tag); });
        buttonMenu->setMenu(menu);
        buttonMenu->setPopupMode(QToolButton::InstantPopup);
        auto* ellipsis = new QToolButton(reference);
        ellipsis->setText(QStringLiteral("..."));
        // row is captured by value. It stays right because Agregar, Eliminar, Synchronize and
        // ChooseReference each call display, which rebuilds these buttons.
        connect(ellipsis, &QToolButton::clicked, this, [this, row] { EditarReferencia(row); });
        auto* h = new QHBoxLayout(reference);
        h->setContentsMargins(2, 0, 0, 0);
        h->addWidget(word, 1);
        h->addWidget(buttonMenu);
        h->addWidget(ellipsis);
        m_fields->setCellWidget(row, cReference, reference);
    }
    showAssignments();
}

void TFrmManTabla02::showAssignments()
{
    // The target field names for every row's combo are computed once per call.
    const QStringList targets = m_editor.TargetFields();
    m_assignments->setRowCount(0);
    const auto& assignments = m_editor.assignments();
    for (int row = 0; row < assignments.size(); ++row) {
        const TableEditorAssignment& a = assignments.at(row);
        m_assignments->insertRow(row);
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem(col == 0 ? a.Tabla_origen : a.Campo_origen);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // A source that is no longer registered is shown in italics with a tooltip, but the
            // row is kept and its target stays editable.
            if (!a.registered) {
                QFont f = item->font();
                f.setItalic(true);
                item->setFont(f);
                item->setToolTip(QStringLiteral("El origen de esta asignacion ya no esta registrado"));
            }
            m_assignments->setItem(row, col, item);
        }
        auto* target = new QComboBox;
        target->addItems(targets);
        // A target that is not in the list is appended, so the stored value survives a save.
        if (!targets.contains(a.Campo_destino))
            target->addItem(a.Campo_destino);
        target->setCurrentText(a.Campo_destino);
        m_assignments->setCellWidget(row, 2, target);
    }
}

void TFrmManTabla02::read()
{
    m_editor.Edit1 = m_edit1->text();
    m_editor.Edit2 = m_edit2->text();
    auto& fields = m_editor.fields();
    // The loop is bounded by both counts, so if the editor and the grid differ in size, the extra
    // rows are skipped instead of read past either end.
    for (int row = 0; row < fields.size() && row < m_fields->rowCount(); ++row) {
        TableEditorField& c = fields[row];
        // item and cellWidget are used without null checks; display creates each of these cells
        // for every row.
        c.Clave = m_fields->item(row, cKey)->checkState() == Qt::Checked;
        c.Obligatorio = m_fields->item(row, cRequired)->checkState() == Qt::Checked;
        c.Nombre = text(m_fields, row, cName);
        c.Tipo = qobject_cast<QComboBox*>(m_fields->cellWidget(row, cType))->currentText();
        c.Largo = qobject_cast<QSpinBox*>(m_fields->cellWidget(row, cLength))->value();
        c.Formato = text(m_fields, row, cFormat);
        c.Descripcion = text(m_fields, row, cDescription);
    }
    auto& assignments = m_editor.assignments();
    // Only the target field is read back; source table and source field never change from the
    // grid.
    for (int row = 0; row < assignments.size() && row < m_assignments->rowCount(); ++row)
        assignments[row].Campo_destino
            = qobject_cast<QComboBox*>(m_assignments->cellWidget(row, 2))->currentText();
}

void TFrmManTabla02::accion(const std::function<void()>& work)
{
    // Catches std::exception only. The message goes to m_messages when it is set, otherwise to a
    // message box on this dialog.
    try {
        work();
    } catch (const std::exception& e) {
        const QString text = exceptionText(errorText(e));
        if (m_messages)
            m_messages->showError(text);
        else
            MessageBoxService(this).showError(text);
    }
}

void TFrmManTabla02::message(const QString& text)
{
    if (m_messages)
        m_messages->showMessage(text);
    else
        MessageBoxService(this).showMessage(text);
}

void TFrmManTabla02::Agregar()
{
    read();
    // The returned index of the new row is used after display to put the cursor on its name cell.
    const int row = m_editor.Agregar();
    display();
    m_fields->setCurrentCell(row, cName);
}

void TFrmManTabla02::Eliminar()
{
    read();
    // currentRow() is -1 when no cell is current.
    m_editor.Eliminar(m_fields->currentRow());
    display();
}

void TFrmManTabla02::Synchronize()
{
    accion([&] {
        read();
        // BusyCursor lives until the lambda ends, so it covers the synchronization, the redisplay
        // and the message.
        BusyCursor busy;
        // A count of zero selects the "no differences" message, and any positive count selects the
        // "synchronized" message.
        const int added = m_editor.SincronizarCampos();
        display();
        message(added > 0 ? QStringLiteral("Los campos fueron sincronizados")
                          : QStringLiteral("No existen diferencias que sincronizar"));
    });
}

void TFrmManTabla02::Confirm()
{
    accion([&] {
        read();
        // accept() is reached only if Grabar does not throw; a failed save leaves the dialog open.
        m_editor.Grabar();
        accept();
    });
}

void TFrmManTabla02::ChooseReference(int row, int type)
{
    read();
    // type is 0, 1 or 2, taken from the row's popup menu.
    m_editor.setReferenceType(row, type);
    display();
}

void TFrmManTabla02::EditarReferencia(int row)
{
    accion([&] {
        read();
        // A row index outside the current fields ends the action without opening the dialog.
        if (row < 0 || row >= m_editor.fields().size())
            return;
        TableEditorField& campo = m_editor.fields()[row];
        // The dialog is built on this editor's source and shares its message service.
        TFrmManTabla03 dialog(m_editor.source(), this);
        dialog.setMessages(m_messages);
        dialog.setTipoReferencia(campo.Id_tipo_referencia);
        dialog.setDatos(campo.Detalle_referencia, m_editor.detailInXml());
        // The kind chosen on the row holds over the kind an older detail carries.
        dialog.setTipoReferencia(campo.Id_tipo_referencia);
        // m_runReference, when set, replaces exec. Only an accepted dialog changes the field's
        // detail.
        const bool accepted = m_runReference ? m_runReference(dialog) : dialog.exec() == QDialog::Accepted;
        if (!accepted)
            return;
        // The detail is written into the editor's field through the reference and redisplayed; it
        // is stored when Confirm saves.
        campo.Detalle_referencia = dialog.Datos();
        display();
    });
}

void TFrmManTabla02::Transform()
{
    accion([&] {
        read();
        const FieldTableTransfer transfer(m_editor.source().central());
        // When the table already has records, the user must confirm; declining ends the action
        // with nothing copied.
        if (transfer.existing(m_editor.ActualId()) > 0) {
            MessageBoxService boxes(this);
            // The injected service asks when it is set, otherwise the local message boxes ask.
            MessageService& ask = m_messages ? *m_messages : boxes;
            if (!ask.askYesNo(QStringLiteral(
                    "Ya existen registros para esta tabla. ¿Desea continuar de todas formas?")))
                return;
        }
        BusyCursor busy;
        // Each name returned by copy is appended to the memo, one per line.
        for (const QString& name : transfer.copy(m_editor.ActualId(), m_editor.fields()))
            m_memo->appendPlainText(name);
    });
}

void TFrmManTabla02::CrearTriggers()
{
    accion([&] {
        BusyCursor busy;
        // read is not called here: only the central source is passed, not the grid's contents.
        ChangeLogTriggers::create(m_editor.source().central(), [this](const QString& text) {
            m_progress->setText(text);
            // Repaints the progress label during the run without processing user input, so no
            // other action starts mid-run.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
}

} // namespace corvel
