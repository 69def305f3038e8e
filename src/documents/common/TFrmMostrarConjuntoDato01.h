#pragma once

#include <QDialog>

class QListWidget;

namespace corvel {

// "Seleccionar Formulario": the forms a record of one table may be opened in, the first by
// name selected. Set ListaFormularios before IdTabla.
class TFrmMostrarConjuntoDato01 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMostrarConjuntoDato01(QWidget* parent = nullptr);

    void setListaFormularios(const QString& list) { m_list = list; }
    // Fills the list with the table's forms.
    void setIdTabla(qint64 tableId);
    int FormulariosDisponibles() const;
    // The selected form's Id, 0 when nothing is selected.
    qint64 IdFormulario() const;
    QListWidget* list() const { return m_forms; }

private:
    QString m_list;
    QListWidget* m_forms;
};

} // namespace corvel
