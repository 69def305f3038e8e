/*
 * Shows the form of one record as a widget, with a FormController holding the logic. Each
 * FormControl passed to controlAdded becomes a Qt control, which goes either into a LayoutWidget
 * or onto a free canvas at its stored geometry. Field editors are bound to one shared RecordCursor
 * over the controller's data set. User events (clicks, changes, exits, Enter, grid navigator
 * buttons, reference buttons and link labels) go back to controller methods through accion, which
 * turns exceptions into messages. setActualId loads a record, then showLoaded picks the layout or
 * the canvas and binds the editors. Scripts read and write control properties by name.
 */
#include "documents/form/TFrmMostrarFormulario.h"

#include "documents/MessageBoxService.h"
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
#include "runtime/ShellService.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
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
    // The base style comes first so a colour adds to it: a coloured link label gets "color: blue;
    // text-decoration: underline;" followed by its background. When padding gives no colour, only
    // the base style remains, so any earlier background is removed.
    QString style = w->property(kBaseStyle).toString();
    if (const std::optional<QColor> color = ControlColor::padding(value))
        style += QStringLiteral("background-color: %1;").arg(color->name());
    w->setStyleSheet(style);
}

// Widens the columns too narrow for the rows on screen; never narrows one.
void widenColumns(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    // sizeHintForColumn is protected in QTableView but public in QAbstractItemView; called through
    // the base pointer, virtual dispatch still reaches the table's own measure.
    const QAbstractItemView* measure = view; // where the measure is public
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int needed = measure->sizeHintForColumn(column);
        // Widening only keeps columns from jumping narrower when the user scrolls back: a
        // 120-pixel column whose visible rows now need 80 stays at 120, while one that needs 150
        // grows to 150.
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}

} // namespace

