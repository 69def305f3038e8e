#include "documents/form/TFrmMostrarFormulario.h"

#include "documents/form/ControlColor.h"
#include "documents/form/FormPickerDialogs.h"
#include "documents/form/TFrmMostrarFormulario01.h"
#include "documents/script/ScriptStopWindow.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableModel.h"
#include "platform/model/RecordCursor.h"
#include "platform/widgets/BinaryFieldEditor.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/ButtonFieldEditor.h"
#include "platform/widgets/CheckFieldEditor.h"
#include "platform/widgets/ComboFieldEditor.h"
#include "platform/widgets/DateTimeFieldEditor.h"
#include "platform/widgets/ImageFieldEditor.h"
#include "platform/widgets/LayoutWidget.h"
#include "platform/widgets/MeasuredHeaderView.h"
#include "platform/widgets/MemoFieldEditor.h"
#include "platform/widgets/NumberFieldEditor.h"
#include "platform/widgets/TextFieldEditor.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvel {

namespace {

// The style a control keeps whatever colour it is given (a link label's).
const char* const kBaseStyle = "corvelBaseStyle";

// Fills the control with a colour as the layout stores it; the system's own leaves it clear.
void applyColour(QWidget* w, qint64 value)
{
    QString style = w->property(kBaseStyle).toString();
    if (const std::optional<QColor> color = ControlColor::relleno(value))
        style += QStringLiteral("background-color: %1;").arg(color->name());
    w->setStyleSheet(style);
}

// Widens the columns too narrow for the rows on screen; never narrows one.
void widenColumns(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    const QAbstractItemView* measure = view; // where the measure is public
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int needed = measure->sizeHintForColumn(column);
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

} // namespace

TFrmMostrarFormulario::TFrmMostrarFormulario(QWidget* parent, CaptionTranslator* traductor)
    : QWidget(parent)
    , m_ventanaDetener(std::make_unique<ScriptStopWindow>())
    , m_controlador(std::make_unique<FormController>())
    , m_panel(new QFrame(this))
    , m_grabarYCerrar(new QPushButton(QStringLiteral("Grabar y Cerrar"), m_panel))
    , m_grabar(new QPushButton(QStringLiteral("Grabar"), m_panel))
    , m_cerrar(new QPushButton(QStringLiteral("Cerrar"), m_panel))
    , m_layout(nullptr)
    , m_lienzo(new QWidget(this))
    , m_cursor(nullptr)
{
    setObjectName(QStringLiteral("TFrmMostrarFormulario"));
    m_controlador->setVentanaDialogos(this);
    setWindowTitle(QStringLiteral("Formulario"));
    if (!PControl.NombreLetra.isEmpty() && PControl.TamanoLetra > 0)
        setFont(QFont(PControl.NombreLetra, PControl.TamanoLetra));
    m_controlador->setVista(this);
    // A long script run of this form can be stopped by the user.
    m_controlador->script().setStopDialog(m_ventanaDetener.get());
    m_controlador->setTraductor(traductor);
    m_selectores = std::make_unique<FormPickerDialogs>(this, traductor);
    m_controlador->setSelectores(m_selectores.get());
    m_cursor = new RecordCursor(m_controlador->ConjuntoDeDatos().get(), this);
    m_layout = new LayoutWidget(&m_controlador->distribucion(), this);
    // Ctrl with the keypad's plus or minus changes the layout's font size, whatever has focus.
    for (const bool mayor : { true, false }) {
        const QKeyCombination teclas(
            Qt::ControlModifier | Qt::KeypadModifier, mayor ? Qt::Key_Plus : Qt::Key_Minus);
        auto* atajo = new QShortcut(QKeySequence(teclas), this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, [this, mayor] { cambiarTamano(mayor); });
    }
    m_layout->setObjectName(QStringLiteral("dxLayoutControl1"));
    // Marks the captions of fields a script declared mandatory.
    m_layout->setMarkIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));

    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFixedHeight(41);
    auto* fila = new QHBoxLayout(m_panel);
    for (QPushButton* b : { m_grabarYCerrar, m_grabar, m_cerrar })
        fila->addWidget(b);
    fila->addStretch(1);
    m_panel->hide();
    connect(m_grabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(m_grabarYCerrar, &QPushButton::clicked, this, [this] {
        // The tab closes only over a record that was written: anything else keeps the edits.
        if (Grabar() == FormController::ResultadoGrabacion::Grabado)
            cerrarPestana();
    });
    connect(m_cerrar, &QPushButton::clicked, this, [this] { cerrarPestana(); });

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(m_panel);
    columna->addWidget(m_layout, 1);
    columna->addWidget(m_lienzo, 1);
    m_lienzo->hide();
}

