/*
 * Edits one permission row through four cascading lists (group, object type, object,
 * functionality) and two switches. The constructor builds the widgets and then runs FormCreate
 * under guardEntry, which reads the record id, loads the group and type lists and shows the stored
 * row if there is one. Picking a type reloads the object and functionality lists, selection()
 * reads every list back as optional numbers, and Grabar passes them to PermissionEditorController.
 * Every entry point shows its errors through the message service.
 */
#include "shell/permission/TFrmManPermiso01.h"

#include "documents/MessageBoxService.h"
#include "platform/core/EntryGuard.h"
#include "platform/core/ErrorText.h"
#include "platform/widgets/ComboRoutines.h"
#include "runtime/PControl.h"
#include "shell/permission/ActivityLogCopy.h"
#include "shell/permission/PermissionEditorController.h"
#include "shell/permission/PermissionObjectTypes.h"
#include "shell/permission/PermissionTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

void fill(QComboBox* combo, const PermissionList& items, bool sorted)
{
    // Each item's number is kept as the entry's data, and sorting reorders entries by their text
    // only; the functionality list is filled unsorted so it keeps the line's order.
    combo->clear();
    for (const PermissionListItem& item : items)
        combo->addItem(item.text, item.id);
    if (sorted)
        combo->model()->sort(0);
    // Index -1 leaves nothing selected, so a freshly filled list reads as no choice until the user
    // or display() picks one.
    combo->setCurrentIndex(-1);
}

std::optional<int> chosenNumber(const QComboBox* combo)
{
    // The text check matters for the editable functionality list: text typed over an entry no
    // longer matches that entry's text, so it counts as no choice and the number of the entry
    // still selected is not returned.
    if (combo->currentIndex() < 0 || combo->currentText() != combo->itemText(combo->currentIndex()))
        return std::nullopt;
    return combo->itemData(combo->currentIndex()).toInt();
}

QLabel* redLabel(const QString& name, QWidget* parent)
{
    // The label starts out showing its own object name as its text.
    auto* label = new QLabel(name, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return label;
}

} // namespace

TFrmManPermiso01::TFrmManPermiso01(QWidget* parent, std::shared_ptr<MessageService> messages)
    : QWidget(parent)
    , m_messages(messages ? std::move(messages) : std::make_shared<MessageBoxService>(this))
{
    setObjectName(QStringLiteral("FrmManPermiso01"));
    // Widgets must exist before FormCreate fills the lists.
    build();
    guardEntry([this] { FormCreate(); }, [this](const QString& text) { showError(text); });
}

TFrmManPermiso01::~TFrmManPermiso01() = default;

