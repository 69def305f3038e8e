#include "shell/TFrmLogin.h"

#include "runtime/PControl.h"
#include "shell/MessageBoxService.h"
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

constexpr int AnchoPanel = 600;
constexpr int Izquierda = 100;
constexpr int AnchoEditor = 400;

// Typed characters become upper case, as the workspace codes are written.
class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

template <typename W> W* crearEn(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* etiqueta(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = crearEn<QLabel>(parent, name);
    l->setText(caption);
    return l;
}

void fuente(QWidget* w, int puntos)
{
    QFont f = w->font();
    f.setPointSize(puntos);
    w->setFont(f);
}

} // namespace

TFrmLogin::TFrmLogin(QWidget* parent)
    : TFrmLogin(Opciones(), parent)
{
}

TFrmLogin::TFrmLogin(const Opciones& opciones, QWidget* parent)
    : QWidget(parent)
    , m_opciones(opciones)
{
    setObjectName(QStringLiteral("FrmLogin"));
    MessageService* mensajes = opciones.mensajes;
    if (!mensajes) {
        m_mensajesPropios = std::make_unique<MessageBoxService>(this);
        mensajes = m_mensajesPropios.get();
    }
    m_controller = std::make_unique<LoginController>(*mensajes);
    m_controller->setSettingsFile(opciones.archivoConfiguracion);
    m_controller->setOnError([this](const QString& text) { mostrarError(text); });
    m_controller->setOnOcupado([this](bool ocupado) { setOcupado(ocupado); });
    crear();
    FormCreate();
}

TFrmLogin::~TFrmLogin() = default;

void TFrmLogin::crear()
{
    m_panel2 = crearEn<QWidget>(this, "Panel2");
    m_panel2->setAutoFillBackground(true);
    m_panel1 = crearEn<QWidget>(m_panel2, "Panel1");
    m_panel1->setAutoFillBackground(true);
    m_panel1->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));

    crearImagenes();

    static const char* const nombres[6]
        = { "cxLabel1", "cxLabel2", "cxLabel3", "cxLabel4", "cxLabel5", "cxLabel6" };
    static const char* const textos[6]
        = { "Tipo de Seguridad", "Espacio de Trabajo", "Usuario", "Clave", "Dominio", "Idioma" };
    m_labels[0] = etiqueta(m_panel1, nombres[0], QString::fromUtf8(textos[0]));
    m_combo1 = crearEn<QComboBox>(m_panel1, "cxComboBox1");
    m_labels[1] = etiqueta(m_panel1, nombres[1], QString::fromUtf8(textos[1]));
    m_combo2 = crearEn<QComboBox>(m_panel1, "cxComboBox2");
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->setValidator(new Mayusculas(m_combo2));
    m_labels[2] = etiqueta(m_panel1, nombres[2], QString::fromUtf8(textos[2]));
    m_edit1 = crearEn<QLineEdit>(m_panel1, "cxTextEdit1");
    m_labels[3] = etiqueta(m_panel1, nombres[3], QString::fromUtf8(textos[3]));
    m_edit2 = crearEn<QLineEdit>(m_panel1, "cxTextEdit2");
    m_edit2->setEchoMode(QLineEdit::Password);
    m_edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    m_labels[4] = etiqueta(m_panel1, nombres[4], QString::fromUtf8(textos[4]));
    m_edit7 = crearEn<QLineEdit>(m_panel1, "cxTextEdit7");
    m_edit3 = crearEn<QLineEdit>(m_panel1, "cxTextEdit3");
    m_labels[5] = etiqueta(m_panel1, nombres[5], QString::fromUtf8(textos[5]));
    m_combo3 = crearEn<QComboBox>(m_panel1, "cxComboBox3");
    m_combo3->addItems({ QStringLiteral("Español"), QStringLiteral("English"), QStringLiteral("Português") });
    m_button1 = crearEn<QPushButton>(m_panel1, "cxButton1");
    m_button1->setText(QStringLiteral("Aceptar"));
    m_button1->setDefault(true);
    m_button2 = crearEn<QPushButton>(m_panel1, "cxButton2");
    m_button2->setText(QStringLiteral("Cancelar"));
    m_button3 = crearEn<QPushButton>(m_panel1, "cxButton3");
    m_button3->setText(QStringLiteral("Mostrar Opciones Avanzadas"));
    m_label12 = etiqueta(m_panel1, "Label12", QString());
    m_label4 = etiqueta(m_panel1, "Label4", QString());
    m_label4->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_label2 = etiqueta(m_panel1, "Label2", QStringLiteral("Cargando Componentes"));
    m_label3 = etiqueta(m_panel1, "Label3", QStringLiteral("Estableciendo Conexion Segura"));
    m_progress = crearEn<QProgressBar>(m_panel1, "cxProgressBar1");
    for (QWidget* w : std::initializer_list<QWidget*> { m_label2, m_label3, m_progress })
        w->hide();
    etiqueta(m_panel1, "cxImage1", QString())->hide();
    etiqueta(m_panel1, "cxImage2", QString())->setGeometry(AnchoPanel + 20, 20, 32, 32);
    crearProxy();

    conectar();
}

