#pragma once

#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "documents/form/FormViewer.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QPushButton;
class QTableView;
class QTabWidget;

namespace corvel {

class DataSetPicker;
class FormPickerDialogs;
class LayoutWidget;
class TFrmMostrarFormulario01;
class MemTableModel;
class MessageService;
class ScriptStopWindow;
class RecordCursor;

// The form viewer: the button panel, the controls its logic (FormController) builds, bound to
// the record, and placed by the layout. User actions go back to the logic; errors they raise
// are shown, never let through the event loop.
class TFrmMostrarFormulario : public QWidget, public FormView, public FormViewer {
    Q_OBJECT
public:
    explicit TFrmMostrarFormulario(QWidget* parent = nullptr, CaptionTranslator* translator = nullptr);
    ~TFrmMostrarFormulario() override;

    FormController& controller() { return *m_controller; }

    void setTabla(const QString& tabla) override { m_controller->setTabla(tabla); }
    void setDisenando(bool designing) override { m_controller->setDisenando(designing); }
    void setCallBackPrincipal(FormController::Callback callback) override;
    void setCallBackConsulta(FormController::Callback callback);
    // Where its references pick a data set's records; without one, nothing is picked.
    void setDataSetPicker(DataSetPicker* picker); // not owned
    // Loads the form and shows it; errors reading the definition or the record raise.
    void setActualId(qint64 id) override;
    qint64 ActualId() const override { return m_controller->ActualId(); }
    QString NombreFormulario() const override { return m_controller->NombreFormulario(); }
    static QString Funcionalidades() { return FormController::Funcionalidades(); }
    void ActualizarVariables() { m_controller->ActualizarVariables(); }
    void Imprimir() override { m_controller->Imprimir(); }
    // Runs every related grid again under the busy cursor; a failing one raises after the rest.
    void ActualizarTodosLosConjuntosDeDatos() override;
    // Saves under the busy cursor; an error is shown and reported as Fallido.
    FormController::SaveResult Grabar() override;
    QString recordTableName() const override { return m_controller->recordTableName(); }
    std::shared_ptr<MemTable> ConjuntoDeDatos() const override { return m_controller->ConjuntoDeDatos(); }

    // --- design ----------------------------------------------------------------------------
    void setEstadoDiseno(bool design) override;
    bool EstadoDiseno() const override { return m_controller->EstadoDiseno(); }
    void CambiarEstado() { setEstadoDiseno(!EstadoDiseno()); }
    void Configurar() override { m_controller->Configurar(); }
    // Shows the field chooser and adds the chosen control; Cancel adds nothing.
    void CrearComponente() override;
    // Runs the chooser (modally unless set otherwise) and says whether it was accepted.
    using RunChooser = std::function<bool(TFrmMostrarFormulario01&)>;
    void setRunChooser(RunChooser run) { m_runChooser = std::move(run); }

    // Where messages and errors go (a message box when unset) and where the caption goes.
    void setShowMessage(std::function<void(const QString&)> display) { m_showMessage = std::move(display); }
    void setChangeTitle(std::function<void(const QString&)> change) { m_changeTitle = std::move(change); }

    QFrame* Panel1() const { return m_panel; }
    QPushButton* saveAndCloseButton() const { return m_saveAndCloseButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    LayoutWidget* dxLayoutControl1() const { return m_layout; }
    RecordCursor* cursor() const { return m_cursor; }
    // The widget built for a control, or null.
    QWidget* component(const QString& name) const { return m_components.value(name); }

    // FormView
    void controlAdded(const FormControl& control) override;
    QVariant componentProperty(const QString& control, const QString& name) override;
    void setComponentProperty(const QString& control, const QString& name, const QVariant& value) override;
    void showMessage(const QString& text) override;
    void setTitle(const QString& title) override;
    QString chooseFile() override;
    void openFile(const QString& path) override;
    void busy(bool busy) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* create(const FormControl& control);
    QWidget* createField(const FormControl& control);
    QWidget* createGrid(const FormControl& control);
    QTabWidget* createPages(const FormControl& control);
    void place(const FormControl& control, QWidget* widget);
    void openConnection(const FormControl& control, QWidget* widget);
    // Reference buttons, link labels, grid double clicks and navigators.
    void connectReferences(const FormControl& control, QWidget* widget);
    // Runs a user action of the logic; an error is shown and stops only that action.
    void accion(const std::function<void()>& work);
    void closeTab();
    // Shows what the logic loaded and binds the editors to the record.
    void showLoaded();
    void fitGrids();

    std::unique_ptr<ScriptStopWindow> m_stopWindow; // outlives the logic that points at it
    std::unique_ptr<MessageService> m_messages; // the script's questions; outlives the logic too
    std::unique_ptr<FormController> m_controller;
    std::unique_ptr<FormPickerDialogs> m_pickers;
    QFrame* m_panel; // child
    QPushButton* m_saveAndCloseButton; // child
    QPushButton* m_saveButton; // child
    QPushButton* m_closeButton; // child
    LayoutWidget* m_layout; // child
    QWidget* m_canvas; // child: controls placed by position (older layouts)
    RecordCursor* m_cursor; // child
    QHash<QString, QPointer<QWidget>> m_components;
    QHash<QString, MemTableModel*> m_models; // children of their views
    std::function<void(const QString&)> m_showMessage;
    std::function<void(const QString&)> m_changeTitle;
    RunChooser m_runChooser;
    void stepFontSize(bool larger);
};

} // namespace corvel
