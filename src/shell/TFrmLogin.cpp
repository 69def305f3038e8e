/*
 * Builds the sign-in form: a background panel with a 600-pixel login panel centred in it, holding
 * the workspace, user, password, Windows-account, language and proxy fields. A LoginController,
 * given the caller's MessageService or one this form owns, reads the saved settings that fill the
 * fields and receives the field values on Confirm. The controller reports back through onError,
 * which shows or hides the credentials warning, and through onBusy, which disables the form during
 * an attempt. createWidgets must run before FormCreate, which loads the settings and lays out the
 * fields.
 */
#include "shell/TFrmLogin.h"

#include "documents/MessageBoxService.h"
#include "runtime/PControl.h"
#include "shell/QtTranslations.h"
#include "shell/TFrmManIdioma.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QValidator>

namespace corvel {

namespace {

// PanelWidth is the visible login panel; Left and EditorWidth leave a 100-pixel margin on each
// side of the 400-pixel rows.
constexpr int PanelWidth = 600;
constexpr int Left = 100;
constexpr int EditorWidth = 400;

// Typed characters become upper case, as the workspace codes are written.
class Uppercase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Upper-cases the text in place and accepts anything, so the combo never rejects a
        // keystroke.
        input = input.toUpper();
        return Acceptable;
    }
};

// Creates a W owned by parent and gives it the object name that accessors and translation keys go
// by.
template <typename W> W* createIn(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = createIn<QLabel>(parent, name);
    l->setText(caption);
    return l;
}

void setFontPoints(QWidget* w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

} // namespace

TFrmLogin::TFrmLogin(QWidget* parent)
    : TFrmLogin(Options(), parent)
{
}

TFrmLogin::TFrmLogin(const Options& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("FrmLogin"));
    MessageService* messages = options.messages;
    if (!messages) {
        // Without a supplied service the form makes its own message boxes, kept alive by
        // m_ownMessages for as long as the controller that refers to them.
        m_ownMessages = std::make_unique<MessageBoxService>(this);
        messages = m_ownMessages.get();
    }
    m_controller = std::make_unique<LoginController>(*messages);
    m_controller->setSettingsFile(options.configFile);
    m_controller->setOnError([this](const QString& text) { showError(text); });
    m_controller->setOnBusy([this](bool busy) { setBusy(busy); });
    // createWidgets must come first, because FormCreate sets fonts, texts and geometry on the
    // widgets it creates.
    createWidgets();
    FormCreate();
}

TFrmLogin::~TFrmLogin() = default;