TFrmMostrarFormulario::~TFrmMostrarFormulario()
{
    // The controls go before the logic they call.
    delete m_layout;
    delete m_lienzo;
}

void TFrmMostrarFormulario::setCallBackPrincipal(FormController::Callback callback)
{
    m_controlador->setCallBackPrincipal(std::move(callback));
}

void TFrmMostrarFormulario::setCallBackConsulta(FormController::Callback callback)
{
    m_controlador->setCallBackConsulta(std::move(callback));
}

void TFrmMostrarFormulario::setDataSetPicker(DataSetPicker* picker)
{
    m_selectores->setDataSetPicker(picker);
}

void TFrmMostrarFormulario::setActualId(qint64 id)
{
    BusyCursor espera;
    m_layout->hide();
    try {
        m_controlador->setActualId(id);
    } catch (...) {
        // What was built shows, with the panel, before the error is shown.
        mostrarCargado();
        throw;
    }
    mostrarCargado();
}

void TFrmMostrarFormulario::mostrarCargado()
{
    const bool conDistribucion = m_controlador->ModoLayout();
    m_layout->setVisible(conDistribucion);
    m_lienzo->setVisible(!conDistribucion);
    if (!conDistribucion)
        m_lienzo->setMinimumSize(m_controlador->tamano());
    m_panel->setVisible(m_controlador->panelVisible());
    m_grabar->setEnabled(m_controlador->grabarHabilitado());
    m_grabarYCerrar->setEnabled(m_controlador->grabarHabilitado());
    // The controls meet the record only once it is complete.
    for (const FormControl& c : m_controlador->controles()) {
        if (auto* editor = qobject_cast<FieldEditor*>(m_componentes.value(c.nombre).data());
            editor && c.kind != FormControlKind::Reference)
            editor->bind(m_cursor, c.campo);
    }
    m_cursor->refresh();
    m_layout->rebuild();
    if (!m_controlador->erroresConstruccion().isEmpty())
        mostrarMensaje(QStringLiteral("No se pudieron crear algunos controles del formulario:\n%1")
                           .arg(m_controlador->erroresConstruccion().join(QLatin1Char('\n'))));
}

FormController::ResultadoGrabacion TFrmMostrarFormulario::Grabar()
{
    BusyCursor ocupado;
    auto resultado = FormController::ResultadoGrabacion::Fallido;
    accion([&] {
        m_cursor->post(); // what the editors hold goes into the record first
        resultado = m_controlador->Grabar();
    });
    return resultado;
}

void TFrmMostrarFormulario::cerrarPestana()
{
    if (const auto& principal = m_controlador->CallBackPrincipal())
        principal(QStringLiteral("Accion=CerrarPestanaActiva"));
}

void TFrmMostrarFormulario::accion(const std::function<void()>& hacer)
{
    try {
        hacer();
    } catch (const std::exception& e) {
        mostrarMensaje(exceptionText(e));
    }
}

void TFrmMostrarFormulario::mostrarMensaje(const QString& texto)
{
    if (m_mostrar)
        m_mostrar(texto);
    else
        QMessageBox::information(this, QApplication::applicationName(), texto);
}

void TFrmMostrarFormulario::setTitulo(const QString& titulo)
{
    if (m_cambiarTitulo)
        m_cambiarTitulo(titulo);
    else if (parentWidget())
        parentWidget()->setWindowTitle(titulo);
}

// --- controls ----------------------------------------------------------------------------

