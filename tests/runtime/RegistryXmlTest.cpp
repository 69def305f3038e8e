/*
 * Tests registry access and XML path reading. Values are stored through QSettings INI files under
 * the user-scope path, with key paths and value names matched without case, and unknown keys or
 * values read as "". A write that cannot reach its folder throws CorvelError, while a read there
 * returns "". LeerNodoXML follows a backslash-separated path of child element names, matched
 * case-sensitively.
 */
#include "runtime/RegistryAccess.h"
#include "runtime/XmlPath.h"

#include "platform/core/CorvelError.h"

#include <QDomDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

TEST(Registry, ValuesRoundTripUnderKeysThatIgnoreCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const QString key = QStringLiteral("Software\\Corvel\\Acceso");
    EXPECT_EQ(LeerRegistro(RegistryRoot::CurrentUser, key, QStringLiteral("Usuario")), "");
    EscribirRegistro(RegistryRoot::CurrentUser, key, QStringLiteral("Usuario"), QStringLiteral("ana; peña"));
    EscribirRegistro(RegistryRoot::CurrentUser, key, QStringLiteral("Espacio"), QStringLiteral("DEMO"));
    // The key path and value name differ from the written ones only in case, and still find "ana;
    // peña".
    EXPECT_EQ(LeerRegistro(RegistryRoot::CurrentUser, QStringLiteral("software\\CORVEL\\acceso"),
                  QStringLiteral("USUARIO")),
        "ana; peña");
    EXPECT_EQ(LeerRegistro(RegistryRoot::CurrentUser, key, QStringLiteral("Espacio")), "DEMO");
    EXPECT_EQ(
        LeerRegistro(RegistryRoot::CurrentUser, QStringLiteral("Software\\Otro"), QStringLiteral("Espacio")),
        "");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Corvel/registro.ini"))));

    // A settings folder that cannot be written: the error reaches the caller.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/proc/corvel-none"));
    // The /proc folder cannot be created, so the write reports CorvelError.
    EXPECT_THROW(EscribirRegistro(RegistryRoot::CurrentUser, key, QStringLiteral("x"), QStringLiteral("y")),
        CorvelError);
    EXPECT_EQ(LeerRegistro(RegistryRoot::CurrentUser, key, QStringLiteral("Usuario")), "");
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
    // Passed the document rather than its root, the path has to start with Datos.
    EXPECT_EQ(LeerNodoXML(doc, QStringLiteral("Datos\\Origen\\Id")), "7");
}