void TFrmLogin::createWidgets()
{
    m_backgroundPanel = createIn<QWidget>(this, "Panel2");
    m_backgroundPanel->setAutoFillBackground(true);
    m_loginPanel = createIn<QWidget>(m_backgroundPanel, "Panel1");
    m_loginPanel->setAutoFillBackground(true);
    m_loginPanel->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));

    createImages();

    // The six labels keep the order of m_labels: security type, workspace, user, password, domain,
    // language; cxLabel(n) and place index into this order.
    static const char* const names[6]
        = { "cxLabel1", "cxLabel2", "cxLabel3", "cxLabel4", "cxLabel5", "cxLabel6" };
    static const char* const texts[6]
        = { "Tipo de Seguridad", "Espacio de Trabajo", "Usuario", "Clave", "Dominio", "Idioma" };
    m_labels[0] = label(m_loginPanel, names[0], QString::fromUtf8(texts[0]));
    m_securityCombo = createIn<QComboBox>(m_loginPanel, "cxComboBox1");
    m_labels[1] = label(m_loginPanel, names[1], QString::fromUtf8(texts[1]));
    m_workspaceCombo = createIn<QComboBox>(m_loginPanel, "cxComboBox2");
    m_workspaceCombo->setEditable(true);
    // Typed text stays in the edit field and is never added to the list.
    m_workspaceCombo->setInsertPolicy(QComboBox::NoInsert);
    m_workspaceCombo->setValidator(new Uppercase(m_workspaceCombo));
    m_labels[2] = label(m_loginPanel, names[2], QString::fromUtf8(texts[2]));
    m_userEdit = createIn<QLineEdit>(m_loginPanel, "cxTextEdit1");
    m_labels[3] = label(m_loginPanel, names[3], QString::fromUtf8(texts[3]));
    m_passwordEdit = createIn<QLineEdit>(m_loginPanel, "cxTextEdit2");
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    m_labels[4] = label(m_loginPanel, names[4], QString::fromUtf8(texts[4]));
    // The domain-user and domain fields share the rows of the user and password; place gives them
    // the same geometry and applySecurityType shows one pair at a time.
    m_domainUserEdit = createIn<QLineEdit>(m_loginPanel, "cxTextEdit7");
    m_domainEdit = createIn<QLineEdit>(m_loginPanel, "cxTextEdit3");
    m_labels[5] = label(m_loginPanel, names[5], QString::fromUtf8(texts[5]));
    m_languageCombo = createIn<QComboBox>(m_loginPanel, "cxComboBox3");
    m_languageCombo->addItems(
        { QStringLiteral("Español"), QStringLiteral("English"), QStringLiteral("Português") });
    m_acceptButton = createIn<QPushButton>(m_loginPanel, "cxButton1");
    m_acceptButton->setText(QStringLiteral("Aceptar"));
    m_acceptButton->setDefault(true);
    m_cancelButton = createIn<QPushButton>(m_loginPanel, "cxButton2");
    m_cancelButton->setText(QStringLiteral("Cancelar"));
    m_advancedButton = createIn<QPushButton>(m_loginPanel, "cxButton3");
    m_advancedButton->setText(QStringLiteral("Mostrar Opciones Avanzadas"));
    m_versionLabel = label(m_loginPanel, "Label12", QString());
    m_errorLabel = label(m_loginPanel, "Label4", QString());
    m_errorLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_loadingLabel = label(m_loginPanel, "Label2", QStringLiteral("Cargando Componentes"));
    m_connectingLabel = label(m_loginPanel, "Label3", QStringLiteral("Estableciendo Conexion Segura"));
    m_progress = createIn<QProgressBar>(m_loginPanel, "cxProgressBar1");
    for (QWidget* w : std::initializer_list<QWidget*> { m_loadingLabel, m_connectingLabel, m_progress })
        w->hide();
    label(m_loginPanel, "cxImage1", QString())->hide();
    label(m_loginPanel, "cxImage2", QString())->setGeometry(PanelWidth + 20, 20, 32, 32);
    createProxy();

    // Runs last, so the event filter reaches every child made above, the proxy group included;
    // widgets created after this call get no filter.
    openConnection();
}

void TFrmLogin::createImages()
{
    // Both logos are styled text labels; FormCreate hides the Vantix one, and place positions only
    // Corvel.
    const QString logo = QStringLiteral("font-size: 30pt; font-weight: bold; color: rgb(83, 138, 207);");
    m_vantixLogo = label(m_loginPanel, "Image1", QStringLiteral("Vantix"));
    m_corvelLogo = label(m_loginPanel, "Image3", QStringLiteral("Corvel"));
    for (QLabel* l : { m_vantixLogo, m_corvelLogo }) {
        l->setStyleSheet(logo);
        l->setAlignment(Qt::AlignCenter);
    }
    m_credentialsWarning
        = label(m_loginPanel, "Image2", QStringLiteral("Inicio de Sesion: Las credenciales no son válidas"));
    m_credentialsWarning->setWordWrap(true);
    m_credentialsWarning->setAlignment(Qt::AlignCenter);
    m_credentialsWarning->setStyleSheet(
        QStringLiteral("background: #fdecea; color: #b3261e; border: 1px solid #e0a39e; "
                       "border-radius: 4px; padding: 8px; font-weight: bold;"));
    // Made visible only by showError, when the controller reports a non-empty error.
    m_credentialsWarning->hide();
}