void TFrmManPermiso01::build()
{
    auto* grid = new QGridLayout;
    auto addGridRow = [&](int row, const char* name, const QString& text, QWidget* editor) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, 0);
        grid->addWidget(editor, row, 1);
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(320);
        return c;
    };
    cxComboBox1 = combo("cxComboBox1");
    cxComboBox2 = combo("cxComboBox2");
    cxComboBox3 = combo("cxComboBox3");
    cxComboBox4 = combo("cxComboBox4");
    cxComboBox4->setEditable(true);
    cxComboBox4->setEditText(QStringLiteral("cxComboBox4"));
    addGridRow(0, "Label1", QStringLiteral("Grupo"), cxComboBox1);
    addGridRow(1, "Label2", QStringLiteral("Tipo de Objeto"), cxComboBox2);
    addGridRow(2, "Label3", QStringLiteral("Objeto"), cxComboBox3);
    addGridRow(3, "Label4", QStringLiteral("Funcionalidad"), cxComboBox4);
    CheckBox1 = new QCheckBox(QStringLiteral("Habilitado"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Habilitado en WEB"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    grid->addWidget(CheckBox1, 4, 1);
    grid->addWidget(CheckBox2, 5, 1);
    Button1 = new QPushButton(QStringLiteral("Grabar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button21 = new QPushButton(QStringLiteral("Sincronizar"), this);
    Button21->setObjectName(QStringLiteral("Button21"));
    QFont bold = Button21->font();
    bold.setBold(true);
    Button21->setFont(bold);
    grid->addWidget(Button1, 6, 1, Qt::AlignLeft);
    grid->addWidget(Button21, 7, 1, Qt::AlignLeft);
    Label7 = redLabel(QStringLiteral("Label7"), this);
    grid->addWidget(Label7, 8, 1);
    grid->setColumnStretch(2, 1);

    m_tools = new PermissionTools(m_messages, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_tools);
    layout->addStretch(1);

    // Wraps a member function so any throw from it reaches showError instead of the Qt event loop.
    const auto guard = [this](void (TFrmManPermiso01::*step)()) {
        return [this, step] {
            guardEntry([&] { (this->*step)(); }, [this](const QString& t) { showError(t); });
        };
    };
    connect(Button1, &QPushButton::clicked, this, guard(&TFrmManPermiso01::Button1Click));
    connect(Button21, &QPushButton::clicked, this, guard(&TFrmManPermiso01::Button21Click));
    // activated fires only on a user's pick, so the object and functionality lists that display()
    // needs are loaded there directly.
    connect(cxComboBox2, &QComboBox::activated, this, guard(&TFrmManPermiso01::cxComboBox2Click));
}

void TFrmManPermiso01::showError(const QString& text)
{
    m_messages->showError(text);
}

void TFrmManPermiso01::FormCreate()
{
    // A record id that no longer exists is reset to 0 so the form continues as a new permission
    // after telling the user.
    FIdRegistro = PermissionEditorController::recordId(PControl.Variables);
    std::optional<PermissionChoice> record;
    if (FIdRegistro != 0) {
        record = PermissionEditorController::readPermission(FIdRegistro);
        if (!record) {
            const qint64 lost = FIdRegistro;
            FIdRegistro = 0;
            m_messages->showMessage(
                QStringLiteral("El permiso %1 no existe; se abre un permiso nuevo.").arg(lost));
        }
    }
    // Both lists are filled before display() tries to select the stored numbers in them.
    CargarGrupos();
    CargarTiposObjeto();
    if (record)
        display(*record);
}

void TFrmManPermiso01::display(const PermissionChoice& c)
{
    // An unset number is passed as 0.
    SeleccionarPorObjeto(cxComboBox1, c.grupo.value_or(0));
    SeleccionarPorObjeto(cxComboBox2, c.type.value_or(0));
    // The object and functionality lists are loaded only when the stored type was found among the
    // offered types.
    if (cxComboBox2->currentIndex() >= 0) {
        CargarObjetos();
        SeleccionarPorObjeto(cxComboBox3, c.object.value_or(0));
        // A stored object that the active list lacks is appended as the last entry and selected,
        // so it can still be edited or revoked.
        if (cxComboBox3->currentIndex() < 0 && c.object) {
            const PermissionListItem stored = PermissionEditorController::inactiveObject(*c.type, *c.object);
            cxComboBox3->addItem(stored.text, stored.id);
            cxComboBox3->setCurrentIndex(cxComboBox3->count() - 1);
        }
        CargarFuncionalidades();
        SeleccionarPorObjeto(cxComboBox4, c.functionality.value_or(0));
        if (cxComboBox4->currentIndex() < 0 && c.functionality) {
            // A grant stored for a code no list offers any more can still be revoked.
            cxComboBox4->addItem(
                QStringLiteral("Funcionalidad %1 (sin uso)").arg(*c.functionality), *c.functionality);
            cxComboBox4->setCurrentIndex(cxComboBox4->count() - 1);
        }
    }
    CheckBox1->setChecked(c.enabled);
    CheckBox2->setChecked(c.webEnabled);
}

PermissionChoice TFrmManPermiso01::selection() const
{
    PermissionChoice c;
    // Each number is empty when chosenNumber finds no matching selection, and GrabarPermiso raises
    // for such a list.
    c.grupo = chosenNumber(cxComboBox1);
    c.type = chosenNumber(cxComboBox2);
    c.object = chosenNumber(cxComboBox3);
    c.functionality = chosenNumber(cxComboBox4);
    c.enabled = CheckBox1->isChecked();
    c.webEnabled = CheckBox2->isChecked();
    return c;
}

void TFrmManPermiso01::CargarGrupos()
{
    fill(cxComboBox1, PermissionEditorController::CargarGrupos(), true);
}

void TFrmManPermiso01::CargarTiposObjeto()
{
    fill(cxComboBox2, PermissionObjectTypes::types(), true);
}

void TFrmManPermiso01::CargarObjetos()
{
    // Cleared first so a list left without a type pick shows no objects of an earlier type.
    cxComboBox3->clear();
    if (const std::optional<int> type = chosenNumber(cxComboBox2))
        fill(cxComboBox3, PermissionEditorController::CargarObjetos(*type), true);
}

void TFrmManPermiso01::CargarFuncionalidades()
{
    cxComboBox4->clear();
    // The placeholder is reset on every load and set again only when the new type offers no
    // functionalities.
    cxComboBox4->lineEdit()->setPlaceholderText(QString());
    if (const std::optional<int> type = chosenNumber(cxComboBox2)) {
        const PermissionList list = PermissionObjectTypes::functionalities(*type);
        fill(cxComboBox4, list, false);
        if (list.isEmpty())
            cxComboBox4->lineEdit()->setPlaceholderText(PermissionObjectTypes::emptyListReason());
    }
}

void TFrmManPermiso01::cxComboBox2Click()
{
    CargarFuncionalidades();
    CargarObjetos();
}

void TFrmManPermiso01::Button1Click()
{
    const PermissionEditorController::Saved saved
        = PermissionEditorController::GrabarPermiso(FIdRegistro, selection());
    // An id of 0 means rows were updated by their four numbers, so the current id is kept.
    if (saved.id != 0)
        FIdRegistro = saved.id; // later saves update the row just written
}

void TFrmManPermiso01::Button21Click()
{
    // The button stays disabled while the copy runs, and together with the repaint-only event
    // processing it keeps a second copy from starting.
    Button21->setEnabled(false);
    Label7->clear();
    const ActivityLogCopy::Result result = ActivityLogCopy().copy([this](qint64 copied) {
        Label7->setText(QStringLiteral("Grabando registro %1").arg(copied));
        // Repaint only: a click or a closed tab while rows are copied would copy twice or free
        // this window under the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Button21->setEnabled(true);
    // The result's text is shown as a message on success and as an error otherwise.
    if (result.ok())
        m_messages->showMessage(ActivityLogCopy::message(result));
    else
        m_messages->showError(ActivityLogCopy::message(result));
}

} // namespace corvel
