#include "runtime/ScriptVocabulary.h"
#include "runtime/PControl.h"

#include <gtest/gtest.h>

using namespace corvel;

TEST(ScriptVocabulary, AsignarVariableRewritesTheWholeTextSorted)
{
    struct Case {
        const char* before;
        const char* name;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        // A new name lands at its sorted place, and the old unsorted order is not kept.
        { "IdRegistro=5;Zona=Sur;Alta=20240101;", "Monto", "10",
            "Alta=20240101;IdRegistro=5;Monto=10;Zona=Sur;" },
        // An existing name, found ignoring case, keeps its written name and takes the value.
        { "IdRegistro=5;zona=Sur;", "ZONA", "Norte", "IdRegistro=5;ZONA=Norte;" },
        // An empty value removes the item; a missing one removes nothing.
        { "IdRegistro=5;Zona=Sur;", "Zona", "", "IdRegistro=5;" },
        { "IdRegistro=5;", "Nada", "", "IdRegistro=5;" },
        // Whole items compare ignoring case: "Id=" sorts before "IdRegistro=".
        { "IdRegistro=5;", "id", "7", "id=7;IdRegistro=5;" },
        // A ";" inside a value is escaped, and escaped values already there survive.
        { "Nota=a\\;b;", "Lista", "1;2", "Lista=1\\;2;Nota=a\\;b;" },
        { "", "IdRegistro", "0", "IdRegistro=0;" },
    };
    for (const Case& c : cases) {
        resetPControl();
        PControl.Variables = QString::fromUtf8(c.before);
        vxAsignarVariable(QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(PControl.Variables, QString::fromUtf8(c.after)) << c.before << " + " << c.name;
    }
    resetPControl();
}

TEST(ScriptVocabulary, CallbackTextsGoOnlyWhereACallbackIsSet)
{
    QStringList sent;
    const TGetStrProc recorder = [&](const QString& t) { sent << t; };
    EXPECT_EQ(vxMostrarConjuntoDeDatos(recorder, 42), 0);
    vxMostrarMensaje(recorder, QStringLiteral("Hola"));
    EXPECT_EQ(sent,
        (QStringList { QStringLiteral("accion=MostrarConjuntoDeDatos;Id=42"),
            QStringLiteral("accion=MostrarMensaje;Mensaje=Hola") }));

    EXPECT_EQ(vxMostrarConjuntoDeDatos({}, 42), 0);
    EXPECT_NO_THROW(vxMostrarMensaje({}, QStringLiteral("Hola")));
}

TEST(ScriptVocabulary, SiAndSeleccionarRegistro)
{
    EXPECT_EQ(SI(true, 1, 2), 1);
    EXPECT_EQ(SI(false, 1, 2), 2);
    EXPECT_EQ(SelectRecordText(QStringLiteral("select 1")), QStringLiteral("Sentencia:[select 1]"));
}
