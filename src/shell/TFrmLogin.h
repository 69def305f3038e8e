#pragma once

// The access-control form shown in the main window's document area. It draws the login's
// editors and hands every attempt to LoginController.

#include "shell/LoginController.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace corvel {

class MessageService;

class TFrmLogin : public QWidget {
    Q_OBJECT
public:
    struct Opciones {
        MessageService* mensajes = nullptr; // not owned; null: message boxes of this form
        QString archivoIdiomas; // empty: the translation file beside the program
        QString archivoConfiguracion; // empty: the user's "Vantix/Acceso"
        int altoPantalla = -1; // -1: the primary screen's height
    };

    explicit TFrmLogin(QWidget* parent = nullptr);
    TFrmLogin(const Opciones& opciones, QWidget* parent = nullptr);
    ~TFrmLogin() override;

    LoginController& controller() { return *m_controller; }

    // --- the Part's properties ----------------------------------------------------------
    bool OpcionesAvanzadas() const { return FOpcionesAvanzadas; }
    void setOpcionesAvanzadas(bool on);
    int TipoDeSeguridad() const;
    void setTipoDeSeguridad(int tipo);
    QString EspacioDeTrabajo() const;
    void setEspacioDeTrabajo(const QString& text);
    QString Usuario() const;
    void setUsuario(const QString& text);
    QString Clave() const;
    void setClave(const QString& text);
    QString DominioNombre() const;
    void setDominioNombre(const QString& text);
    QString DominioUsuario() const;
    void setDominioUsuario(const QString& text);
    void setError(const QString& text) { m_controller->setError(text); }
    void setCallBackPrincipal(std::function<void(const QString&)> callback);
    int ProxyTipo() const { return FProxyTipo; }
    void setProxyTipo(int tipo);
    void setIdioma(const QString& idioma);

    // The current editors as the settings to store.
    LoginSettings valores() const;
    // The start of an attempt (button "Aceptar", Enter).
    void Aceptar();
    void TraducirFormulario();
    // Focus to the first visible, enabled and empty editor of the login.
    void enfocar();
    bool compacto() const { return m_compacto; }

    // Components by their names.
    QLabel* cxLabel(int n) const;
    QComboBox* cxComboBox1() const { return m_combo1; }
    QComboBox* cxComboBox2() const { return m_combo2; }
    QComboBox* cxComboBox3() const { return m_combo3; }
    QLineEdit* cxTextEdit1() const { return m_edit1; }
    QLineEdit* cxTextEdit2() const { return m_edit2; }
    QLineEdit* cxTextEdit3() const { return m_edit3; }
    QLineEdit* cxTextEdit7() const { return m_edit7; }
    QPushButton* cxButton1() const { return m_button1; }
    QPushButton* cxButton2() const { return m_button2; }
    QPushButton* cxButton3() const { return m_button3; }
    QGroupBox* GroupBox1() const { return m_group1; }
    QLabel* Image2() const { return m_image2; }
    QLabel* Label4() const { return m_label4; }
    QLabel* Label12() const { return m_label12; }
    QWidget* Panel1() const { return m_panel1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void crear();
    void crearImagenes();
    void crearProxy();
    void conectar();
    void colocar();
    void FormCreate();
    void aplicarTipoDeSeguridad(int tipo);
    bool teclaPresionada(QKeyEvent* event);
    void mostrarError(const QString& text);
    void setOcupado(bool ocupado);

    Opciones m_opciones;
    std::unique_ptr<MessageService> m_mensajesPropios;
    std::unique_ptr<LoginController> m_controller;
    bool FOpcionesAvanzadas = false;
    int FProxyTipo = 2;
    bool m_compacto = false;
    QPointer<QWidget> m_enfocado; // where the focus was when an attempt began

    QWidget* m_panel2 = nullptr;
    QWidget* m_panel1 = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_image2 = nullptr;
    QLabel* m_image3 = nullptr;
    QLabel* m_labels[6] = {};
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QComboBox* m_combo3 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QLineEdit* m_edit2 = nullptr;
    QLineEdit* m_edit3 = nullptr;
    QLineEdit* m_edit7 = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QPushButton* m_button3 = nullptr;
    QGroupBox* m_group1 = nullptr;
    QRadioButton* m_radio[3] = {};
    QLineEdit* m_edit4 = nullptr;
    QSpinBox* m_spin1 = nullptr;
    QLineEdit* m_edit5 = nullptr;
    QLineEdit* m_edit6 = nullptr;
    QLabel* m_label12 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace corvel
