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

enum Columna { cClave, cObligatorio, cNombre, cTipo, cLargo, cFormato, cDescripcion, cReferencia };

const QStringList kTipos { QStringLiteral("texto"), QStringLiteral("entero"), QStringLiteral("real"),
    QStringLiteral("fecha"), QStringLiteral("fecha-hora"), QStringLiteral("logico"), QStringLiteral("memo"),
    QStringLiteral("blob"), QStringLiteral("hora") };

QTableWidgetItem* marca(bool valor)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(valor ? Qt::Checked : Qt::Unchecked);
    return item;
}

QString texto(const QTableWidget* t, int fila, int columna)
{
    const QTableWidgetItem* item = t->item(fila, columna);
    return item ? item->text() : QString();
}

QPushButton* negrita(const QString& titulo, QWidget* parent)
{
    auto* b = new QPushButton(titulo, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

TFrmManTabla02::TFrmManTabla02(DefinitionRow origen, QWidget* parent)
    : QDialog(parent)
    , m_editor(std::move(origen))
{
    setWindowTitle(QStringLiteral("Tabla"));
    m_paginas = new QTabWidget(this);

    auto* definicion = new QWidget(m_paginas);
    m_campos = new QTableWidget(0, 8, definicion);
    m_campos->setHorizontalHeaderLabels({ QStringLiteral("Clave"), QStringLiteral("Obligatorio"),
        QStringLiteral("Nombre"), QStringLiteral("Tipo"), QStringLiteral("Largo"), QStringLiteral("Formato"),
        QStringLiteral("Descripcion"), QStringLiteral("Referencia") });
    m_campos->horizontalHeader()->setStretchLastSection(true);
    auto* agregar = new QPushButton(QStringLiteral("Agregar"), definicion);
    auto* eliminar = new QPushButton(QStringLiteral("Eliminar"), definicion);
    auto* sincronizar = new QPushButton(QStringLiteral("Sincronizar"), definicion);
    m_edit1 = new QLineEdit(definicion);
    m_edit2 = new QLineEdit(definicion);
    auto* botones = new QHBoxLayout;
    botones->addWidget(agregar);
    botones->addWidget(eliminar);
    botones->addWidget(sincronizar);
    botones->addStretch();
    auto* expresiones = new QFormLayout;
    expresiones->addRow(QStringLiteral("Campo Descriptivo"), m_edit1);
    expresiones->addRow(QStringLiteral("Campo Descriptivo Largo"), m_edit2);
    auto* columna = new QVBoxLayout(definicion);
    columna->addWidget(m_campos);
    columna->addLayout(botones);
    columna->addLayout(expresiones);
    m_paginas->addTab(definicion, QStringLiteral("Definicion de Campos"));

    m_asignaciones = new QTableWidget(0, 3, m_paginas);
    m_asignaciones->setHorizontalHeaderLabels(
        { QStringLiteral("Tabla_origen"), QStringLiteral("Campo_origen"), QStringLiteral("Campo_destino") });
    m_asignaciones->horizontalHeader()->setStretchLastSection(true);
    m_paginas->addTab(m_asignaciones, QStringLiteral("Asignaciones Automaticas"));

    auto* transformar = negrita(QStringLiteral("Transformar a Formato Nuevo"), this);
    auto* triggers = negrita(QStringLiteral("Crear Triggers al Modelo de Negocios"), this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setMaximumHeight(80);
    m_progreso = new QLabel(this);
    auto* caja = new QDialogButtonBox(this);
    auto* aceptar = caja->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    auto* cancelar = caja->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    auto* herramientas = new QHBoxLayout;
    herramientas->addWidget(transformar);
    herramientas->addWidget(triggers);
    herramientas->addWidget(m_progreso, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
    layout->addLayout(herramientas);
    layout->addWidget(m_memo);
    layout->addWidget(caja);

    connect(agregar, &QPushButton::clicked, this, &TFrmManTabla02::Agregar);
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
    leer();
    return m_editor;
}

void TFrmManTabla02::setTabla(const QString& tabla)
{
    m_editor.setTabla(tabla);
    m_campos->setColumnHidden(cClave, !m_editor.claveVisible());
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
    m_campos->setRowCount(0);
    const auto& campos = m_editor.campos();
    for (int fila = 0; fila < campos.size(); ++fila) {
        const TableEditorField& c = campos.at(fila);
        m_campos->insertRow(fila);
        m_campos->setItem(fila, cClave, marca(c.Clave));
        m_campos->setItem(fila, cObligatorio, marca(c.Obligatorio));
        m_campos->setItem(fila, cNombre, new QTableWidgetItem(c.Nombre));
        auto* tipo = new QComboBox;
        tipo->addItems(kTipos);
        if (!kTipos.contains(c.Tipo))
            tipo->addItem(c.Tipo); // a type outside the list is kept as read
        tipo->setCurrentText(c.Tipo);
        m_campos->setCellWidget(fila, cTipo, tipo);
        auto* largo = new QSpinBox;
        largo->setRange(0, 1000000);
        largo->setValue(c.Largo);
        m_campos->setCellWidget(fila, cLargo, largo);
        m_campos->setItem(fila, cFormato, new QTableWidgetItem(c.Formato));
        m_campos->setItem(fila, cDescripcion, new QTableWidgetItem(c.Descripcion));

        auto* referencia = new QWidget;
        auto* palabra = new QLabel(c.Tipo_referencia, referencia);
        auto* menuBoton = new QToolButton(referencia);
        menuBoton->setArrowType(Qt::DownArrow);
        auto* menu = new QMenu(menuBoton);
        const QStringList items { QStringLiteral("  "), QStringLiteral("Tabla"), QStringLiteral("Lista") };
        for (int tag = 0; tag < items.size(); ++tag)
            connect(menu->addAction(items.at(tag)), &QAction::triggered, this,
                [this, fila, tag] { ElegirReferencia(fila, tag); });
        menuBoton->setMenu(menu);
        menuBoton->setPopupMode(QToolButton::InstantPopup);
        auto* elipsis = new QToolButton(referencia);
        elipsis->setText(QStringLiteral("..."));
        connect(elipsis, &QToolButton::clicked, this, [this, fila] { EditarReferencia(fila); });
        auto* h = new QHBoxLayout(referencia);
        h->setContentsMargins(2, 0, 0, 0);
        h->addWidget(palabra, 1);
        h->addWidget(menuBoton);
        h->addWidget(elipsis);
        m_campos->setCellWidget(fila, cReferencia, referencia);
    }
    mostrarAsignaciones();
}

void TFrmManTabla02::mostrarAsignaciones()
{
    const QStringList destinos = m_editor.CamposDestino();
    m_asignaciones->setRowCount(0);
    const auto& asignaciones = m_editor.asignaciones();
    for (int fila = 0; fila < asignaciones.size(); ++fila) {
        const TableEditorAssignment& a = asignaciones.at(fila);
        m_asignaciones->insertRow(fila);
        for (int col = 0; col < 2; ++col) {
            auto* item = new QTableWidgetItem(col == 0 ? a.Tabla_origen : a.Campo_origen);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (!a.registrada) {
                QFont f = item->font();
                f.setItalic(true);
                item->setFont(f);
                item->setToolTip(QStringLiteral("El origen de esta asignacion ya no esta registrado"));
            }
            m_asignaciones->setItem(fila, col, item);
        }
        auto* destino = new QComboBox;
        destino->addItems(destinos);
        if (!destinos.contains(a.Campo_destino))
            destino->addItem(a.Campo_destino);
        destino->setCurrentText(a.Campo_destino);
        m_asignaciones->setCellWidget(fila, 2, destino);
    }
}

void TFrmManTabla02::leer()
{
    m_editor.Edit1 = m_edit1->text();
    m_editor.Edit2 = m_edit2->text();
    auto& campos = m_editor.campos();
    for (int fila = 0; fila < campos.size() && fila < m_campos->rowCount(); ++fila) {
        TableEditorField& c = campos[fila];
        c.Clave = m_campos->item(fila, cClave)->checkState() == Qt::Checked;
        c.Obligatorio = m_campos->item(fila, cObligatorio)->checkState() == Qt::Checked;
        c.Nombre = texto(m_campos, fila, cNombre);
        c.Tipo = qobject_cast<QComboBox*>(m_campos->cellWidget(fila, cTipo))->currentText();
        c.Largo = qobject_cast<QSpinBox*>(m_campos->cellWidget(fila, cLargo))->value();
        c.Formato = texto(m_campos, fila, cFormato);
        c.Descripcion = texto(m_campos, fila, cDescripcion);
    }
    auto& asignaciones = m_editor.asignaciones();
    for (int fila = 0; fila < asignaciones.size() && fila < m_asignaciones->rowCount(); ++fila)
        asignaciones[fila].Campo_destino
            = qobject_cast<QComboBox*>(m_asignaciones->cellWidget(fila, 2))->currentText();
}

void TFrmManTabla02::accion(const std::function<void()>& hacer)
{
    try {
        hacer();
    } catch (const std::exception& e) {
        const QString texto = exceptionText(errorText(e));
        if (m_mensajes)
            m_mensajes->showError(texto);
        else
            MessageBoxService(this).showError(texto);
    }
}

void TFrmManTabla02::mensaje(const QString& texto)
{
    if (m_mensajes)
        m_mensajes->showMessage(texto);
    else
        MessageBoxService(this).showMessage(texto);
}

void TFrmManTabla02::Agregar()
{
    leer();
    const int fila = m_editor.Agregar();
    mostrar();
    m_campos->setCurrentCell(fila, cNombre);
}

void TFrmManTabla02::Eliminar()
{
    leer();
    m_editor.Eliminar(m_campos->currentRow());
    mostrar();
}

void TFrmManTabla02::Sincronizar()
{
    accion([&] {
        leer();
        BusyCursor ocupado;
        const int agregados = m_editor.SincronizarCampos();
        mostrar();
        mensaje(agregados > 0 ? QStringLiteral("Los campos fueron sincronizados")
                              : QStringLiteral("No existen diferencias que sincronizar"));
    });
}

void TFrmManTabla02::Aceptar()
{
    accion([&] {
        leer();
        m_editor.Grabar();
        accept();
    });
}

void TFrmManTabla02::ElegirReferencia(int fila, int tipo)
{
    leer();
    m_editor.setTipoReferencia(fila, tipo);
    mostrar();
}

void TFrmManTabla02::EditarReferencia(int fila)
{
    accion([&] {
        leer();
        if (fila < 0 || fila >= m_editor.campos().size())
            return;
        TableEditorField& campo = m_editor.campos()[fila];
        TFrmManTabla03 dialogo(m_editor.origen(), this);
        dialogo.setMensajes(m_mensajes);
        dialogo.setTipoReferencia(campo.Id_tipo_referencia);
        dialogo.setDatos(campo.Detalle_referencia, m_editor.detalleEnXml());
        // The kind chosen on the row holds over the kind an older detail carries.
        dialogo.setTipoReferencia(campo.Id_tipo_referencia);
        const bool aceptado
            = m_ejecutarReferencia ? m_ejecutarReferencia(dialogo) : dialogo.exec() == QDialog::Accepted;
        if (!aceptado)
            return;
        campo.Detalle_referencia = dialogo.Datos();
        mostrar();
    });
}

void TFrmManTabla02::Transformar()
{
    accion([&] {
        leer();
        const FieldTableTransfer transferencia(m_editor.origen().central());
        if (transferencia.existentes(m_editor.ActualId()) > 0) {
            MessageBoxService cajas(this);
            MessageService& preguntar = m_mensajes ? *m_mensajes : cajas;
            if (!preguntar.askYesNo(QStringLiteral(
                    "Ya existen registros para esta tabla. ¿Desea continuar de todas formas?")))
                return;
        }
        BusyCursor ocupado;
        for (const QString& nombre : transferencia.copiar(m_editor.ActualId(), m_editor.campos()))
            m_memo->appendPlainText(nombre);
    });
}

void TFrmManTabla02::CrearTriggers()
{
    accion([&] {
        BusyCursor ocupado;
        ChangeLogTriggers::crear(m_editor.origen().central(), [this](const QString& texto) {
            m_progreso->setText(texto);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
}

} // namespace corvel
