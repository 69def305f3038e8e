#pragma once

#include "documents/form/RecordPicker.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace corvel {

class MemTableModel;

// "Seleccionar": searches with the text typed (upper case) and returns the Id of the chosen
// row. Set IdOrigenDatos, then Sentencia, then show it modally; the first search runs when it
// is shown, again on "Buscar" and on Enter. A failing search is shown and the dialog stays.
class TFrmFormularioSeleccionar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFormularioSeleccionar(QWidget* parent = nullptr);
    ~TFrmFormularioSeleccionar() override;

    // The search statement, "@Buscar" where the typed text goes.
    QString Sentencia;
    void setIdOrigenDatos(int id) { m_buscador.setIdOrigenDatos(id); }
    // The chosen row's Id, 0 without rows; raises when the rows have no Id column.
    qint64 IdSeleccionado() const;

    // Where errors go (the standard error box when unset).
    void setShowMessage(std::function<void(const QString&)> mostrar) { m_showMessage = std::move(mostrar); }
    void Buscar();

    QLineEdit* searchBox() const { return m_text; }
    QTableView* grilla() const { return m_grilla; }
    QPushButton* acceptButton() const { return m_aceptar; }
    RecordPicker& buscador() { return m_buscador; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMessage(const QString& texto);

    RecordPicker m_buscador;
    QLineEdit* m_text; // child
    QTableView* m_grilla; // child
    QPushButton* m_aceptar; // child
    MemTableModel* m_modelo = nullptr; // child
    std::function<void(const QString&)> m_showMessage;
    bool m_mostrado = false;
};

} // namespace corvel