void TFrmLogin::openConnection()
{
    connect(m_acceptButton, &QPushButton::clicked, this, &TFrmLogin::Confirm);
    connect(
        m_advancedButton, &QPushButton::clicked, this, [this] { setOpcionesAvanzadas(!FOpcionesAvanzadas); });
    // activated fires only when the user picks an item, so setLanguage changing the index does not
    // call back into itself.
    connect(m_languageCombo, &QComboBox::activated, this,
        [this](int) { setLanguage(m_languageCombo->currentText()); });
    // A change in either the security combo or the language combo reapplies the current security
    // type, restoring which field pair is visible.
    for (QComboBox* c : { m_securityCombo, m_languageCombo })
        connect(
            c, &QComboBox::currentIndexChanged, this, [this](int) { applySecurityType(TipoDeSeguridad()); });
    // The form previews every key of its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TFrmLogin::createProxy()
{
    m_proxyGroup = createIn<QGroupBox>(m_loginPanel, "GroupBox1");
    m_proxyGroup->setTitle(QStringLiteral("Parametros Proxy"));
    static const char* const radios[3]
        = { "No utilizar Proxy", "Utilizar configuracion Proxy de Windows", "Indicar configuracion Proxy" };
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = createIn<QRadioButton>(
            m_proxyGroup, QByteArray("RadioButton" + QByteArray::number(i + 1)).constData());
        m_radio[i]->setText(QString::fromLatin1(radios[i]));
        m_radio[i]->setGeometry(10, 20 + 22 * i, 330, 20);
        connect(m_radio[i], &QRadioButton::clicked, this, [this, i] { setProxyTipo(i + 1); });
    }
    static const char* const texts[4] = { "Servidor", "Puerto", "Usuario", "Clave" };
    m_proxyServerEdit = createIn<QLineEdit>(m_proxyGroup, "cxTextEdit4");
    m_proxyPortSpin = createIn<QSpinBox>(m_proxyGroup, "cxSpinEdit1");
    // The full TCP port range.
    m_proxyPortSpin->setRange(0, 65535);
    m_proxyUserEdit = createIn<QLineEdit>(m_proxyGroup, "cxTextEdit5");
    m_proxyPasswordEdit = createIn<QLineEdit>(m_proxyGroup, "cxTextEdit6");
    m_proxyPasswordEdit->setEchoMode(QLineEdit::Password);
    m_proxyPasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QWidget* editors[4] = { m_proxyServerEdit, m_proxyPortSpin, m_proxyUserEdit, m_proxyPasswordEdit };
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(texts[i]), m_proxyGroup);
        // The rows start at y 90, below the three radios, 26 pixels apart: the port row is at 116.
        l->setGeometry(10, 90 + 26 * i, 70, 22);
        editors[i]->setGeometry(85, 90 + 26 * i, 250, 22);
    }
    // Designed beside the 600-pixel panel, so outside what it shows.
    m_proxyGroup->setGeometry(PanelWidth + 20, 60, 350, 200);
    m_advancedButton->setGeometry(PanelWidth + 20, 270, 250, 30);
    m_versionLabel->setGeometry(PanelWidth + 20, 310, 250, 20);
    m_errorLabel->setGeometry(PanelWidth + 20, 340, 250, 20);
}

