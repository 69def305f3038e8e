#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace corvel {

// "Alerta": one alert text of a company under "Notas", closed with "Cerrar".
class TFrmQuendaMostrarAlerta : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQuendaMostrarAlerta(QWidget* parent = nullptr);
    void setNota(const QString& note);
    QString Nota() const;

private:
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace corvel
