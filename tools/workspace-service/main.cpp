// workspace-service: the stand-in workspace, update and HTTP query services on 127.0.0.1.
#include "WorkspaceService.h"

#include "platform/core/CorvelError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <malloc.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything can announce the port: a stop that follows the announcement at once must
    // find the handlers in place, not end the process with the default action.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Large buffers (bodies, answers) are mapped and given back when freed. Left to itself the
    // allocator raises this threshold after the first such free, and each of the many threads
    // then keeps a body's worth of freed memory in its arena, where no trim reaches it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Stand-in workspace, update and HTTP query services on 127.0.0.1"));
    p.addHelpOption();
    p.addOptions({
        { "config", "Configuration file (JSON).", "file" },
        { "port", "Port on 127.0.0.1; 0 or none picks a free one.", "port", "0" },
        { "data", "Folder of the SQLite files of the query service.", "folder" },
        { "updates", "Folder of version_actual.html and the setup files.", "folder" },
        { "record", "Append every request to this file as a JSON line.", "file" },
        { "error-status", "Answer every request with this HTTP status.", "status" },
        { "statement-seconds", "How long one query request's statements may run together.", "seconds" },
    });
    p.process(app);
    try {
        corvel::tools::ServiceConfig config;
        if (p.isSet("config"))
            config = corvel::tools::ServiceConfig::load(p.value("config"));
        if (p.isSet("data"))
            config.dataFolder = p.value("data");
        if (p.isSet("updates"))
            config.updateFolder = p.value("updates");
        if (p.isSet("record"))
            config.recordFile = p.value("record");
        if (p.isSet("error-status"))
            config.errorStatus = p.value("error-status").toInt();
        if (p.isSet("statement-seconds"))
            config.statementSeconds = p.value("statement-seconds").toInt();
        // A long-running service keeps what it receives in the record file only.
        config.keepRequests = false;

        corvel::tools::WorkspaceService service(config);
        const int port = service.start(p.value("port").toInt());
        std::printf("workspace-service listening on http://127.0.0.1:%d\n", port);
        std::fflush(stdout);
        while (!g_stop)
            QThread::msleep(50);
        // A running statement or an idle kept-alive connection would hold the stop for as long
        // as it lasts: the requests get a moment to end, then the process leaves without them.
        std::atomic<bool> stopped = false;
        std::thread stopper([&] {
            service.stop();
            stopped = true;
        });
        for (int i = 0; i < 20 && !stopped; ++i)
            QThread::msleep(50);
        if (!stopped) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        stopper.join();
    } catch (const corvel::CorvelError& e) {
        std::fprintf(stderr, "workspace-service: %s\n", e.what());
        return 1;
    }
    return 0;
}