void TFrmLogin::crearImagenes()
{
    const QString logo = QStringLiteral("font-size: 30pt; font-weight: bold; color: rgb(83, 138, 207);");
    m_image1 = etiqueta(m_panel1, "Image1", QStringLiteral("Vantix"));
    m_image3 = etiqueta(m_panel1, "Image3", QStringLiteral("Corvel"));
    for (QLabel* l : { m_image1, m_image3 }) {
        l->setStyleSheet(logo);
        l->setAlignment(Qt::AlignCenter);
    }
    m_image2
        = etiqueta(m_panel1, "Image2", QStringLiteral("Inicio de Sesion: Las credenciales no son válidas"));
    m_image2->setWordWrap(true);
    m_image2->setAlignment(Qt::AlignCenter);
    m_image2->setStyleSheet(QStringLiteral("background: #fdecea; color: #b3261e; border: 1px solid #e0a39e; "
                                           "border-radius: 4px; padding: 8px; font-weight: bold;"));
    m_image2->hide();
}

void TFrmLogin::conectar()
{
    connect(m_button1, &QPushButton::clicked, this, &TFrmLogin::Aceptar);
    connect(m_button3, &QPushButton::clicked, this, [this] { setOpcionesAvanzadas(!FOpcionesAvanzadas); });
    connect(m_combo3, &QComboBox::activated, this, [this](int) { setIdioma(m_combo3->currentText()); });
    for (QComboBox* c : { m_combo1, m_combo3 })
        connect(c, &QComboBox::currentIndexChanged, this,
            [this](int) { aplicarTipoDeSeguridad(TipoDeSeguridad()); });
    // The form previews every key of its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TFrmLogin::crearProxy()
{
    m_group1 = crearEn<QGroupBox>(m_panel1, "GroupBox1");
    m_group1->setTitle(QStringLiteral("Parametros Proxy"));
    static const char* const radios[3]
        = { "No utilizar Proxy", "Utilizar configuracion Proxy de Windows", "Indicar configuracion Proxy" };
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = crearEn<QRadioButton>(
            m_group1, QByteArray("RadioButton" + QByteArray::number(i + 1)).constData());
        m_radio[i]->setText(QString::fromLatin1(radios[i]));
        m_radio[i]->setGeometry(10, 20 + 22 * i, 330, 20);
        connect(m_radio[i], &QRadioButton::clicked, this, [this, i] { setProxyTipo(i + 1); });
    }
    static const char* const textos[4] = { "Servidor", "Puerto", "Usuario", "Clave" };
    m_edit4 = crearEn<QLineEdit>(m_group1, "cxTextEdit4");
    m_spin1 = crearEn<QSpinBox>(m_group1, "cxSpinEdit1");
    m_spin1->setRange(0, 65535);
    m_edit5 = crearEn<QLineEdit>(m_group1, "cxTextEdit5");
    m_edit6 = crearEn<QLineEdit>(m_group1, "cxTextEdit6");
    m_edit6->setEchoMode(QLineEdit::Password);
    m_edit6->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QWidget* editores[4] = { m_edit4, m_spin1, m_edit5, m_edit6 };
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(textos[i]), m_group1);
        l->setGeometry(10, 90 + 26 * i, 70, 22);
        editores[i]->setGeometry(85, 90 + 26 * i, 250, 22);
    }
    // Designed beside the 600-pixel panel, so outside what it shows.
    m_group1->setGeometry(AnchoPanel + 20, 60, 350, 200);
    m_button3->setGeometry(AnchoPanel + 20, 270, 250, 30);
    m_label12->setGeometry(AnchoPanel + 20, 310, 250, 20);
    m_label4->setGeometry(AnchoPanel + 20, 340, 250, 20);
}

