#include "shell/customer/TFrmQuendaMostrarAlerta.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvel;

TEST(AlertWindow, ShowsTheNoteUnderNotasUntilCerrar)
{
    TFrmQuendaMostrarAlerta alerta;
    alerta.setNota(QStringLiteral("Cliente con deuda vencida"));
    EXPECT_EQ(alerta.windowTitle(), "Alerta");
    EXPECT_EQ(alerta.findChild<QLabel*>()->text(), "Notas");
    EXPECT_EQ(alerta.findChild<QPlainTextEdit*>()->toPlainText(), "Cliente con deuda vencida");
    EXPECT_TRUE(alerta.findChild<QPlainTextEdit*>()->isReadOnly());
    auto* cerrar = alerta.findChild<QPushButton*>();
    ASSERT_NE(cerrar, nullptr);
    EXPECT_EQ(cerrar->text(), "Cerrar");
    QTimer::singleShot(0, cerrar, &QPushButton::click);
    alerta.exec(); // returns once "Cerrar" was clicked
    EXPECT_FALSE(alerta.isVisible());
}
