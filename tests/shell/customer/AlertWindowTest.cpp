/*
 * Checks that the alert dialog shows its fixed title and label, shows the note read-only, and that
 * its Cerrar button closes the modal dialog.
 */
#include "shell/customer/TFrmQuendaMostrarAlerta.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvel;

TEST(AlertWindow, ShowsTheNoteUnderNotasUntilCerrar)
{
    TFrmQuendaMostrarAlerta alert;
    alert.setNota(QStringLiteral("Cliente con deuda vencida"));
    EXPECT_EQ(alert.windowTitle(), "Alerta");
    EXPECT_EQ(alert.findChild<QLabel*>()->text(), "Notas");
    EXPECT_EQ(alert.findChild<QPlainTextEdit*>()->toPlainText(), "Cliente con deuda vencida");
    EXPECT_TRUE(alert.findChild<QPlainTextEdit*>()->isReadOnly());
    auto* closeDocument = alert.findChild<QPushButton*>();
    ASSERT_NE(closeDocument, nullptr);
    EXPECT_EQ(closeDocument->text(), "Cerrar");
    // The click is queued before exec so that it runs inside the dialog's own event loop. Without
    // it, exec would block the test.
    QTimer::singleShot(0, closeDocument, &QPushButton::click);
    alert.exec(); // returns once "Cerrar" was clicked
    EXPECT_FALSE(alert.isVisible());
}
