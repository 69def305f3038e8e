/*
 * Tests three helpers. Registry values are kept in a QSettings INI file under the user-scope path;
 * key paths and value names match without case, and anything absent reads as "". LeerNodoXML
 * follows a backslash-separated path of child element names, matched case-sensitively. The combo
 * routines select an item by its data or by its exact text.
 */
#include "runtime/ComboRoutines.h"
#include "runtime/RegistryAccess.h"
#include "runtime/XmlPath.h"

#include "platform/core/CorvelError.h"

#include <QComboBox>
#include <QDomDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

TEST(Registry, ValuesRoundTripUnderKeysThatIgnoreCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Sends user-scope INI files into the temporary folder, where the values land in
    // Corvel/registro.ini.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const QString key = QStringLiteral("Software\\Corvel\\Acceso");
    EXPECT_EQ(LeerRegistro(RaizRegistro::UsuarioActual, key, QStringLiteral("Usuario")), "");
    EscribirRegistro(
        RaizRegistro::UsuarioActual, key, QStringLiteral("Usuario"), QStringLiteral("ana; peña"));
    EscribirRegistro(RaizRegistro::UsuarioActual, key, QStringLiteral("Espacio"), QStringLiteral("DEMO"));
    EXPECT_EQ(LeerRegistro(RaizRegistro::UsuarioActual, QStringLiteral("software\\CORVEL\\acceso"),
                  QStringLiteral("USUARIO")),
        "ana; peña");
    EXPECT_EQ(LeerRegistro(RaizRegistro::UsuarioActual, key, QStringLiteral("Espacio")), "DEMO");
    EXPECT_EQ(LeerRegistro(
                  RaizRegistro::UsuarioActual, QStringLiteral("Software\\Otro"), QStringLiteral("Espacio")),
        "");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Corvel/registro.ini"))));

    // A settings folder that cannot be written: the error reaches the caller.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/proc/corvel-none"));
    // The /proc path cannot be created, so the write throws instead of failing quietly.
    EXPECT_THROW(EscribirRegistro(RaizRegistro::UsuarioActual, key, QStringLiteral("x"), QStringLiteral("y")),
        CorvelError);
    // A read from the same place does not throw; it returns an empty string.
    EXPECT_EQ(LeerRegistro(RaizRegistro::UsuarioActual, key, QStringLiteral("Usuario")), "");
}

TEST(XmlPathReading, WalksChildElementsByName)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(
        QStringLiteral("<Datos><Origen><Id>7</Id><Nombre>Ventas</Nombre></Origen><Vacio/></Datos>")));
    const QDomElement root = doc.documentElement();
    struct Case {
        const char* path;
        const char* text;
    };
    for (const Case& c : { Case { "Origen\\Id", "7" }, { "Origen\\Nombre", "Ventas" },
             { "Origen\\Falta", "" }, { "Falta\\Id", "" }, { "Vacio", "" }, { "origen\\id", "" } }) {
        EXPECT_EQ(LeerNodoXML(root, QString::fromLatin1(c.path)), c.text) << c.path;
    }
    // Starting from the document adds one level, so the path must begin with the root element
    // Datos.
    EXPECT_EQ(LeerNodoXML(doc, QStringLiteral("Datos\\Origen\\Id")), "7");
}

TEST(ComboSelection, ByObjectAndByText)
{
    QComboBox combo;
    EXPECT_EQ(ObjetoSeleccionado(&combo, -5), -5);
    combo.addItem(QStringLiteral("Uno"), 10);
    combo.addItem(QStringLiteral("Dos"), 20);
    combo.addItem(QStringLiteral("dos"), 30);
    combo.addItem(QStringLiteral("Otro dos"), 20);
    combo.setCurrentIndex(-1);
    // No current item, so the given default comes back.
    EXPECT_EQ(ObjetoSeleccionado(&combo, 0), 0);

    // Two items carry 20, and the first one, index 1, is chosen.
    SeleccionarPorObjeto(&combo, 20);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(ObjetoSeleccionado(&combo, 0), 20);
    SeleccionarPorObjeto(&combo, 99); // no such item: selection unchanged
    EXPECT_EQ(combo.currentIndex(), 1);

    // Matched with exact case: "dos" picks index 2, not "Dos" at 1 or "Otro dos".
    SeleccionarPorTexto(&combo, QStringLiteral("dos"));
    EXPECT_EQ(combo.currentIndex(), 2);
    SeleccionarPorTexto(&combo, QStringLiteral("tres")); // no such text: nothing selected
    // Unlike a failed match by object, a failed match by text clears the selection to -1.
    EXPECT_EQ(combo.currentIndex(), -1);
}
