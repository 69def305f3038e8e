#include "documents/form/FormPickerDialogs.h"

#include "documents/common/TFrmMostrarConjuntoDato01.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/form/TFrmFormularioSeleccionar.h"
#include "platform/core/ErrorText.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvel {

namespace {

QRect pantalla(QWidget* ventana)
{
    QScreen* s = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

void centrar(QWidget& w, const QSize& tamano, const QRect& area)
{
    w.resize(tamano);
    w.move(area.center() - QPoint(tamano.width() / 2, tamano.height() / 2));
}

} // namespace

FormPickerDialogs::FormPickerDialogs(QWidget* ventana, CaptionTranslator* traductor)
    : m_ventana(ventana)
    , m_traductor(traductor)
{
}

qint64 FormPickerDialogs::elegirFormulario(const QString& listaFormularios, qint64 idTabla)
{
    TFrmMostrarConjuntoDato01 selector(m_ventana);
    selector.setListaFormularios(listaFormularios);
    selector.setIdTabla(idTabla);
    return selector.exec() == QDialog::Accepted ? selector.IdFormulario() : 0;
}

std::optional<qint64> FormPickerDialogs::seleccionarRegistro(int idOrigenDatos, const QString& sentencia)
{
    TFrmFormularioSeleccionar selector(m_ventana);
    selector.setIdOrigenDatos(idOrigenDatos);
    selector.Sentencia = sentencia;
    selector.setSizeGripEnabled(true);
    centrar(selector, selector.size(), pantalla(m_ventana));
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.IdSeleccionado();
}

std::optional<qint64> FormPickerDialogs::seleccionarDeConjunto(qint64 idConjunto)
{
    QDialog dialogo(m_ventana, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialogo.setObjectName(QStringLiteral("SeleccionarRegistro"));
    dialogo.setWindowTitle(QStringLiteral("Seleccionar"));
    dialogo.setSizeGripEnabled(true);
    auto* visor = new TFrmMostrarConjuntoDato(&dialogo, m_traductor);
    DataSetController& conjunto = visor->controlador();
    conjunto.SeleccionandoRegistro = true;
    conjunto.aceptarSeleccion = [&dialogo] { dialogo.accept(); };
    visor->setActualId(idConjunto);
    dialogo.setWindowTitle(conjunto.Nombre());

    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &dialogo);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    // "Aceptar" is the viewer's own open command, which in picker mode closes with OK.
    QObject::connect(aceptar, &QPushButton::clicked, visor, [visor] {
        try {
            visor->Modificar();
        } catch (const std::exception& e) {
            visor->mostrarMensaje(errorText(e));
        }
    });
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* columna = new QVBoxLayout(&dialogo);
    columna->addWidget(visor, 1);
    columna->addLayout(botones);

    const QRect area = pantalla(m_ventana);
    centrar(dialogo, QSize(qRound(area.width() * 0.8), qRound(area.height() * 0.6)), area);
    const bool aceptado = dialogo.exec() == QDialog::Accepted;
    const std::optional<qint64> elegido
        = aceptado ? std::optional<qint64>(conjunto.IdActual()) : std::nullopt;
    // The picker has no tab whose closing would keep what the user arranged in its grid.
    conjunto.cerrar();
    return elegido;
}

bool FormPickerDialogs::confirmar(const QString& pregunta)
{
    return QMessageBox::question(m_ventana, QApplication::applicationName(), pregunta,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace corvel
