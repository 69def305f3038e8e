#include "shell/permission/tools/WorkbookReader.h"
#include "WorkbookFixtures.h"
#include "platform/core/CorvelError.h"
#include "platform/text/WorkbookSheet.h"
#include "shell/permission/PermissionTools.h"
#include "shell/permission/tools/BudgetTools.h"
#include "support/RecordedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace corvel;
using corvel::test::fixture;
using corvel::test::RecordedMessages;
using corvel::test::WorkbookReading;

namespace {

// The failure of a read, or the empty text when it did not fail.
QString failure(const QString& path, const WorkbookReader::Limits& limits = {})
{
    try {
        WorkbookReader::read(path, limits);
    } catch (const CorvelError& e) {
        return e.message();
    }
    return {};
}

// A reader program that does what the shell text says.
QString fakeReader(const QTemporaryDir& dir, const char* name, const char* script)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArrayLiteral("#!/bin/sh\n") + script + '\n');
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

TEST_F(WorkbookReading, AWorkbookThatCrashesTheReaderOnlyFailsTheLoad)
{
    // The damaged file takes down the library that reads the format, and with it any process
    // that reads it in place.
    const QString danada = fixture("planilla-danada.xls");
    QTemporaryDir dir;
    const QString salida = dir.filePath(QStringLiteral("carga.sql"));
    try {
        BudgetTools().CargarPlanillaRenta(danada, salida);
        FAIL() << "the damaged workbook was read";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith(WorkbookReader::message(danada, QString())))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(salida));

    // From the tools' button: the user is told, and the client goes on.
    qputenv("CORVEL_PRESUPUESTO_PAYROLL_PLANILLA", danada.toUtf8());
    qputenv("CORVEL_PRESUPUESTO_PAYROLL_SQL", salida.toUtf8());
    auto messages = std::make_shared<RecordedMessages>();
    PermissionTools tools(messages);
    auto* boton = tools.findChild<QPushButton*>(QStringLiteral("Button17"));
    ASSERT_TRUE(boton);
    boton->setEnabled(true); // the tool is kept disabled in the window
    boton->click();
    qunsetenv("CORVEL_PRESUPUESTO_PAYROLL_PLANILLA");
    qunsetenv("CORVEL_PRESUPUESTO_PAYROLL_SQL");
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("No se pudo leer la planilla ")))
        << messages->errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(salida));
    // A sound workbook reads after it.
    EXPECT_EQ(WorkbookReader::read(fixture("planilla-renta.xls")).text(1, 1), QStringLiteral("Id"));
}

TEST_F(WorkbookReading, AReaderThatFailsInAnyWayGivesTheUserOneMessage)
{
    QTemporaryDir dir;
    const QString workbook = fixture("planilla-renta.xls");
    const struct {
        const char* name;
        const char* script;
        const char* reason;
    } casos[] = {
        { "crash", "kill -SEGV $$", "el lector de planillas terminó de forma anormal" },
        { "hang", "exec sleep 600", "el lector de planillas no terminó a tiempo" },
        { "flood", "exec yes", "la planilla es demasiado grande" },
        { "garbage", "echo basura", "Respuesta del lector de planillas no válida: encabezado" },
        { "cut", "printf 'CORVEL-WORKBOOK 1 2 2\\n1 1 t 5\\nab'",
            "Respuesta del lector de planillas no válida" },
        { "unreadable", "exit 3", "el archivo no es una planilla que se pueda leer" },
        { "exit", "printf 'CORVEL-WORKBOOK 1 0 0\\nEND\\n'; exit 7",
            "el lector de planillas terminó con el código 7" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        qputenv("CORVEL_WORKBOOK_READER", fakeReader(dir, c.name, c.script).toUtf8());
        WorkbookReader::Limits limits; // only the reader that hangs meets the short time
        limits.timeoutMs = QLatin1String(c.name) == QLatin1String("hang") ? 500 : 120000;
        limits.maxAnswerBytes = 1 << 20;
        const QString texto = failure(workbook, limits);
        EXPECT_TRUE(texto.startsWith(WorkbookReader::message(workbook, QString()))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.reason))) << texto.toStdString();
    }
    qputenv("CORVEL_WORKBOOK_READER", dir.filePath(QStringLiteral("missing")).toUtf8());
    EXPECT_TRUE(failure(workbook).contains(QStringLiteral("no se pudo iniciar el lector de planillas")));
    qputenv("CORVEL_WORKBOOK_READER",
        fakeReader(dir, "empty", "printf 'CORVEL-WORKBOOK 1 0 0\\nEND\\n'").toUtf8());
    EXPECT_EQ(WorkbookReader::read(workbook).rows(), 0);
}

TEST(WorkbookReader, TheReaderLiesBesideTheProgram)
{
    const QByteArray saved = qgetenv("CORVEL_WORKBOOK_READER");
    qunsetenv("CORVEL_WORKBOOK_READER");
    EXPECT_EQ(WorkbookReader::program(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/corvel-workbook-reader"));
    qputenv("CORVEL_WORKBOOK_READER", "/opt/corvel/lector");
    EXPECT_EQ(WorkbookReader::program(), QStringLiteral("/opt/corvel/lector"));
    if (saved.isEmpty())
        qunsetenv("CORVEL_WORKBOOK_READER");
    else
        qputenv("CORVEL_WORKBOOK_READER", saved);
}
