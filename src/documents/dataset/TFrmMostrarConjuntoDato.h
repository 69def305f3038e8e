#pragma once

#include "documents/dataset/DataSetController.h"
#include "documents/dataset/DataSetGrid.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;

namespace corvel {

class GroupingGrid;
class TFrmMostrarFormulario;
class MessageService;

// The data-set viewer: a read-only grouping grid over the data set's result. Its logic is
// DataSetController; this window draws the grid and answers the totals dialog.
class TFrmMostrarConjuntoDato : public QWidget, public DataSetGrid {
    Q_OBJECT
public:
    // `almacen` null: the user's layouts in the local cache file; `traductor` may be null.
    explicit TFrmMostrarConjuntoDato(QWidget* parent = nullptr, CaptionTranslator* traductor = nullptr,
        std::unique_ptr<UserLayoutStore> almacen = nullptr);
    ~TFrmMostrarConjuntoDato() override;

    DataSetController& controlador() { return *m_controlador; }
    GroupingGrid* cxGrid1() const { return m_grilla; }

    void setActualId(qint64 id);
    void Actualizar();
    // The totals dialog, modal; its rows replace the grid's totals on "Aceptar".
    void Totalizadores();
    // The record commands; failures go to the caller.
    void Modificar();
    void Agregar();
    void Eliminar();
    // The design commands: the definition editor of the selected row of the listed table.
    void Configurar();
    void FormularioParametros();
    void EditarScript();
    void comandoDiseno(DefinitionCommand::Command command);

    // DataSetGrid
    GridState estadoGrilla() const override;
    void setEstadoGrilla(const GridState& estado) override;
    void desconectar() override;
    void mostrar(const MemTable* filas, const GridState& estado) override;
    void ajustarColumnas() override;
    void mostrarMensaje(const QString& texto) override;
    int filaActual() const override;

    QFrame* Panel1() const { return m_customerPanel; }

    // The data set's parameter form above the grid, or null.
    TFrmMostrarFormulario* formularioParametros() const { return m_formularioParametros; }

private:
    std::unique_ptr<DataSetParameterForm> crearFormularioParametros(qint64 id, CaptionTranslator* traductor);
    void crearPanelCliente();
    void CargarEmpleados();

    GroupingGrid* m_grilla;
    TFrmMostrarFormulario* m_formularioParametros = nullptr; // child
    QFrame* m_customerPanel = nullptr;
    QComboBox* cxComboBox1 = nullptr;
    QDateEdit* cxDateEdit1 = nullptr;
    QDateEdit* cxDateEdit2 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* cxComboBox3 = nullptr;
    std::unique_ptr<UserLayoutStore> m_almacen;
    std::unique_ptr<MessageService> m_mensajes;
    std::unique_ptr<DataSetController> m_controlador;
};

} // namespace corvel
