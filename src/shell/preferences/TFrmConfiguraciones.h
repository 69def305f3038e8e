#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace corvel {

// The dialog "Preferencias": font, size and field spacing (the language row stays hidden).
// Each property reads and writes its control.
class TFrmConfiguraciones : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfiguraciones(QWidget* parent = nullptr);

    QString NombreLetra() const;
    void setNombreLetra(const QString& nombre);
    int TamanoLetra() const;
    void setTamanoLetra(int tamano);
    QString Idioma() const;
    void setIdioma(const QString& idioma);
    bool SeparacionCampos() const;
    void setSeparacionCampos(bool separar);

    QFontComboBox* cxFontNameComboBox1() const { return m_fuente; }
    QSpinBox* cxSpinEdit1() const { return m_tamano; }
    QComboBox* cxComboBox1() const { return m_idioma; }
    QCheckBox* CheckBox1() const { return m_separacion; }
    QPushButton* Button1() const { return m_aceptar; }
    QPushButton* Button2() const { return m_cancelar; }

private:
    QFontComboBox* m_fuente;
    QSpinBox* m_tamano;
    QLabel* m_etiquetaIdioma;
    QComboBox* m_idioma;
    QCheckBox* m_separacion;
    QPushButton* m_aceptar;
    QPushButton* m_cancelar;
};

} // namespace corvel