TFrmMostrarFormulario::TFrmMostrarFormulario(QWidget* parent, CaptionTranslator* translator)
    : QWidget(parent)
    , m_stopWindow(std::make_unique<ScriptStopWindow>())
    , m_messages(std::make_unique<MessageBoxService>(this, QApplication::applicationName()))
    , m_controller(std::make_unique<FormController>())
    , m_panel(new QFrame(this))
    , m_saveAndCloseButton(new QPushButton(QStringLiteral("Grabar y Cerrar"), m_panel))
    , m_saveButton(new QPushButton(QStringLiteral("Grabar"), m_panel))
    , m_closeButton(new QPushButton(QStringLiteral("Cerrar"), m_panel))
    , m_layout(nullptr)
    , m_canvas(new QWidget(this))
    , m_cursor(nullptr)
{
    setObjectName(QStringLiteral("TFrmMostrarFormulario"));
    m_controller->setMessages(m_messages.get());
    setWindowTitle(QStringLiteral("Formulario"));
    // The user's font applies only when both a name and a positive size are set.
    if (!PControl.NombreLetra.isEmpty() && PControl.TamanoLetra > 0)
        setFont(QFont(PControl.NombreLetra, PControl.TamanoLetra));
    m_controller->setView(this);
    // A long script run of this form can be stopped by the user.
    m_controller->script().setStopDialog(m_stopWindow.get());
    m_controller->setTranslator(translator);
    m_pickers = std::make_unique<FormPickerDialogs>(this, translator);
    m_controller->setPickers(m_pickers.get());
    // One cursor, parented to this widget, over the controller's data set; every bound editor
    // reads and writes the record through it.
    m_cursor = new RecordCursor(m_controller->ConjuntoDeDatos().get(), this);
    m_layout = new LayoutWidget(&m_controller->layout(), this);
    // Ctrl with plus or minus changes the layout's font size, whatever control has the focus.
    // Seen by the application before any control (a shortcut misses the keypad's keys on X11,
    // and a text box would type the "+").
    qApp->installEventFilter(this);
    m_layout->setObjectName(QStringLiteral("dxLayoutControl1"));
    // Marks the captions of fields a script declared mandatory.
    m_layout->setMarkIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));

    m_panel->setObjectName(QStringLiteral("Panel1"));
    // The panel keeps a fixed height and stays hidden until showLoaded decides whether the
    // controller wants it.
    m_panel->setFixedHeight(41);
    auto* row = new QHBoxLayout(m_panel);
    for (QPushButton* b : { m_saveAndCloseButton, m_saveButton, m_closeButton })
        row->addWidget(b);
    row->addStretch(1);
    m_panel->hide();
    connect(m_saveButton, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(m_saveAndCloseButton, &QPushButton::clicked, this, [this] {
        // A script that cancels the save has saved its own way; a missing value or an error
        // keeps the form open with the user's edits.
        const FormController::SaveResult result = Grabar();
        // A result of Failed leaves the tab open.
        if (result == FormController::SaveResult::Saved || result == FormController::SaveResult::Cancelled)
            closeTab();
    });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeTab(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
    column->addWidget(m_layout, 1);
    // Both the layout and the canvas stretch, but showLoaded makes only one of them visible.
    column->addWidget(m_canvas, 1);
    m_canvas->hide();
}

TFrmMostrarFormulario::~TFrmMostrarFormulario()
{
    // The filter is application-wide, so it is removed first; otherwise events would still reach
    // this object while it is being destroyed.
    qApp->removeEventFilter(this);
    // The controls go before the logic they call.
    delete m_layout;
    delete m_canvas;
}

void TFrmMostrarFormulario::setCallBackPrincipal(FormController::Callback callback)
{
    m_controller->setCallBackPrincipal(std::move(callback));
}

void TFrmMostrarFormulario::setCallBackConsulta(FormController::Callback callback)
{
    m_controller->setCallBackConsulta(std::move(callback));
}

void TFrmMostrarFormulario::setDataSetPicker(DataSetPicker* picker)
{
    m_pickers->setDataSetPicker(picker);
}

void TFrmMostrarFormulario::setActualId(qint64 id)
{
    // The layout stays hidden while the controller loads the record, so controls are not drawn one
    // by one as they arrive.
    BusyCursor busy;
    m_layout->hide();
    try {
        m_controller->setActualId(id);
    } catch (...) {
        // What was built shows, with the panel, before the error is shown.
        showLoaded();
        // The error itself is left to the caller.
        throw;
    }
    showLoaded();
}

void TFrmMostrarFormulario::showLoaded()
{
    const bool withLayout = m_controller->LayoutMode();
    m_layout->setVisible(withLayout);
    m_canvas->setVisible(!withLayout);
    if (!withLayout)
        m_canvas->setMinimumSize(m_controller->size());
    m_panel->setVisible(m_controller->panelVisible());
    m_saveButton->setEnabled(m_controller->saveEnabled());
    m_saveAndCloseButton->setEnabled(m_controller->saveEnabled());
    // The controls meet the record only once it is complete.
    for (const FormControl& c : m_controller->controls()) {
        // m_components holds QPointers, so a deleted widget yields null and is skipped. Reference
        // editors are not bound: they show the control's description, and their value changes
        // through BotonReferencia.
        if (auto* editor = qobject_cast<FieldEditor*>(m_components.value(c.name).data());
            editor && c.kind != FormControlKind::Reference)
            editor->bind(m_cursor, c.campo);
    }
    // Refreshed after every editor is bound, so all of them show the loaded record at once.
    m_cursor->refresh();
    m_layout->rebuild();
    // Controls that failed to build are reported together in one message.
    if (!m_controller->buildErrors().isEmpty())
        showMessage(QStringLiteral("No se pudieron crear algunos controles del formulario:\n%1")
                        .arg(m_controller->buildErrors().join(QLatin1Char('\n'))));
}

FormController::SaveResult TFrmMostrarFormulario::Grabar()
{
    BusyCursor busy;
    // If the work throws, Failed is what the caller gets.
    auto result = FormController::SaveResult::Failed;
    accion([&] {
        m_cursor->post(); // what the editors hold goes into the record first
        result = m_controller->Grabar();
    });
    return result;
}

void TFrmMostrarFormulario::closeTab()
{
    // Without a principal callback, closing does nothing.
    if (const auto& principal = m_controller->CallBackPrincipal())
        principal(QStringLiteral("Accion=CerrarPestanaActiva"));
}

void TFrmMostrarFormulario::accion(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        // Only std::exception is turned into a message here; anything else propagates.
        showMessage(exceptionText(e));
    }
}

void TFrmMostrarFormulario::showMessage(const QString& text)
{
    if (m_showMessage)
        m_showMessage(text);
    else
        MessageBoxService(this, QApplication::applicationName()).showMessage(text);
}

void TFrmMostrarFormulario::setTitle(const QString& title)
{
    // An injected title function wins; otherwise the title goes to the parent, usually the tab's
    // container.
    if (m_changeTitle)
        m_changeTitle(title);
    else if (parentWidget())
        parentWidget()->setWindowTitle(title);
}

// --- controls ----------------------------------------------------------------------------