void TFrmLogin::FormCreate()
{
    int height = m_options.screenHeight;
    // A negative screenHeight means measuring the primary screen, or taking 1080 when there is
    // none; a given value lets callers fix the layout.
    if (height < 0)
        height
            = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() : 1080;
    // Screens up to 768 pixels high get the compact layout, with 10-point text, tighter spacing
    // and the logo near the top; a height of 1080 gives 12 points.
    m_compact = height <= 768;
    const int points = m_compact ? 10 : 12;
    for (QWidget* w : std::initializer_list<QWidget*> { m_labels[0], m_labels[1], m_labels[2], m_labels[3],
             m_labels[4], m_labels[5], m_securityCombo, m_workspaceCombo, m_languageCombo, m_userEdit,
             m_passwordEdit, m_domainEdit, m_domainUserEdit, m_acceptButton })
        setFontPoints(w, points);

    m_versionLabel->setText(QStringLiteral("Version: %1").arg(PControl.VersionEjecutable));
    m_cancelButton->hide();
    setWindowTitle(QStringLiteral("Control de Acceso Corvel"));
    // The progress bar gets the blue window colour and the background panel white; both palettes
    // start from the background panel's.
    QPalette blue = m_backgroundPanel->palette();
    blue.setColor(QPalette::Window, QColor(83, 138, 207));
    m_progress->setPalette(blue);
    QPalette white = m_backgroundPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_backgroundPanel->setPalette(white);
    m_vantixLogo->hide();
    m_loginPanel->resize(PanelWidth, m_loginPanel->height());

    // The item data, not the row, is the security type: 1 for Vantix, 2 for Windows-integrated.
    m_securityCombo->addItem(QStringLiteral("Vantix"), 1);
    m_securityCombo->addItem(QStringLiteral("Integrada con Windows"), 2);
    setOpcionesAvanzadas(false);
    // User, password and error start empty before the saved settings fill some of them.
    setUsuario(QString());
    setClave(QString());
    setError(QString());
    m_domainUserEdit->setEnabled(false);
    m_domainEdit->setEnabled(false);

    const LoginSettings s = m_controller->readConfiguration();
    setTipoDeSeguridad(s.securityType);
    setEspacioDeTrabajo(s.workspace);
    setUsuario(s.usuario);
    setProxyTipo(s.proxyType);
    m_proxyServerEdit->setText(s.proxyServer);
    m_proxyPortSpin->setValue(s.proxyPort);
    m_proxyUserEdit->setText(s.proxyUser);
    m_proxyPasswordEdit->setText(s.proxyPassword);
    // The domain fields come from PControl, not from the saved login settings.
    setDominioNombre(PControl.DominioNombre);
    setDominioUsuario(PControl.DominioUsuario);
    setLanguage(s.language);
    // This one workspace code switches the form to English whatever language was saved.
    if (EspacioDeTrabajo().toUpper() == QLatin1String("QUENDA_CHILE_QA"))
        setLanguage(QStringLiteral("English"));

    // Whatever was saved, type 1 is forced and the selector hidden; place, called after this,
    // skips hidden widgets, so the rows close up.
    setTipoDeSeguridad(1);
    m_securityCombo->hide();
    m_labels[0]->hide();
    place();
}

void TFrmLogin::place()
{
    const int spacing = m_compact ? 5 : 8;
    m_corvelLogo->setGeometry(0, m_compact ? 1 : 40, PanelWidth, 70);
    // The non-compact logo sits at y 40 with a height of 70, so its bottom is 109 and the first
    // row starts at 110 + 30 = 140.
    int y = m_corvelLogo->geometry().bottom() + 1 + (m_compact ? 15 : 30);
    QWidget* const stack[] = { m_labels[0], m_securityCombo, m_labels[1], m_workspaceCombo, m_labels[2],
        m_userEdit, m_labels[3], m_passwordEdit, m_labels[5], m_languageCombo };
    for (QWidget* w : stack) {
        // isHidden is true only after an explicit hide, so rows hidden by the security type take
        // no space.
        if (w->isHidden())
            continue;
        // A row is at least 18 pixels high for a label or 28 for an editor: a label with a
        // 15-pixel hint takes 18, and y then moves down by 18 + 8.
        const int height = std::max(w->sizeHint().height(), qobject_cast<QLabel*>(w) ? 18 : 28);
        w->setGeometry(Left, y, EditorWidth, height);
        y += height + spacing;
    }
    // The Windows-account editors take the places of the user, the password and its label.
    m_domainUserEdit->setGeometry(m_userEdit->geometry());
    m_domainEdit->setGeometry(m_passwordEdit->geometry());
    m_labels[4]->setGeometry(m_labels[3]->geometry());
    // The button goes 15 pixels below the language combo, the last row, and the warning goes 15
    // pixels below the button.
    y = m_languageCombo->geometry().bottom() + 1 + 15;
    m_acceptButton->setGeometry(Left, y, EditorWidth, m_compact ? 40 : 44);
    m_credentialsWarning->setGeometry(Left, m_acceptButton->geometry().bottom() + 1 + 15, EditorWidth, 60);
}

void TFrmLogin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_backgroundPanel->setGeometry(rect());
    // The login panel keeps its 600-pixel width and is centred: a form 1000 pixels wide puts it at
    // x 200, at full height.
    m_loginPanel->setGeometry(
        (m_backgroundPanel->width() - PanelWidth) / 2, 0, PanelWidth, m_backgroundPanel->height());
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    focus();
}

