#pragma once

#include "documents/dataset/DataSetController.h"
#include "documents/dataset/DataSetGrid.h"
#include "documents/dataset/DataSetViewer.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDialog;
class QDateEdit;
class QFrame;
class QLabel;

namespace corvel {

class DocumentPage;
class ExportFileChooser;
class GroupingGrid;
class MessageService;
class ParameterFormFactory;

// The data-set viewer: a read-only grouping grid over the data set's result. Its logic is
// DataSetController; this window draws the grid and answers the totals dialog.
class TFrmMostrarConjuntoDato : public QWidget, public DataSetGrid, public DataSetViewer {
    Q_OBJECT
public:
    // `store` null: the user's layouts in the local cache file; `translator` may be null.
    explicit TFrmMostrarConjuntoDato(QWidget* parent = nullptr, CaptionTranslator* translator = nullptr,
        std::unique_ptr<UserLayoutStore> store = nullptr);
    ~TFrmMostrarConjuntoDato() override;

    DataSetController& controller() { return *m_controller; }
    GroupingGrid* cxGrid1() const { return m_grid; }

    // The tab it lives in, as its scripts see it (`Pagina`).
    void setPage(std::unique_ptr<DocumentPage> page);

    // DataSetViewer
    void setCallBackPrincipal(MainCallback callback) override;
    void setTabTag(int tag) override;
    void setActualId(qint64 id) override;
    qint64 ActualId() const override;
    QString Nombre() const override;
    void Actualizar() override;
    // The totals dialog, modal; its rows replace the grid's totals on "Aceptar".
    void Totalizadores() override;
    // The record commands; failures go to the caller.
    void Modificar() override;
    void Agregar() override;
    void Eliminar() override;
    void Configurar() override;
    void Parametros() override;
    void FormularioParametros() override;
    void EditarScript() override;
    // The exports; the progress shows on the main window's bar.
    void Exportar() override;
    void ExportarCSV() override;
    void closing() override;

    void ExportarVista(const QString& file);
    void ExportarTobren(const QString& fileName);
    // The file dialogs of the exports; null: the user's save dialog and question box.
    void setExportFileChooser(ExportFileChooser* chooser); // not owned

    // Runs the definition editors' windows (modally unless set otherwise).
    void setRunEditor(std::function<void(QDialog&)> run) { m_runEditor = std::move(run); }

    // DataSetGrid
    GridState gridState() const override;
    void setGridState(const GridState& state) override;
    void detach() override;
    void display(const MemTable* rows, const GridState& state) override;
    void fitColumns() override;
    void showMessage(const QString& text) override;
    int currentRow() const override;
    const GridEngine* engine() const override;

    QFrame* Panel1() const { return m_customerPanel; }
    // Filter tools that the window never shows.
    QFrame* Panel3() const { return m_filterPanel; }
    // Runs a routine of the data set's script.
    void EjecutarSubrutinaScript(const QString& name);

    // Where the data set's parameter form comes from; without one, none shows.
    void setParameterForms(ParameterFormFactory* factory) { m_parameterForms = factory; } // not owned
    // The data set's parameter form above the grid, or null.
    QWidget* parameterForm() const { return m_parameterForm; }

private:
    std::unique_ptr<DataSetParameterForm> createParameterForm(qint64 id, CaptionTranslator* translator);
    void createCustomerPanel();
    void createFilterPanel();
    void loadFilter(const QString& file);
    void saveFilter(const QString& file);
    void openEditor(const DataSetEditorRoute& path, qint64 id);
    void CargarEmpleados();

    GroupingGrid* m_grid;
    ParameterFormFactory* m_parameterForms = nullptr;
    QWidget* m_parameterForm = nullptr; // child
    QFrame* m_customerPanel = nullptr;
    QFrame* m_filterPanel = nullptr;
    QComboBox* cxComboBox1 = nullptr;
    QDateEdit* cxDateEdit1 = nullptr;
    QDateEdit* cxDateEdit2 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* cxComboBox3 = nullptr;
    std::unique_ptr<UserLayoutStore> m_store;
    std::unique_ptr<DocumentPage> m_tabPage; // outlives the script host that points at it
    std::unique_ptr<MessageService> m_messages;
    std::unique_ptr<ExportFileChooser> m_dialogChooser;
    std::unique_ptr<DataSetController> m_controller;
    std::function<void(QDialog&)> m_runEditor;
};

} // namespace corvel
