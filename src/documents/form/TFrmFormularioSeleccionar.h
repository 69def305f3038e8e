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
    void setIdOrigenDatos(int id) { m_picker.setIdOrigenDatos(id); }
    // The chosen row's Id, 0 without rows; raises when the rows have no Id column.
    qint64 IdSeleccionado() const;

    // Where errors go (the standard error box when unset).
    void setShowMessage(std::function<void(const QString&)> display) { m_showMessage = std::move(display); }
    void Find();

    QLineEdit* searchBox() const { return m_text; }
    QTableView* grid() const { return m_grid; }
    QPushButton* acceptButton() const { return m_okButton; }
    RecordPicker& picker() { return m_picker; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMessage(const QString& text);

    RecordPicker m_picker;
    QLineEdit* m_text; // child
    QTableView* m_grid; // child
    QPushButton* m_okButton; // child
    MemTableModel* m_modelo = nullptr; // child
    std::function<void(const QString&)> m_showMessage;
    bool m_shown = false;
};

} // namespace corvel