void TFrmMostrarFormulario::controlAdded(const FormControl& control)
{
    // A name seen again keeps its widget and properties; only a grid gets a new model for its
    // query's current rows.
    if (QWidget* existing = m_components.value(control.name)) {
        // A grid run again: its rows are new.
        if (control.kind == FormControlKind::Grid) {
            auto* view = existing->findChild<QTableView*>();
            TvxQuery* q = m_controller->query(control.query);
            if (view && q && q->DataSet()) {
                // The old model is taken out of the map and deleted before the new one, parented
                // to the view, replaces it.
                delete m_models.take(control.name);
                auto* modelo = new MemTableModel(q->DataSet(), view);
                m_models.insert(control.name, modelo);
                view->setModel(modelo);
            }
        }
        return;
    }
    QWidget* widget = create(control);
    if (!widget)
        return;
    widget->setObjectName(control.name);
    if (!control.hint.isEmpty() && control.hintVisible)
        widget->setToolTip(control.hint);
    // A control that failed to build is disabled, and its error replaces the hint as the tooltip.
    if (!control.error.isEmpty()) {
        widget->setEnabled(false);
        widget->setToolTip(control.error);
    }
    // Registered before it is placed; pages register their own pages in createPages, so controls
    // inside a page find it as their container.
    m_components.insert(control.name, widget);
    place(control, widget);
    openConnection(control, widget);
}

QWidget* TFrmMostrarFormulario::create(const FormControl& control)
{
    switch (control.kind) {
    case FormControlKind::Label: {
        auto* label = new QLabel(control.title);
        if (!control.linkField.isEmpty()) {
            // applyColour reads this property, so the link look survives any colour a script sets
            // later.
            label->setProperty(kBaseStyle, QStringLiteral("color: blue; text-decoration: underline;"));
            label->setCursor(Qt::PointingHandCursor);
        }
        applyColour(label, control.color);
        return label;
    }
    case FormControlKind::Button:
        return new QPushButton(control.title);
    case FormControlKind::Grid:
        return createGrid(control);
    case FormControlKind::Pages:
        return createPages(control);
    default:
        // Any other kind is a field editor; createField returns null for kinds it does not know,
        // and controlAdded then skips the control.
        return createField(control);
    }
}

