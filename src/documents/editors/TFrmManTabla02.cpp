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

enum Columna { cKey, cObligatorio, cName, cType, cLength, cFormat, cDescripcion, cReferencia };

const QStringList kTypes { QStringLiteral("texto"), QStringLiteral("entero"), QStringLiteral("real"),
    QStringLiteral("fecha"), QStringLiteral("fecha-hora"), QStringLiteral("logico"), QStringLiteral("memo"),
    QStringLiteral("blob"), QStringLiteral("hora") };

QTableWidgetItem* marker(bool valor)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(valor ? Qt::Checked : Qt::Unchecked);
    return item;
}

QString texto(const QTableWidget* t, int row, int columna)
{
    const QTableWidgetItem* item = t->item(row, columna);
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

    auto* definicion = new QWidget(m_pages);
    m_fields = new QTableWidget(0, 8, definicion);
    m_fields->setHorizontalHeaderLabels({ QStringLiteral("Clave"), QStringLiteral("Obligatorio"),
        QStringLiteral("Nombre"), QStringLiteral("Tipo"), QStringLiteral("Largo"), QStringLiteral("Formato"),
        QStringLiteral("Descripcion"), QStringLiteral("Referencia") });
    m_fields->horizontalHeader()->setStretchLastSection(true);
    auto* add = new QPushButton(QStringLiteral("Agregar"), definicion);
    auto* eliminar = new QPushButton(QStringLiteral("Eliminar"), definicion);
    auto* sincronizar = new QPushButton(QStringLiteral("Sincronizar"), definicion);
    m_edit1 = new QLineEdit(definicion);
    m_edit2 = new QLineEdit(definicion);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(eliminar);
    buttons->addWidget(sincronizar);
    buttons->addStretch();
    auto* expresiones = new QFormLayout;
    expresiones->addRow(QStringLiteral("Campo Descriptivo"), m_edit1);
    expresiones->addRow(QStringLiteral("Campo Descriptivo Largo"), m_edit2);
    auto* columna = new QVBoxLayout(definicion);
    columna->addWidget(m_fields);
    columna->addLayout(buttons);
    columna->addLayout(expresiones);
    m_pages->addTab(definicion, QStringLiteral("Definicion de Campos"));

    m_asignaciones = new QTableWidget(0, 3, m_pages);
    m_asignaciones->setHorizontalHeaderLabels(
        { QStringLiteral("Tabla_origen"), QStringLiteral("Campo_origen"), QStringLiteral("Campo_destino") });
    m_asignaciones->horizontalHeader()->setStretchLastSection(true);
    m_pages->addTab(m_asignaciones, QStringLiteral("Asignaciones Automaticas"));

    auto* transformar = bold(QStringLiteral("Transformar a Formato Nuevo"), this);
    auto* triggers = bold(QStringLiteral("Crear Triggers al Modelo de Negocios"), this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setMaximumHeight(80);
    m_progress = new QLabel(this);
    auto* box = new QDialogButtonBox(this);
    auto* aceptar = box->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    auto* herramientas = new QHBoxLayout;
    herramientas->addWidget(transformar);
    herramientas->addWidget(triggers);
    herramientas->addWidget(m_progress, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(herramientas);
    layout->addWidget(m_memo);
    layout->addWidget(box);

    connect(add, &QPushButton::clicked, this, &TFrmManTabla02::Agregar);
    connect(eliminar, &QPushButton::clicked, this, &TFrmManTabla02::Eliminar);
    connect(sincronizar, &QPushButton::clicked, this, &TFrmManTabla02::Sincronizar);
    connect(aceptar, &QPushButton::clicked, this, &TFrmManTabla02::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(transformar, &QPushButton::clicked, this, &TFrmManTabla02::Transformar);
    connect(triggers, &QPushButton::clicked, this, &TFrmManTabla02::CrearTriggers);
    mostrar();
    resize(900, 560);
}

TableDefinitionEditor& TFrmManTabla02::editor()
{
    read();
    return m_editor;
}

void TFrmManTabla02::setTabla(const QString& tabla)
{
    m_editor.setTabla(tabla);
    m_fields->setColumnHidden(cKey, !m_editor.keyVisible());
}

void TFrmManTabla02::setActualId(int id)
{
    m_editor.setActualId(id);
    mostrar();
}

void TFrmManTabla02::setAccion(int accion)
{
    if (accion == 1)
        setWindowTitle(QStringLiteral(" Agregar "));
    else if (accion == 2)
        setWindowTitle(QStringLiteral(" Modificar "));
}

void TFrmManTabla02::mostrar()
{
    m_edit1->setText(m_editor.Edit1);
    m_edit2->setText(m_editor.Edit2);
    m_fields->setRowCount(0);
    const auto& campos = m_editor.campos();
    for (int row = 0; row < campos.size(); ++row) {
        const TableEditorField& c = campos.at(row);
        m_fields->insertRow(row);
        m_fields->setItem(row, cKey, marker(c.Clave));
        m_fields->setItem(row, cObligatorio, marker(c.Obligatorio));
        m_fields->setItem(row, cName, new QTableWidgetItem(c.Nombre));
        auto* tipo = new QComboBox;
        tipo->addItems(kTypes);
        if (!kTypes.contains(c.Tipo))
            tipo->addItem(c.Tipo); // a type outside the list is kept as read
        tipo->setCurrentText(c.Tipo);
        m_fields->setCellWidget(row, cType, tipo);
        auto* length = new QSpinBox;
        length->setRange(0, 1000000);
        length->setValue(c.Largo);
        m_fields->setCellWidget(row, cLength, length);
        m_fields->setItem(row, cFormat, new QTableWidgetItem(c.Formato));
        m_fields->setItem(row, cDescripcion, new QTableWidgetItem(c.Descripcion));

        auto* referencia = new QWidget;
        auto* word = new QLabel(c.Tipo_referencia, referencia);
        auto* buttonMenu = new QToolButton(referencia);
        buttonMenu->setArrowType(Qt::DownArrow);
        auto* menu = new QMenu(buttonMenu);
        const QStringList items { QStringLiteral("  "), QStringLiteral("Tabla"), QStringLiteral("Lista") };
        for (int tag = 0; tag < items.size(); ++tag)
            connect(menu->addAction(items.at(tag)), &QAction::triggered, this,
                [this, row, tag] { ChooseReference(row, tag); });
        buttonMenu->setMenu(menu);
        buttonMenu->setPopupMode(QToolButton::InstantPopup);
        auto* elipsis = new QToolButton(referencia);
        elipsis->setText(QStringLiteral("..."));
        connect(elipsis, &QToolButton::clicked, this, [this, row] { EditarReferencia(row); });
        auto* h = new QHBoxLayout(referencia);
        h->setContentsMargins(2, 0, 0, 0);
        h->addWidget(word, 1);
        h->addWidget(buttonMenu);
        h->addWidget(elipsis);
        m_fields->setCellWidget(row, cReferencia, referencia);
    }
    showAssignments();
}

void TFrmManTabla02::showAssignments()
{
    const QStringList destinos = m_editor.TargetFields();
    m_asignaciones->setRowCount(0);
    const auto& asignaciones = m_editor.asignaciones();
    for (int row = 0; row < asignaciones.size(); ++row) {
        const TableEditorAssignment& a = asignaciones.at(row);
        m_asignaciones->insertRow(row);
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem(col == 0 ? a.Tabla_origen : a.Campo_origen);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (!a.registrada) {
                QFont f = item->font();
                f.setItalic(true);
                item->setFont(f);
                item->setToolTip(QStringLiteral("El origen de esta asignacion ya no esta registrado"));
            }
            m_asignaciones->setItem(row, col, item);
        }
        auto* destino = new QComboBox;
        destino->addItems(destinos);
        if (!destinos.contains(a.Campo_destino))
            destino->addItem(a.Campo_destino);
        destino->setCurrentText(a.Campo_destino);
        m_asignaciones->setCellWidget(row, 2, destino);
    }
}

void TFrmManTabla02::read()
{
    m_editor.Edit1 = m_edit1->text();
    m_editor.Edit2 = m_edit2->text();
    auto& campos = m_editor.campos();
    for (int row = 0; row < campos.size() && row < m_fields->rowCount(); ++row) {
        TableEditorField& c = campos[row];
        c.Clave = m_fields->item(row, cKey)->checkState() == Qt::Checked;
        c.Obligatorio = m_fields->item(row, cObligatorio)->checkState() == Qt::Checked;
        c.Nombre = texto(m_fields, row, cName);
        c.Tipo = qobject_cast<QComboBox*>(m_fields->cellWidget(row, cType))->currentText();
        c.Largo = qobject_cast<QSpinBox*>(m_fields->cellWidget(row, cLength))->value();
        c.Formato = texto(m_fields, row, cFormat);
        c.Descripcion = texto(m_fields, row, cDescripcion);
    }
    auto& asignaciones = m_editor.asignaciones();
    for (int row = 0; row < asignaciones.size() && row < m_asignaciones->rowCount(); ++row)
        asignaciones[row].Campo_destino
            = qobject_cast<QComboBox*>(m_asignaciones->cellWidget(row, 2))->currentText();
}

void TFrmManTabla02::accion(const std::function<void()>& hacer)
{
    try {
        hacer();
    } catch (const std::exception& e) {
        const QString texto = exceptionText(errorText(e));
        if (m_messages)
            m_messages->showError(texto);
        else
            MessageBoxService(this).showError(texto);
    }
}

void TFrmManTabla02::message(const QString& texto)
{
    if (m_messages)
        m_messages->showMessage(texto);
    else
        MessageBoxService(this).showMessage(texto);
}

void TFrmManTabla02::Agregar()
{
    read();
    const int row = m_editor.Agregar();
    mostrar();
    m_fields->setCurrentCell(row, cName);
}

void TFrmManTabla02::Eliminar()
{
    read();
    m_editor.Eliminar(m_fields->currentRow());
    mostrar();
}

void TFrmManTabla02::Sincronizar()
{
    accion([&] {
        read();
        BusyCursor busy;
        const int agregados = m_editor.SincronizarCampos();
        mostrar();
        message(agregados > 0 ? QStringLiteral("Los campos fueron sincronizados")
                              : QStringLiteral("No existen diferencias que sincronizar"));
    });
}

void TFrmManTabla02::Aceptar()
{
    accion([&] {
        read();
        m_editor.Grabar();
        accept();
    });
}

void TFrmManTabla02::ChooseReference(int row, int tipo)
{
    read();
    m_editor.setReferenceType(row, tipo);
    mostrar();
}

void TFrmManTabla02::EditarReferencia(int row)
{
    accion([&] {
        read();
        if (row < 0 || row >= m_editor.campos().size())
            return;
        TableEditorField& campo = m_editor.campos()[row];
        TFrmManTabla03 dialogo(m_editor.source(), this);
        dialogo.setMessages(m_messages);
        dialogo.setTipoReferencia(campo.Id_tipo_referencia);
        dialogo.setDatos(campo.Detalle_referencia, m_editor.detailInXml());
        // The kind chosen on the row holds over the kind an older detail carries.
        dialogo.setTipoReferencia(campo.Id_tipo_referencia);
        const bool aceptado = m_runReference ? m_runReference(dialogo) : dialogo.exec() == QDialog::Accepted;
        if (!aceptado)
            return;
        campo.Detalle_referencia = dialogo.Datos();
        mostrar();
    });
}

void TFrmManTabla02::Transformar()
{
    accion([&] {
        read();
        const FieldTableTransfer transferencia(m_editor.source().central());
        if (transferencia.existentes(m_editor.ActualId()) > 0) {
            MessageBoxService boxes(this);
            MessageService& preguntar = m_messages ? *m_messages : boxes;
            if (!preguntar.askYesNo(QStringLiteral(
                    "Ya existen registros para esta tabla. ¿Desea continuar de todas formas?")))
                return;
        }
        BusyCursor busy;
        for (const QString& name : transferencia.copy(m_editor.ActualId(), m_editor.campos()))
            m_memo->appendPlainText(name);
    });
}

void TFrmManTabla02::CrearTriggers()
{
    accion([&] {
        BusyCursor busy;
        ChangeLogTriggers::crear(m_editor.source().central(), [this](const QString& texto) {
            m_progress->setText(texto);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
}

} // namespace corvel