void TFrmLogin::FormCreate()
{
    int alto = m_opciones.altoPantalla;
    if (alto < 0)
        alto
            = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().height() : 1080;
    m_compacto = alto <= 768;
    const int puntos = m_compacto ? 10 : 12;
    for (QWidget* w :
        std::initializer_list<QWidget*> { m_labels[0], m_labels[1], m_labels[2], m_labels[3], m_labels[4],
            m_labels[5], m_combo1, m_combo2, m_combo3, m_edit1, m_edit2, m_edit3, m_edit7, m_button1 })
        fuente(w, puntos);

    m_label12->setText(QStringLiteral("Version: %1").arg(PControl.VersionEjecutable));
    m_button2->hide();
    setWindowTitle(QStringLiteral("Control de Acceso Corvel"));
    QPalette azul = m_panel2->palette();
    azul.setColor(QPalette::Window, QColor(83, 138, 207));
    m_progress->setPalette(azul);
    QPalette blanco = m_panel2->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    m_panel2->setPalette(blanco);
    m_image1->hide();
    m_panel1->resize(AnchoPanel, m_panel1->height());

    m_combo1->addItem(QStringLiteral("Vantix"), 1);
    m_combo1->addItem(QStringLiteral("Integrada con Windows"), 2);
    setOpcionesAvanzadas(false);
    setUsuario(QString());
    setClave(QString());
    setError(QString());
    m_edit7->setEnabled(false);
    m_edit3->setEnabled(false);

    const LoginSettings s = m_controller->leerConfiguracion();
    setTipoDeSeguridad(s.tipoSeguridad);
    setEspacioDeTrabajo(s.espacioTrabajo);
    setUsuario(s.usuario);
    setProxyTipo(s.proxyTipo);
    m_edit4->setText(s.proxyServidor);
    m_spin1->setValue(s.proxyPuerto);
    m_edit5->setText(s.proxyUsuario);
    m_edit6->setText(s.proxyClave);
    setDominioNombre(PControl.DominioNombre);
    setDominioUsuario(PControl.DominioUsuario);
    setIdioma(s.idioma);
    if (EspacioDeTrabajo().toUpper() == QLatin1String("QUENDA_CHILE_QA"))
        setIdioma(QStringLiteral("English"));

    setTipoDeSeguridad(1);
    m_combo1->hide();
    m_labels[0]->hide();
    colocar();
}

void TFrmLogin::colocar()
{
    const int separacion = m_compacto ? 5 : 8;
    m_image3->setGeometry(0, m_compacto ? 1 : 40, AnchoPanel, 70);
    int y = m_image3->geometry().bottom() + 1 + (m_compacto ? 15 : 30);
    QWidget* const pila[] = { m_labels[0], m_combo1, m_labels[1], m_combo2, m_labels[2], m_edit1, m_labels[3],
        m_edit2, m_labels[5], m_combo3 };
    for (QWidget* w : pila) {
        if (w->isHidden())
            continue;
        const int alto = std::max(w->sizeHint().height(), qobject_cast<QLabel*>(w) ? 18 : 28);
        w->setGeometry(Izquierda, y, AnchoEditor, alto);
        y += alto + separacion;
    }
    // The Windows-account editors take the places of the user, the password and its label.
    m_edit7->setGeometry(m_edit1->geometry());
    m_edit3->setGeometry(m_edit2->geometry());
    m_labels[4]->setGeometry(m_labels[3]->geometry());
    y = m_combo3->geometry().bottom() + 1 + 15;
    m_button1->setGeometry(Izquierda, y, AnchoEditor, m_compacto ? 40 : 44);
    m_image2->setGeometry(Izquierda, m_button1->geometry().bottom() + 1 + 15, AnchoEditor, 60);
}

void TFrmLogin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel2->setGeometry(rect());
    m_panel1->setGeometry((m_panel2->width() - AnchoPanel) / 2, 0, AnchoPanel, m_panel2->height());
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    enfocar();
}