void TFrmMostrarFormulario::controlAgregado(const FormControl& control)
{
    if (QWidget* existente = m_componentes.value(control.nombre)) {
        // A grid run again: its rows are new.
        if (control.kind == FormControlKind::Grid) {
            auto* vista = existente->findChild<QTableView*>();
            TvxQuery* q = m_controlador->consulta(control.consulta);
            if (vista && q && q->DataSet()) {
                delete m_modelos.take(control.nombre);
                auto* modelo = new MemTableModel(q->DataSet(), vista);
                m_modelos.insert(control.nombre, modelo);
                vista->setModel(modelo);
            }
        }
        return;
    }
    QWidget* widget = crear(control);
    if (!widget)
        return;
    widget->setObjectName(control.nombre);
    if (!control.hint.isEmpty() && control.hintVisible)
        widget->setToolTip(control.hint);
    if (!control.error.isEmpty()) {
        widget->setEnabled(false);
        widget->setToolTip(control.error);
    }
    m_componentes.insert(control.nombre, widget);
    colocar(control, widget);
    conectar(control, widget);
}

QWidget* TFrmMostrarFormulario::crear(const FormControl& control)
{
    switch (control.kind) {
    case FormControlKind::Label: {
        auto* etiqueta = new QLabel(control.titulo);
        if (!control.campoEnlace.isEmpty()) {
            etiqueta->setProperty(kBaseStyle, QStringLiteral("color: blue; text-decoration: underline;"));
            etiqueta->setCursor(Qt::PointingHandCursor);
        }
        applyColour(etiqueta, control.color);
        return etiqueta;
    }
    case FormControlKind::Button:
        return new QPushButton(control.titulo);
    case FormControlKind::Grid:
        return crearGrilla(control);
    case FormControlKind::Pages:
        return crearPaginas(control);
    default:
        return crearCampo(control);
    }
}

QWidget* TFrmMostrarFormulario::crearCampo(const FormControl& control)
{
    FieldEditor* editor = nullptr;
    switch (control.kind) {
    case FormControlKind::Text:
        editor = new TextFieldEditor;
        break;
    case FormControlKind::Lookup: {
        auto* lista = new ComboFieldEditor;
        QList<ComboFieldEditor::Choice> opciones;
        for (const ReferenceOption& o : control.opciones)
            opciones.append({ control.claveTexto ? QVariant(o.valorTexto) : QVariant(qlonglong(o.entero())),
                o.valorTexto });
        lista->setChoices(opciones);
        lista->setEnterToForm(false);
        editor = lista;
        break;
    }
    case FormControlKind::Integer:
    case FormControlKind::Real: {
        auto* numero = new NumberFieldEditor(
            control.kind == FormControlKind::Integer ? FieldKind::Int64 : FieldKind::Double);
        if (!control.formato.isEmpty())
            numero->setDisplayMask(control.formato);
        editor = numero;
        break;
    }
    case FormControlKind::Reference: {
        auto* referencia = new ButtonFieldEditor;
        referencia->setTextEditable(false);
        // Open the record, choose one, clear the field.
        referencia->addButton(QStringLiteral("..."));
        referencia->addButton(QStringLiteral("+"));
        referencia->addButton(QStringLiteral("x"));
        referencia->setText(control.descripcion);
        referencia->setProperty("tag", control.referencia);
        editor = referencia;
        break;
    }
    case FormControlKind::Check:
        editor = new CheckFieldEditor;
        break;
    case FormControlKind::Date:
        editor = new DateTimeFieldEditor(DateTimeFieldEditor::Mode::Date);
        break;
    case FormControlKind::DateTime:
        editor = new DateTimeFieldEditor(DateTimeFieldEditor::Mode::DateTime);
        break;
    case FormControlKind::Time:
        editor = new DateTimeFieldEditor(DateTimeFieldEditor::Mode::Time);
        break;
    case FormControlKind::Image:
        editor = new ImageFieldEditor;
        break;
    case FormControlKind::Binary:
        editor = new BinaryFieldEditor;
        break;
    case FormControlKind::Memo:
        editor = new MemoFieldEditor;
        editor->setEnterToForm(false);
        break;
    default:
        return nullptr;
    }
    if (!control.enterConsulta)
        editor->setEnterToForm(false);
    editor->setReadOnly(control.soloLectura);
    return editor;
}

