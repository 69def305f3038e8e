/*
 * Tests how `MainWindowLifecycle` reads the command line. `parseCommandLine` finds the logging and
 * local business-model switches and joins the arguments into one line.
 * `LeerParametrosLineaComandos` loads the arguments into `PControl.Parametros` and sets the global
 * flags.
 */
#include "runtime/PControl.h"
#include "shell/MainWindowLifecycle.h"

#include <gtest/gtest.h>

using namespace corvel;

TEST(CommandLine, SwitchesAndParameterLine)
{
    struct Case {
        QStringList args;
        bool writeLog;
        bool mnLocal;
        const char* line;
    };
    // The logging switch counts in any case, but only as the exact word: "=1", a trailing blank or
    // a '/' prefix do not switch it on. The line is each argument followed by ';'.
    const Case cases[] = {
        { {}, false, false, "" },
        { { "-grabarlog" }, true, false, "-grabarlog;" },
        { { "-GrabarLog" }, true, false, "-GrabarLog;" },
        { { "-GRABARLOG=1" }, false, false, "-GRABARLOG=1;" },
        { { "-GRABARLOG " }, false, false, "-GRABARLOG ;" },
        { { "-mnLocal", "Espacio=DEMO" }, false, true, "-mnLocal;Espacio=DEMO;" },
        { { "/GRABARLOG" }, false, false, "/GRABARLOG;" },
    };
    for (const Case& c : cases) {
        const auto r = MainWindowLifecycle::parseCommandLine(c.args);
        EXPECT_EQ(r.writeLog, c.writeLog) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.localBusinessModel, c.mnLocal) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.line, QString::fromUtf8(c.line));
    }
}

TEST(CommandLine, EveryArgumentIsAnItemOfTheProgramsParameters)
{
    // `Parametros` must exist before the call. The local model flag starts true to show that the
    // call clears it.
    PControl.Parametros = std::make_unique<TOParser>();
    PControl.GrabarLog = false;
    PControl.ModeloNegocioLocal = true;
    // An item is split at its first '=', so "Usuario=a=b" has the value "a=b".
    MainWindowLifecycle::LeerParametrosLineaComandos({ "Espacio=DEMO", "-GRABARLOG", "Usuario=a=b" });
    EXPECT_EQ(PControl.Parametros->Value("ESPACIO"), "DEMO") << "names are read in any case";
    EXPECT_EQ(PControl.Parametros->Value("usuario"), "a=b");
    EXPECT_TRUE(PControl.Parametros->HasField("-grabarlog")) << "the switch stays as an item";
    EXPECT_TRUE(PControl.GrabarLog);
    EXPECT_FALSE(PControl.ModeloNegocioLocal) << "reset unless the switch is given";

    // An empty command line empties the parameters but leaves logging on.
    MainWindowLifecycle::LeerParametrosLineaComandos({});
    EXPECT_TRUE(PControl.Parametros->Text().isEmpty());
    EXPECT_TRUE(PControl.GrabarLog) << "nothing switches logging off again";
    // Logging is switched off again here so the global flag does not carry into later tests.
    PControl.GrabarLog = false;
}