void TFrmLogin::enfocar()
{
    const auto vacio = [](QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText().isEmpty();
        return static_cast<QLineEdit*>(w)->text().isEmpty();
    };
    for (QWidget* w :
        std::initializer_list<QWidget*> { m_combo1, m_combo2, m_edit1, m_edit7, m_edit2, m_edit3 }) {
        if (w->isVisibleTo(this) && w->isEnabled() && vacio(w)) {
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
    if (event->type() == QEvent::KeyPress && teclaPresionada(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFrmLogin::keyPressEvent(QKeyEvent* event)
{
    if (!teclaPresionada(event))
        QWidget::keyPressEvent(event);
}

bool TFrmLogin::teclaPresionada(QKeyEvent* event)
{
    m_label4->clear();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Aceptar();
        return true;
    }
    // Escape would end a modal run; the docked form has none.
    return event->key() == Qt::Key_Escape;
}

void TFrmLogin::Aceptar()
{
    if (!isEnabled())
        return;
    m_controller->Aceptar(valores(), Clave(), DominioUsuario(), DominioNombre());
}

LoginSettings TFrmLogin::valores() const
{
    LoginSettings s;
    s.tipoSeguridad = TipoDeSeguridad();
    s.espacioTrabajo = EspacioDeTrabajo();
    s.usuario = Usuario();
    s.proxyTipo = FProxyTipo;
    s.proxyServidor = m_edit4->text().trimmed();
    s.proxyPuerto = m_spin1->value();
    s.proxyUsuario = m_edit5->text();
    s.proxyClave = m_edit6->text();
    s.idioma = PControl.Idioma;
    return s;
}

void TFrmLogin::setOcupado(bool ocupado)
{
    // Disabling moves the focus away; the user goes on typing where they were.
    if (ocupado)
        m_enfocado = QApplication::focusWidget();
    setEnabled(!ocupado);
    if (!ocupado && m_enfocado && isAncestorOf(m_enfocado))
        m_enfocado->setFocus();
}

void TFrmLogin::mostrarError(const QString& text)
{
    m_image2->setVisible(!text.isEmpty());
    // Drawn now, without letting queued input run in the middle of an attempt.
    if (m_image2->isVisible())
        m_image2->repaint();
}

void TFrmLogin::TraducirFormulario()
{
    TFrmManIdioma tabla(m_opciones.archivoIdiomas.isEmpty() ? TFrmManIdioma::rutaPredeterminada()
                                                            : m_opciones.archivoIdiomas);
    tabla.setIdioma(PControl.Idioma);
    const auto clave = [&](QWidget* w) { return QStringLiteral("%1.%2").arg(objectName(), w->objectName()); };
    for (QLabel* l : m_labels)
        l->setText(tabla.ObtenerTexto(clave(l)));
    for (QPushButton* b : { m_button1, m_button2, m_button3 })
        b->setText(tabla.ObtenerTexto(clave(b)));
}

void TFrmLogin::setOpcionesAvanzadas(bool on)
{
    FOpcionesAvanzadas = on;
    m_group1->setVisible(on);
    m_button3->setText(
        on ? QStringLiteral("Ocultar Opciones Avanzadas") : QStringLiteral("Mostrar Opciones Avanzadas"));
}

int TFrmLogin::TipoDeSeguridad() const
{
    return m_combo1->currentIndex() < 0 ? 1 : m_combo1->currentData().toInt();
}

void TFrmLogin::setTipoDeSeguridad(int tipo)
{
    const int i = m_combo1->findData(tipo);
    if (i >= 0)
        m_combo1->setCurrentIndex(i);
    aplicarTipoDeSeguridad(TipoDeSeguridad());
}

void TFrmLogin::aplicarTipoDeSeguridad(int tipo)
{
    if (tipo != 1 && tipo != 2)
        return;
    const bool propio = tipo == 1;
    for (QWidget* w : std::initializer_list<QWidget*> { m_labels[3], m_edit1, m_edit2 })
        w->setVisible(propio);
    for (QWidget* w : std::initializer_list<QWidget*> { m_labels[4], m_edit3, m_edit7 })
        w->setVisible(!propio);
}

QString TFrmLogin::EspacioDeTrabajo() const
{
    return m_combo2->currentText().trimmed();
}
void TFrmLogin::setEspacioDeTrabajo(const QString& text)
{
    m_combo2->setEditText(text);
}
QString TFrmLogin::Usuario() const
{
    return m_edit1->text().trimmed();
}
void TFrmLogin::setUsuario(const QString& text)
{
    m_edit1->setText(text);
}
QString TFrmLogin::Clave() const
{
    return m_edit2->text().trimmed();
}
void TFrmLogin::setClave(const QString& text)
{
    m_edit2->setText(text);
}
QString TFrmLogin::DominioNombre() const
{
    return m_edit3->text().trimmed();
}
void TFrmLogin::setDominioNombre(const QString& text)
{
    m_edit3->setText(text);
}
QString TFrmLogin::DominioUsuario() const
{
    return m_edit7->text();
}
void TFrmLogin::setDominioUsuario(const QString& text)
{
    m_edit7->setText(text);
}

void TFrmLogin::setCallBackPrincipal(std::function<void(const QString&)> callback)
{
    m_controller->setCallBackPrincipal(std::move(callback));
}

void TFrmLogin::setProxyTipo(int tipo)
{
    FProxyTipo = tipo;
    if (tipo >= 1 && tipo <= 3)
        m_radio[tipo - 1]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*> { m_edit4, m_spin1, m_edit5, m_edit6 })
        w->setEnabled(tipo == 3);
}

void TFrmLogin::setIdioma(const QString& idioma)
{
    const QString valor = idioma.trimmed();
    PControl.Idioma = valor.isEmpty() ? QStringLiteral("Español") : valor;
    const int i = m_combo3->findText(PControl.Idioma);
    if (i >= 0)
        m_combo3->setCurrentIndex(i);
    TraducirFormulario();
}

QLabel* TFrmLogin::cxLabel(int n) const
{
    return n >= 1 && n <= 6 ? m_labels[n - 1] : nullptr;
}

} // namespace corvel