void TFrmLogin::focus()
{
    // Only combos and line edits are in the list below, so the cast holds.
    const auto empty = [](QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText().isEmpty();
        return static_cast<QLineEdit*>(w)->text().isEmpty();
    };
    // The focus goes to the first visible, enabled and empty field in this order, so a saved
    // workspace and user leave it on the password.
    for (QWidget* w : std::initializer_list<QWidget*> { m_securityCombo, m_workspaceCombo, m_userEdit,
             m_domainUserEdit, m_passwordEdit, m_domainEdit }) {
        if (w->isVisibleTo(this) && w->isEnabled() && empty(w)) {
            w->setFocus();
            return;
        }
    }
}

bool TFrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // A combo's open list keeps its own keys: Enter picks an item there, Escape closes it.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window()->windowType() == Qt::Popup)
        return QWidget::eventFilter(watched, event);
    // Handled keys are consumed, so the child widget never sees them.
    if (event->type() == QEvent::KeyPress && pressedKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFrmLogin::keyPressEvent(QKeyEvent* event)
{
    if (!pressedKey(event))
        QWidget::keyPressEvent(event);
}

bool TFrmLogin::pressedKey(QKeyEvent* event)
{
    // Every key that reaches here clears the error label, even one that is not handled.
    m_errorLabel->clear();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Confirm();
        return true;
    }
    // Escape would end a modal run; the docked form has none.
    return event->key() == Qt::Key_Escape;
}

void TFrmLogin::Confirm()
{
    // The form is disabled while the controller is busy, so an Enter during an attempt does not
    // start another.
    if (!isEnabled())
        return;
    // The password and the domain fields go to the controller separately from the LoginSettings
    // built by values().
    m_controller->Confirm(values(), Clave(), DominioUsuario(), DominioNombre());
}

LoginSettings TFrmLogin::values() const
{
    LoginSettings s;
    s.securityType = TipoDeSeguridad();
    s.workspace = EspacioDeTrabajo();
    s.usuario = Usuario();
    s.proxyType = FProxyTipo;
    // Only the proxy server is trimmed; the proxy user and password are kept as typed.
    s.proxyServer = m_proxyServerEdit->text().trimmed();
    s.proxyPort = m_proxyPortSpin->value();
    s.proxyUser = m_proxyUserEdit->text();
    s.proxyPassword = m_proxyPasswordEdit->text();
    // The language comes from PControl.Idioma, which setLanguage keeps current, not from the
    // combo's text.
    s.language = PControl.Idioma;
    return s;
}

void TFrmLogin::setBusy(bool busy)
{
    // Disabling moves the focus away; the user goes on typing where they were.
    if (busy)
        m_focused = QApplication::focusWidget();
    setEnabled(!busy);
    // The saved widget gets the focus back only if it is still inside this form.
    if (!busy && m_focused && isAncestorOf(m_focused))
        m_focused->setFocus();
}

void TFrmLogin::showError(const QString& text)
{
    // An empty text hides the warning; the text itself is not shown, and the warning keeps its
    // fixed message.
    m_credentialsWarning->setVisible(!text.isEmpty());
    // Drawn now, without letting queued input run in the middle of an attempt.
    if (m_credentialsWarning->isVisible())
        m_credentialsWarning->repaint();
}

void TFrmLogin::TraducirFormulario()
{
    // An empty languageFile falls back to TFrmManIdioma's default path.
    TFrmManIdioma tabla(
        m_options.languageFile.isEmpty() ? TFrmManIdioma::defaultPath() : m_options.languageFile);
    tabla.setIdioma(PControl.Idioma);
    const auto password
        = [&](QWidget* w) { return QStringLiteral("%1.%2").arg(objectName(), w->objectName()); };
    for (QLabel* l : m_labels)
        l->setText(tabla.ObtenerTexto(password(l)));
    // Only the six labels and three buttons are translated; every other text keeps its built-in
    // caption.
    for (QPushButton* b : { m_acceptButton, m_cancelButton, m_advancedButton })
        b->setText(tabla.ObtenerTexto(password(b)));
}