QWidget* TFrmMostrarFormulario::crearGrilla(const FormControl& control)
{
    auto* marco = new QWidget;
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QToolBar(marco);
    barra->setObjectName(QStringLiteral("Navegador"));
    const std::pair<const char*, bool> botones[] = { { "Agregar", control.agregar },
        { "Modificar", control.modificar }, { "Eliminar", control.eliminar } };
    for (const auto& [texto, visible] : botones) {
        QAction* a = barra->addAction(QString::fromLatin1(texto));
        a->setToolTip(QString::fromLatin1(texto));
        a->setVisible(visible);
    }
    auto* vista = new QTableView(marco);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setProperty("tag", control.idConjuntoDeDatos);
    // Row numbers measured once, not again on every change of the grid's geometry.
    auto* rowNumbers = new MeasuredHeaderView(Qt::Vertical, vista);
    rowNumbers->setSectionsClickable(vista->verticalHeader()->sectionsClickable());
    rowNumbers->setHighlightSections(vista->verticalHeader()->highlightSections());
    vista->setVerticalHeader(rowNumbers);
    // Fitting measures the rows on screen only: a grid of thousands fits as fast as a screenful.
    vista->horizontalHeader()->setResizeContentsPrecision(0);
    connect(vista->verticalScrollBar(), &QScrollBar::valueChanged, vista, [vista] { widenColumns(vista); });
    if (TvxQuery* q = m_controlador->consulta(control.consulta); q && q->DataSet()) {
        auto* modelo = new MemTableModel(q->DataSet(), vista);
        m_modelos.insert(control.nombre, modelo);
        vista->setModel(modelo);
    }
    columna->addWidget(barra);
    columna->addWidget(vista, 1);
    marco->setMinimumSize(std::max(control.geometria.width(), 50), std::max(control.geometria.height(), 50));
    return marco;
}

QTabWidget* TFrmMostrarFormulario::crearPaginas(const FormControl& control)
{
    auto* paginas = new QTabWidget;
    for (int i = 0; i < control.paginas.size(); ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(control.nombresPaginas.value(i));
        paginas->addTab(pagina, control.paginas.at(i));
        m_componentes.insert(pagina->objectName(), pagina);
    }
    const QString nombre = control.nombre;
    connect(paginas, &QTabWidget::currentChanged, this, [this, paginas, nombre](int i) {
        if (QWidget* pagina = paginas->widget(i))
            m_controlador->setPaginaActiva(nombre, pagina->objectName());
        paginas->setFocus();
    });
    return paginas;
}

void TFrmMostrarFormulario::colocar(const FormControl& control, QWidget* widget)
{
    if (control.enDistribucion) {
        m_layout->setControl(control.nombre, widget);
        return;
    }
    QWidget* contenedor
        = control.contenedor.isEmpty() ? m_lienzo : m_componentes.value(control.contenedor).data();
    widget->setParent(contenedor ? contenedor : m_lienzo);
    widget->setGeometry(control.geometria);
    widget->show();
}

void TFrmMostrarFormulario::conectar(const FormControl& control, QWidget* widget)
{
    conectarReferencias(control, widget);
    const QString nombre = control.nombre;
    if (auto* boton = qobject_cast<QPushButton*>(widget)) {
        connect(boton, &QPushButton::clicked, this,
            [this, nombre] { accion([&] { m_controlador->ClickComponente(nombre); }); });
        return;
    }
    auto* editor = qobject_cast<FieldEditor*>(widget);
    if (!editor)
        return;
    if (control.eventos.contains(QStringLiteral("Cambio")))
        connect(editor, &FieldEditor::changed, this,
            [this, nombre] { accion([&] { m_controlador->CambioComponente(nombre); }); });
    if (control.eventos.contains(QStringLiteral("OnExit")))
        connect(editor, &FieldEditor::exited, this,
            [this, nombre] { accion([&] { m_controlador->SalirComponente(nombre); }); });
    if (control.eventos.contains(QStringLiteral("Click")))
        connect(editor, &FieldEditor::clicked, this,
            [this, nombre] { accion([&] { m_controlador->ClickComponente(nombre); }); });
    if (control.enterConsulta)
        connect(editor, &FieldEditor::enterPressed, this, [this] {
            if (m_cursor->state() != TableState::Browse)
                m_cursor->post();
            accion([&] { m_controlador->EnterComponente(); });
            if (m_cursor->state() == TableState::Browse)
                m_cursor->edit();
        });
    connect(editor, &FieldEditor::writeFailed, this,
        [this](const QString&, const QString& mensaje) { mostrarMensaje(exceptionText(mensaje)); });
}

