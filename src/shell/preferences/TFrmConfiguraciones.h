/*
 * Declares a QDialog whose properties are getters and setters straight over its child controls,
 * plus accessors that hand those controls out.
 */
#pragma once

#include <QDialog>

// Forward declarations suffice because only pointers are held here.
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
    void setNombreLetra(const QString& name);
    int TamanoLetra() const;
    void setTamanoLetra(int size);
    QString Idioma() const;
    void setIdioma(const QString& language);
    bool SeparacionCampos() const;
    void setSeparacionCampos(bool separate);

    // Direct access to the controls beyond the properties; the dialog owns them through Qt
    // parenting, so they go with it.
    QFontComboBox* cxFontNameComboBox1() const { return m_font; }
    QSpinBox* cxSpinEdit1() const { return m_size; }
    QComboBox* cxComboBox1() const { return m_language; }
    QCheckBox* CheckBox1() const { return m_spacing; }
    QPushButton* Button1() const { return m_okButton; }
    QPushButton* Button2() const { return m_cancelButton; }

private:
    // All created in the constructor and not null afterwards.
    QFontComboBox* m_font;
    QSpinBox* m_size;
    QLabel* m_languageLabel;
    QComboBox* m_language;
    QCheckBox* m_spacing;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace corvel
