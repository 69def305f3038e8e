#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace corvel {

// What the field chooser ("Seleccionar Campo", `TFrmMostrarFormulario01`) offers and what the
// user chose, without its window: the kind of control to add (its page), the fields of the
// form's definition, the data sets, and the properties of the control. A class used from one
// thread.
class FieldChooser {
public:
    enum Tipo { Campo = 0, Label = 1, Pages = 2, DataSet = 3, Button = 4 };

    // Reads the data sets of data source 1 (`Id`, `Nombre`, by `Nombre`); the first is selected.
    FieldChooser();
    // Lists given directly, for a chooser that reads nothing.
    explicit FieldChooser(QList<QPair<qint64, QString>> dataSets);

    void setTabla(const QString& tabla) { m_table = tabla; }
    QString Tabla() const { return m_table; }
    // Loads the field list of the definition row `id` of Tabla ("formulario": the fields of its
    // table's definition; otherwise the row's parameter list); 0 empties it. A missing row
    // leaves the lists as they are.
    void setActualId(qint64 id);
    qint64 ActualId() const { return m_actualId; }
    // The same from the definition text itself.
    void loadText(const QString& text);

    QStringList fields() const { return m_fields; } // sorted
    QStringList linkFields() const { return m_linkFields; }
    const QList<QPair<qint64, QString>>& dataSets() const { return m_dataSets; }

    int TipoComponente = Campo;
    bool CrearEtiqueta = true;
    bool CrearPestanas = false;
    QString NombreEtiqueta;
    QString TextoEtiqueta;
    qint64 ColorEtiqueta = 0;
    QString CampoEtiqueta;
    bool CampoSoloLectura = false;
    bool CampoObligatorio = false;
    QString TextoBoton;
    QString Tabs; // the page captions, one a line

    QString NombreCampo() const { return m_fieldName; }
    // Choosing a field proposes its caption (older parameter lists carry one) as the label.
    void setNombreCampo(const QString& campo);
    // Every line that is not blank followed by ","; "Pagina1,Pagina2,Pagina3" when all are.
    QString ListaPestanas() const;
    qint64 IdConjuntoDeDatos() const { return m_dataSetId; }
    // Selects the data set with this Id; 0 or an unknown Id selects none.
    void setIdConjuntoDeDatos(qint64 id);

    // Why the choice cannot be added, empty when it can.
    QString missing() const;

private:
    QString m_table;
    qint64 m_actualId = 0;
    QStringList m_fields;
    QStringList m_linkFields;
    QHash<QString, QString> m_titles; // older lists: field -> caption
    QList<QPair<qint64, QString>> m_dataSets;
    QString m_fieldName;
    qint64 m_dataSetId = 0;
};

} // namespace corvel