// --- script properties -------------------------------------------------------------------

QVariant TFrmMostrarFormulario::propiedad(const QString& control, const QString& nombre)
{
    QWidget* w = m_componentes.value(control);
    if (!w)
        return {};
    if (nombre == QLatin1String("Enabled"))
        return w->isEnabled();
    if (nombre == QLatin1String("Visible"))
        return !w->isHidden();
    if (nombre == QLatin1String("Hint"))
        return w->toolTip();
    if (auto* b = qobject_cast<QPushButton*>(w);
        b && (nombre == QLatin1String("Caption") || nombre == QLatin1String("Text")))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w);
        l && (nombre == QLatin1String("Caption") || nombre == QLatin1String("Text")))
        return l->text();
    if (auto* r = qobject_cast<ButtonFieldEditor*>(w); r && nombre == QLatin1String("Text"))
        return r->text();
    if (auto* e = qobject_cast<FieldEditor*>(w); e && nombre == QLatin1String("ReadOnly"))
        return e->isReadOnly();
    return {};
}

void TFrmMostrarFormulario::setPropiedad(const QString& control, const QString& nombre, const QVariant& valor)
{
    QWidget* w = m_componentes.value(control);
    if (!w)
        return;
    if (nombre == QLatin1String("Enabled"))
        w->setEnabled(valor.toBool());
    else if (nombre == QLatin1String("Visible"))
        w->setVisible(valor.toBool());
    else if (nombre == QLatin1String("Hint"))
        w->setToolTip(valor.toString());
    else if (nombre == QLatin1String("Color"))
        applyColour(w, valor.toLongLong());
    else if (auto* b = qobject_cast<QPushButton*>(w))
        b->setText(valor.toString());
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(valor.toString());
    else if (auto* r = qobject_cast<ButtonFieldEditor*>(w); r && nombre == QLatin1String("Text"))
        r->setText(valor.toString());
    else if (auto* e = qobject_cast<FieldEditor*>(w)) {
        if (nombre == QLatin1String("ReadOnly"))
            e->setReadOnly(valor.toBool());
        else
            e->reload(); // the logic wrote the record
    }
}

void TFrmMostrarFormulario::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ajustarGrillas();
}

void TFrmMostrarFormulario::ajustarGrillas()
{
    EscribirLog(QStringLiteral("Formulario Inicio Ajustar Anchos En Grilla"));
    for (const QPointer<QWidget>& w : std::as_const(m_componentes)) {
        if (!w)
            continue;
        // The header and the rows on screen; rows scrolled into view later widen their columns.
        if (auto* vista = w->findChild<QTableView*>(); vista && vista->model())
            vista->resizeColumnsToContents();
    }
    EscribirLog(QStringLiteral("Formulario Fin Ajustar Anchos En Grilla"));
}

} // namespace corvel

namespace corvel {

void TFrmMostrarFormulario::setEstadoDiseno(bool diseno)
{
    m_cursor->post();
    m_controlador->setEstadoDiseno(diseno);
    setWindowTitle(FormController::tituloEstado(diseno));
}

void TFrmMostrarFormulario::CrearComponente()
{
    accion([&] {
        TFrmMostrarFormulario01 selector(this);
        selector.setTabla(m_controlador->Tabla());
        selector.setActualId(m_controlador->ActualId());
        const bool aceptado
            = m_ejecutarSelector ? m_ejecutarSelector(selector) : selector.exec() == QDialog::Accepted;
        if (aceptado)
            m_controlador->CrearComponente(selector.eleccion());
    });
}

void TFrmMostrarFormulario::cambiarTamano(bool mayor)
{
    m_controlador->CambiarTamano(mayor);
    QFont letra = m_layout->font();
    letra.setPointSize(m_controlador->Tamano());
    m_layout->setFont(letra);
}

} // namespace corvel