void TFrmLogin::setOpcionesAvanzadas(bool on)
{
    FOpcionesAvanzadas = on;
    m_proxyGroup->setVisible(on);
    m_advancedButton->setText(
        on ? QStringLiteral("Ocultar Opciones Avanzadas") : QStringLiteral("Mostrar Opciones Avanzadas"));
}

int TFrmLogin::TipoDeSeguridad() const
{
    // With no item selected, the type counts as 1.
    return m_securityCombo->currentIndex() < 0 ? 1 : m_securityCombo->currentData().toInt();
}

void TFrmLogin::setTipoDeSeguridad(int type)
{
    // An unknown type leaves the selection unchanged, and the current type is applied anyway.
    const int i = m_securityCombo->findData(type);
    if (i >= 0)
        m_securityCombo->setCurrentIndex(i);
    applySecurityType(TipoDeSeguridad());
}

void TFrmLogin::applySecurityType(int type)
{
    // Any other value leaves the field visibility as it is.
    if (type != 1 && type != 2)
        return;
    const bool own = type == 1;
    // Type 1 shows the user and password editors with the password label; type 2 shows the domain
    // label and both domain editors in the same places.
    for (QWidget* w : std::initializer_list<QWidget*> { m_labels[3], m_userEdit, m_passwordEdit })
        w->setVisible(own);
    for (QWidget* w : std::initializer_list<QWidget*> { m_labels[4], m_domainEdit, m_domainUserEdit })
        w->setVisible(!own);
}

QString TFrmLogin::EspacioDeTrabajo() const
{
    // The getters trim their text, except DominioUsuario, which returns the text as typed.
    return m_workspaceCombo->currentText().trimmed();
}
void TFrmLogin::setEspacioDeTrabajo(const QString& text)
{
    m_workspaceCombo->setEditText(text);
}
QString TFrmLogin::Usuario() const
{
    return m_userEdit->text().trimmed();
}
void TFrmLogin::setUsuario(const QString& text)
{
    m_userEdit->setText(text);
}
QString TFrmLogin::Clave() const
{
    return m_passwordEdit->text().trimmed();
}
void TFrmLogin::setClave(const QString& text)
{
    m_passwordEdit->setText(text);
}
QString TFrmLogin::DominioNombre() const
{
    return m_domainEdit->text().trimmed();
}
void TFrmLogin::setDominioNombre(const QString& text)
{
    m_domainEdit->setText(text);
}
QString TFrmLogin::DominioUsuario() const
{
    return m_domainUserEdit->text();
}
void TFrmLogin::setDominioUsuario(const QString& text)
{
    m_domainUserEdit->setText(text);
}

void TFrmLogin::setCallBackPrincipal(std::function<void(const QString&)> callback)
{
    m_controller->setCallBackPrincipal(std::move(callback));
}

void TFrmLogin::setProxyTipo(int type)
{
    FProxyTipo = type;
    // A type outside 1 to 3 is stored but checks no radio; the server, port, user and password
    // editors are enabled only for type 3.
    if (type >= 1 && type <= 3)
        m_radio[type - 1]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_proxyServerEdit, m_proxyPortSpin, m_proxyUserEdit, m_proxyPasswordEdit })
        w->setEnabled(type == 3);
}

void TFrmLogin::setLanguage(const QString& language)
{
    const QString value = language.trimmed();
    // An empty or blank language becomes Español; a name that is not in the combo still becomes
    // PControl.Idioma but leaves the combo's selection as it was.
    PControl.Idioma = value.isEmpty() ? QStringLiteral("Español") : value;
    QtTranslations::follow(PControl.Idioma);
    const int i = m_languageCombo->findText(PControl.Idioma);
    if (i >= 0)
        m_languageCombo->setCurrentIndex(i);
    TraducirFormulario();
}

QLabel* TFrmLogin::cxLabel(int n) const
{
    // n runs from 1 to 6, matching the names cxLabel1 to cxLabel6; anything else gives nullptr.
    return n >= 1 && n <= 6 ? m_labels[n - 1] : nullptr;
}

} // namespace corvel