QWidget* TFrmMostrarFormulario::createField(const FormControl& control)
{
    FieldEditor* editor = nullptr;
    switch (control.kind) {
    case FormControlKind::Text:
        editor = new TextFieldEditor;
        break;
    case FormControlKind::Lookup: {
        auto* list = new ComboFieldEditor;
        QList<ComboFieldEditor::Choice> options;
        for (const ReferenceOption& o : control.options)
            options.append({ control.storesText ? QVariant(o.textValue) : QVariant(qlonglong(o.integer())),
                o.textValue });
        list->setChoices(options);
        // Lookup and memo editors get setEnterToForm(false) whatever enterRunsQuery says; other
        // kinds get it only when enterRunsQuery is false.
        list->setEnterToForm(false);
        editor = list;
        break;
    }
    case FormControlKind::Integer:
    case FormControlKind::Real: {
        auto* number = new NumberFieldEditor(
            control.kind == FormControlKind::Integer ? FieldKind::Int64 : FieldKind::Double);
        if (!control.format.isEmpty())
            number->setDisplayMask(control.format);
        editor = number;
        break;
    }
    case FormControlKind::Reference: {
        auto* reference = new ButtonFieldEditor;
        reference->setTextEditable(false);
        // Open the record, choose one, clear the field.
        reference->addButton(QStringLiteral("..."));
        reference->addButton(QStringLiteral("+"));
        reference->addButton(QStringLiteral("x"));
        reference->setText(control.description);
        // The reference number is also passed straight to connectReferences from the control.
        reference->setProperty("tag", control.reference);
        editor = reference;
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
    if (!control.enterRunsQuery)
        editor->setEnterToForm(false);
    editor->setReadOnly(control.readOnly);
    return editor;
}

QWidget* TFrmMostrarFormulario::createGrid(const FormControl& control)
{
    // This frame holds the toolbar and the table; controlAdded, connectReferences and fitGrids
    // reach the table through findChild.
    auto* marco = new QWidget;
    auto* column = new QVBoxLayout(marco);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(marco);
    bar->setObjectName(QStringLiteral("Navegador"));
    const std::pair<const char*, bool> buttons[]
        = { { "Agregar", control.add }, { "Modificar", control.modify }, { "Eliminar", control.remove } };
    for (const auto& [text, visible] : buttons) {
        QAction* a = bar->addAction(QString::fromLatin1(text));
        a->setToolTip(QString::fromLatin1(text));
        // Hidden actions still exist, so connectReferences still connects them by their text.
        a->setVisible(visible);
    }
    auto* view = new QTableView(marco);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setProperty("tag", control.dataSetId);
    // Row numbers measured once, not again on every change of the grid's geometry.
    auto* rowNumbers = new MeasuredHeaderView(Qt::Vertical, view);
    // The replacement header copies the default header's click and highlight settings.
    rowNumbers->setSectionsClickable(view->verticalHeader()->sectionsClickable());
    rowNumbers->setHighlightSections(view->verticalHeader()->highlightSections());
    view->setVerticalHeader(rowNumbers);
    // Fitting measures the rows on screen only: a grid of thousands fits as fast as a screenful.
    view->horizontalHeader()->setResizeContentsPrecision(0);
    // Rows scrolled into view widen any column they do not fit.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [view] { widenColumns(view); });
    // Without a data set the grid has no model until controlAdded sees the grid again.
    if (TvxQuery* q = m_controller->query(control.query); q && q->DataSet()) {
        auto* modelo = new MemTableModel(q->DataSet(), view);
        m_models.insert(control.name, modelo);
        view->setModel(modelo);
    }
    column->addWidget(bar);
    column->addWidget(view, 1);
    // The frame is never smaller than 50 by 50: a stored 30 by 200 becomes 50 by 200.
    marco->setMinimumSize(std::max(control.geometry.width(), 50), std::max(control.geometry.height(), 50));
    return marco;
}

QTabWidget* TFrmMostrarFormulario::createPages(const FormControl& control)
{
    auto* pages = new QTabWidget;
    for (int i = 0; i < control.pages.size(); ++i) {
        auto* page = new QWidget;
        // A missing page name gives an empty name, and the page is registered under that name.
        page->setObjectName(control.pageNames.value(i));
        pages->addTab(page, control.pages.at(i));
        m_components.insert(page->objectName(), page);
    }
    const QString name = control.name;
    // The control's name is captured by value so the lambda does not depend on the FormControl.
    connect(pages, &QTabWidget::currentChanged, this, [this, pages, name](int i) {
        if (QWidget* page = pages->widget(i))
            m_controller->setActivePage(name, page->objectName());
        pages->setFocus();
    });
    return pages;
}

void TFrmMostrarFormulario::place(const FormControl& control, QWidget* widget)
{
    // The layout widget places and owns controls that belong to the layout; the stored geometry is
    // ignored.
    if (control.inLayout) {
        m_layout->setControl(control.name, widget);
        return;
    }
    QWidget* container
        = control.container.isEmpty() ? m_canvas : m_components.value(control.container).data();
    widget->setParent(container ? container : m_canvas);
    widget->setGeometry(control.geometry);
    // A child added to an already visible parent stays hidden until it is shown.
    widget->show();
}

void TFrmMostrarFormulario::openConnection(const FormControl& control, QWidget* widget)
{
    // Reference, link and grid wiring comes first; buttons then need only their click.
    connectReferences(control, widget);
    const QString name = control.name;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this,
            [this, name] { accion([&] { m_controller->ClickComponente(name); }); });
        return;
    }
    auto* editor = qobject_cast<FieldEditor*>(widget);
    if (!editor)
        return;
    // Only the events the control declares are wired to the controller.
    if (control.events.contains(QStringLiteral("Cambio")))
        connect(editor, &FieldEditor::changed, this,
            [this, name] { accion([&] { m_controller->CambioComponente(name); }); });
    if (control.events.contains(QStringLiteral("OnExit")))
        connect(editor, &FieldEditor::exited, this,
            [this, name] { accion([&] { m_controller->SalirComponente(name); }); });
    if (control.events.contains(QStringLiteral("Click")))
        connect(editor, &FieldEditor::clicked, this,
            [this, name] { accion([&] { m_controller->ClickComponente(name); }); });
    if (control.enterRunsQuery)
        connect(editor, &FieldEditor::enterPressed, this, [this] {
            // Pending edits are posted so the controller sees them; afterwards the record goes
            // back into edit mode so the user can keep typing.
            if (m_cursor->state() != TableState::Browse)
                m_cursor->post();
            accion([&] { m_controller->ComponentEntered(); });
            if (m_cursor->state() == TableState::Browse)
                m_cursor->edit();
        });
    // Every editor reports failed writes, whatever events the control declares.
    connect(editor, &FieldEditor::writeFailed, this,
        [this](const QString&, const QString& message) { showMessage(exceptionText(message)); });
}

