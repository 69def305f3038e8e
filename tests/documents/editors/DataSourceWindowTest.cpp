/*
 * Drives the data-source, data-set and cube editor windows against the fixture's temporary
 * databases and checks what they report and whether they accept. Each test creates only the tables
 * it needs, opens a window on a row id, then acts through its buttons or Grabar and reads back
 * either the recorded errors or the stored row.
 */
#include "EditorFixture.h"

#include "documents/editors/TFrmManConjuntoDato02.h"
#include "documents/editors/TFrmManCubo03.h"
#include "documents/editors/TFrmManOrigenDato02.h"
#include "runtime/MessageService.h"
#include "support/ButtonWithText.h"
#include "support/RecordedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace corvel;
using namespace corvel::test;
using corvel::test::EditorFixture;

TEST_F(EditorFixture, EditorsShowASaveFailureAsTheStandardErrorAndStayOpen)
{
    // Only the central database gets origen_dato, and neither origen_dato nor conjunto_dato holds
    // row 0 or 99, so both saves below fail on a missing record.
    execute(m_central,
        QStringLiteral("create table origen_dato (Id integer, Parametros blob, vx_Estado integer, "
                       "vx_Usuario_modificacion integer, vx_Fecha_modificacion datetime)"));
    // Both windows share one recorder, so its error list holds their failures in the order they
    // happen.
    RecordedMessages messages;
    TFrmManOrigenDato02 dataSource(source());
    dataSource.setMessages(&messages);
    dataSource.setActualId(0);
    EXPECT_EQ(dataSource.Edit1()->text(), QString());
    // Button1 starts the save that fails for row 0, which gives the first recorded error.
    dataSource.Button1()->click();
    TFrmManConjuntoDato02 statement(source());
    statement.setMessages(&messages);
    statement.setActualId(99);
    buttonWithText(&statement, QStringLiteral("Aceptar"))->click();
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_EQ(messages.errors[0],
        QStringLiteral("Excepcion: No existe el registro 0 de origen_dato: no se grabaron los cambios"));
    EXPECT_EQ(messages.errors[1],
        QStringLiteral("Excepcion: No existe el registro 99 de conjunto_dato: no se grabaron los cambios"));
    // A failed save leaves each dialog unaccepted, so both windows stay open.
    EXPECT_NE(dataSource.result(), QDialog::Accepted);
    EXPECT_NE(statement.result(), QDialog::Accepted);
}

TEST_F(EditorFixture, AStoredBackEndOrEngineOutsideTheListsIsShownAndKept)
{
    // The table exists in both databases, though only the central one gets the row.
    for (const QString& p : { m_central, m_cache })
        execute(p,
            QStringLiteral("create table origen_dato (Id integer, Parametros blob, vx_Estado integer, "
                           "vx_Usuario_modificacion integer, vx_Fecha_modificacion datetime)"));
    execute(m_central,
        QStringLiteral(
            "insert into origen_dato values (1, '<Parametros_conexion><Tipo_conexion>UNIDAC"
            "</Tipo_conexion><Tipo_base_datos>POSTGRES</Tipo_base_datos></Parametros_conexion>', 1, 1, "
            "null)"));
    TFrmManOrigenDato02 window(source());
    window.setActualId(1);
    // The stored UNIDAC and POSTGRES come back as the combos' current text even though they are
    // outside the choices the window lists.
    EXPECT_EQ(window.ComboBox1()->currentText(), QStringLiteral("UNIDAC"));
    EXPECT_EQ(window.ComboBox2()->currentText(), QStringLiteral("POSTGRES"));
    // Saving must write the stored engine back rather than a list default, which the check on
    // Parametros shows.
    window.Grabar();
    EXPECT_TRUE(value(m_central, QStringLiteral("select Parametros as v from origen_dato where Id = 1"))
                    .contains(QStringLiteral("<Tipo_base_datos>POSTGRES</Tipo_base_datos>")));
}

TEST_F(EditorFixture, TheCubeEditorOnIdZeroOnlyCancels)
{
    TFrmManCubo03 window(source());
    window.setActualId(0);
    // Showing and processing events matters because isVisible is false for any widget never shown,
    // which would let the Button3 check pass regardless.
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(window.Button1()->isEnabled());
    EXPECT_FALSE(window.Button3()->isVisible());
}
