/*
 * Declares the login form as a QWidget with two constructors, one of which takes Options. It
 * exposes getter/setter pairs for the login's values, accessors that return each child widget
 * under a component name, Qt event overrides and private build steps. Some getters return cached
 * members such as FOpcionesAvanzadas and FProxyTipo directly. setError and controller() go through
 * the owned LoginController, so that controller has to be present whenever they are called. Every
 * child-widget pointer starts null, so the component accessors return null until the widgets have
 * been assigned.
 */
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
    // Construction-time settings. Each field has a sentinel value (null, empty or -1) that selects
    // the default named in its inline comment.
    struct Options {
        MessageService* messages = nullptr; // not owned; null: message boxes of this form
        QString languageFile; // empty: the translation file beside the program
        QString configFile; // empty: the user's "Vantix/Acceso"
        int screenHeight = -1; // -1: the primary screen's height
    };

    explicit TFrmLogin(QWidget* parent = nullptr);
    TFrmLogin(const Options& options, QWidget* parent = nullptr);
    ~TFrmLogin() override;

    // Dereferences m_controller without a check, so it must not be called while the unique_ptr is
    // empty.
    LoginController& controller() { return *m_controller; }

    // --- properties ----------------------------------------------------------------------
    bool OpcionesAvanzadas() const { return FOpcionesAvanzadas; }
    void setOpcionesAvanzadas(bool on);
    int TipoDeSeguridad() const;
    void setTipoDeSeguridad(int type);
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
    // Only forwards the text to the controller; this inline body never touches the error label
    // itself.
    void setError(const QString& text) { m_controller->setError(text); }
    void setCallBackPrincipal(std::function<void(const QString&)> callback);
    // FProxyTipo starts at 2, so this getter returns 2 until setProxyTipo stores another value.
    int ProxyTipo() const { return FProxyTipo; }
    void setProxyTipo(int type);
    void setLanguage(const QString& language);

    // The current editors as the settings to store.
    LoginSettings values() const;
    // The start of an attempt (button "Aceptar", Enter).
    void Confirm();
    void TraducirFormulario();
    // Focus to the first visible, enabled and empty editor of the login.
    void focus();
    bool compact() const { return m_compact; }

    // Components by their names.
    QLabel* cxLabel(int n) const;
    // Each accessor returns the stored pointer unchanged, so it is null until the matching widget
    // has been assigned.
    QComboBox* cxComboBox1() const { return m_securityCombo; }
    QComboBox* cxComboBox2() const { return m_workspaceCombo; }
    QComboBox* cxComboBox3() const { return m_languageCombo; }
    QLineEdit* cxTextEdit1() const { return m_userEdit; }
    QLineEdit* cxTextEdit2() const { return m_passwordEdit; }
    QLineEdit* cxTextEdit3() const { return m_domainEdit; }
    QLineEdit* cxTextEdit7() const { return m_domainUserEdit; }
    QPushButton* cxButton1() const { return m_acceptButton; }
    QPushButton* cxButton2() const { return m_cancelButton; }
    QPushButton* cxButton3() const { return m_advancedButton; }
    QGroupBox* GroupBox1() const { return m_proxyGroup; }
    QLabel* Image2() const { return m_credentialsWarning; }
    QLabel* Label4() const { return m_errorLabel; }
    QLabel* Label12() const { return m_versionLabel; }
    QWidget* Panel1() const { return m_loginPanel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createWidgets();
    void createImages();
    void createProxy();
    void openConnection();
    void place();
    void FormCreate();
    void applySecurityType(int type);
    bool pressedKey(QKeyEvent* event);
    void showError(const QString& text);
    void setBusy(bool busy);

    Options m_options;
    // Holds a message service that the form owns itself. The service passed in Options is marked
    // as not owned, so the caller must keep it alive longer than the form.
    std::unique_ptr<MessageService> m_ownMessages;
    // Owned for the form's whole life; controller() and setError both dereference it.
    std::unique_ptr<LoginController> m_controller;
    bool FOpcionesAvanzadas = false;
    int FProxyTipo = 2;
    bool m_compact = false;
    // A QPointer becomes null when the widget it watches is destroyed, so a widget deleted during
    // an attempt leaves no dangling pointer here.
    QPointer<QWidget> m_focused; // where the focus was when an attempt began

    QWidget* m_backgroundPanel = nullptr;
    QWidget* m_loginPanel = nullptr;
    QLabel* m_vantixLogo = nullptr;
    QLabel* m_credentialsWarning = nullptr;
    QLabel* m_corvelLogo = nullptr;
    // Six label slots, all null-initialised by the empty brace list.
    QLabel* m_labels[6] = {};
    QComboBox* m_securityCombo = nullptr;
    QComboBox* m_workspaceCombo = nullptr;
    QComboBox* m_languageCombo = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_domainEdit = nullptr;
    QLineEdit* m_domainUserEdit = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_advancedButton = nullptr;
    QGroupBox* m_proxyGroup = nullptr;
    // Three radio-button slots, null-initialised like m_labels.
    QRadioButton* m_radio[3] = {};
    QLineEdit* m_proxyServerEdit = nullptr;
    QSpinBox* m_proxyPortSpin = nullptr;
    QLineEdit* m_proxyUserEdit = nullptr;
    QLineEdit* m_proxyPasswordEdit = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QLabel* m_connectingLabel = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace corvel