// --- script properties -------------------------------------------------------------------

QVariant TFrmMostrarFormulario::componentProperty(const QString& control, const QString& name)
{
    // An unknown control or property yields an invalid QVariant.
    QWidget* w = m_components.value(control);
    if (!w)
        return {};
    if (name == QLatin1String("Enabled"))
        return w->isEnabled();
    // isHidden reports the control's own flag, so a control on a hidden page still reads as
    // visible.
    if (name == QLatin1String("Visible"))
        return !w->isHidden();
    if (name == QLatin1String("Hint"))
        return w->toolTip();
    if (auto* b = qobject_cast<QPushButton*>(w);
        b && (name == QLatin1String("Caption") || name == QLatin1String("Text")))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w);
        l && (name == QLatin1String("Caption") || name == QLatin1String("Text")))
        return l->text();
    if (auto* r = qobject_cast<ButtonFieldEditor*>(w); r && name == QLatin1String("Text"))
        return r->text();
    if (auto* e = qobject_cast<FieldEditor*>(w); e && name == QLatin1String("ReadOnly"))
        return e->isReadOnly();
    return {};
}

void TFrmMostrarFormulario::setComponentProperty(
    const QString& control, const QString& name, const QVariant& value)
{
    QWidget* w = m_components.value(control);
    if (!w)
        return;
    // Enabled, Visible, Hint and Color apply to any widget. A button or label then takes any other
    // name as its text. A field editor takes ReadOnly, and any other name reloads it from the
    // record.
    if (name == QLatin1String("Enabled"))
        w->setEnabled(value.toBool());
    else if (name == QLatin1String("Visible"))
        w->setVisible(value.toBool());
    else if (name == QLatin1String("Hint"))
        w->setToolTip(value.toString());
    else if (name == QLatin1String("Color"))
        applyColour(w, value.toLongLong());
    else if (auto* b = qobject_cast<QPushButton*>(w))
        b->setText(value.toString());
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(value.toString());
    else if (auto* r = qobject_cast<ButtonFieldEditor*>(w); r && name == QLatin1String("Text"))
        r->setText(value.toString());
    else if (auto* e = qobject_cast<FieldEditor*>(w)) {
        if (name == QLatin1String("ReadOnly"))
            e->setReadOnly(value.toBool());
        else
            e->reload(); // the logic wrote the record
    }
}

void TFrmMostrarFormulario::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Widths are fitted on every show.
    fitGrids();
}

void TFrmMostrarFormulario::fitGrids()
{
    EscribirLog(QStringLiteral("Formulario Inicio Ajustar Anchos En Grilla"));
    // as_const keeps the loop from detaching the hash.
    for (const QPointer<QWidget>& w : std::as_const(m_components)) {
        if (!w)
            continue;
        // The header and the rows on screen; rows scrolled into view later widen their columns.
        if (auto* view = w->findChild<QTableView*>(); view && view->model())
            view->resizeColumnsToContents();
    }
    EscribirLog(QStringLiteral("Formulario Fin Ajustar Anchos En Grilla"));
}

} // namespace corvel

namespace corvel {

void TFrmMostrarFormulario::setEstadoDiseno(bool design)
{
    // Pending edits go into the record before the design state changes.
    m_cursor->post();
    m_controller->setEstadoDiseno(design);
    setWindowTitle(FormController::stateTitle(design));
}

void TFrmMostrarFormulario::CrearComponente()
{
    accion([&] {
        // m_runChooser can replace exec, for example in a test.
        TFrmMostrarFormulario01 chooser(this);
        chooser.setTabla(m_controller->Tabla());
        chooser.setActualId(m_controller->ActualId());
        const bool accepted = m_runChooser ? m_runChooser(chooser) : chooser.exec() == QDialog::Accepted;
        if (accepted)
            m_controller->CrearComponente(chooser.choice());
    });
}

void TFrmMostrarFormulario::stepFontSize(bool larger)
{
    m_controller->stepFontSize(larger);
    QFont font = m_layout->font();
    // The controller decides the size; only the layout's font changes, not the panel's.
    font.setPointSize(m_controller->fontSize());
    m_layout->setFont(font);
    fitGrids(); // their widths were measured in the old size
}

namespace {

// +1 for Ctrl with plus, -1 for Ctrl with minus (keypad or not, Shift allowed), 0 otherwise.
int fontStepOf(const QKeyEvent& key)
{
    // Keypad and Shift are masked out, so Ctrl+Shift with plus still counts, while Ctrl+Alt with
    // plus gives 0.
    const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (others != Qt::ControlModifier)
        return 0;
    return key.key() == Qt::Key_Plus ? 1 : key.key() == Qt::Key_Minus ? -1 : 0;
}

} // namespace

bool TFrmMostrarFormulario::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const int step = fontStepOf(*static_cast<QKeyEvent*>(event));
    // Only keys meant for this form or one of its descendants are taken; other windows keep
    // theirs.
    if (step == 0 || !widget || (widget != this && !isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    // Taken before any shortcut, then stepped on the press, which no control sees.
    event->accept();
    if (type == QEvent::KeyPress)
        stepFontSize(step > 0);
    return true;
}

// --- reference buttons, link labels and related grids, wired to the logic ---------------

namespace {

// Runs an action when the label it watches is clicked.
class LabelClicked : public QObject {
public:
    LabelClicked(QLabel* label, std::function<void()> accion)
        : QObject(label)
        , m_action(std::move(accion))
    {
        // Parented to the label, so the filter is deleted with it.
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The label still gets the release after the action runs.
        if (event->type() == QEvent::MouseButtonRelease)
            m_action();
        return QObject::eventFilter(object, event);
    }

private:
    std::function<void()> m_action;
};

// Maps a toolbar action's text to the controller's button; createGrid makes no "Insertar" action,
// and unknown texts give Other.
FormController::NavigatorButton buttonOf(const QString& text)
{
    using B = FormController::NavigatorButton;
    if (text == QLatin1String("Agregar"))
        return B::Agregar;
    if (text == QLatin1String("Modificar"))
        return B::Modificar;
    if (text == QLatin1String("Eliminar"))
        return B::Eliminar;
    if (text == QLatin1String("Insertar"))
        return B::Insert;
    return B::Other;
}

} // namespace

void TFrmMostrarFormulario::ActualizarTodosLosConjuntosDeDatos()
{
    BusyCursor busy;
    m_controller->ActualizarTodosLosConjuntosDeDatos();
}

void TFrmMostrarFormulario::connectReferences(const FormControl& control, QWidget* widget)
{
    const QString name = control.name;
    if (control.kind == FormControlKind::Reference) {
        if (auto* reference = qobject_cast<ButtonFieldEditor*>(widget)) {
            const int number = control.reference;
            connect(reference, &ButtonFieldEditor::buttonClicked, this,
                [this, number](const QString&, int button) {
                    accion([&] { m_controller->BotonReferencia(number, button); });
                });
        }
        return;
    }
    if (control.kind == FormControlKind::Label && !control.linkField.isEmpty()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            new LabelClicked(label, [this, name] { accion([&] { m_controller->ClickEtiqueta(name); }); });
        return;
    }
    if (control.kind != FormControlKind::Grid)
        return;
    auto* view = widget->findChild<QTableView*>();
    if (!view)
        return;
    connect(view, &QTableView::doubleClicked, this, [this, name](const QModelIndex& index) {
        accion([&] { m_controller->DobleClicGrilla(name, index.row()); });
    });
    if (auto* bar = widget->findChild<QToolBar*>()) {
        for (QAction* a : bar->actions()) {
            const FormController::NavigatorButton button = buttonOf(a->text());
            // Every button is answered here: the grid performs no navigator action of its own.
            connect(a, &QAction::triggered, this, [this, name, button, view] {
                // The current row is read when the action fires; with no current row the
                // controller gets -1.
                const QModelIndex actual = view->currentIndex();
                accion([&] {
                    m_controller->BotonNavegadorGrilla(name, button, actual.isValid() ? actual.row() : -1);
                });
            });
        }
    }
}

// --- what the customer's buttons ask of the window: files and the busy cursor ------------

QString TFrmMostrarFormulario::chooseFile()
{
    const QString csv = QStringLiteral("Archivos CSV (*.csv)");
    QFileDialog dialog(this);
    dialog.setNameFilters({ QStringLiteral("Todos lo archivos (*)"), csv });
    // The CSV filter is selected first; the all-files filter stays available.
    dialog.selectNameFilter(csv);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TFrmMostrarFormulario::openFile(const QString& path)
{
    ShellService::current().open(path, QString(), QString());
}

void TFrmMostrarFormulario::busy(bool busy)
{
    if (busy)
        BusyCursor::begin();
    else
        BusyCursor::end();
}

} // namespace corvel
