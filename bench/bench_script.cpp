// The script engine on three loops, beside Lua 5.4 running the same loops in this run:
// a sum of i mod 7 over ten million steps, a string built from 100,000 pieces with s := s + x,
// and a recursive fib(32). Prints the ratio of our time to Lua's for each, and fails when the
// two sides' results differ.
#include "platform/script/api/ScriptEngine.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <sys/resource.h>

using corvel::script::ScriptEngine;
using corvel::script::Value;

namespace {

struct Case {
    const char* name;
    const char* pascal;
    const char* lua;
};

const Case kCases[] = {
    { "loop",
        "function Run: Integer;\n"
        "var i, s: Integer;\n"
        "begin\n"
        "  s := 0;\n"
        "  for i := 1 to 10000000 do s := s + i mod 7;\n"
        "  Result := s;\n"
        "end;\n",
        "local s = 0 for i = 1, 10000000 do s = s + i % 7 end io.write(s)" },
    { "string",
        "function Run: Integer;\n"
        "var i: Integer; s: string;\n"
        "begin\n"
        "  s := '';\n"
        "  for i := 1 to 100000 do s := s + 'abcde';\n"
        "  Result := Length(s);\n"
        "end;\n",
        "local s = '' for i = 1, 100000 do s = s .. 'abcde' end io.write(#s)" },
    { "fib",
        "function Fib(n: Integer): Integer;\n"
        "begin\n"
        "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
        "end;\n"
        "function Run: Integer;\n"
        "begin\n"
        "  Result := Fib(32);\n"
        "end;\n",
        "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
        "io.write(fib(32))" },
};

// Both sides are timed in CPU seconds (ours on this thread, Lua's as the child process's),
// so other work on the machine does not tilt the ratio.
double threadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double childCpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_CHILDREN, &u);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// What each side answered, by case, compared at the end.
std::map<std::string, std::string> g_scriptResults;
std::map<std::string, std::string> g_luaResults;

void scriptCase(benchmark::State& state, const Case* c)
{
    ScriptEngine engine;
    engine.setSource(QString::fromLatin1(c->pascal));
    engine.compile();
    for (auto _ : state) {
        double start = threadCpuSeconds();
        Value v = engine.runRoutine(QStringLiteral("Run"));
        benchmark::DoNotOptimize(v);
        state.SetIterationTime(threadCpuSeconds() - start);
        g_scriptResults[c->name] = v.toString().toStdString();
    }
}

void luaCase(benchmark::State& state, const Case* c)
{
    for (auto _ : state) {
        double start = childCpuSeconds();
        QProcess lua;
        lua.start(QStringLiteral("lua5.4"), { QStringLiteral("-e"), QString::fromLatin1(c->lua) });
        if (!lua.waitForFinished(120000) || lua.exitCode() != 0) {
            state.SkipWithError("lua5.4 did not run (is it installed?)");
            return;
        }
        state.SetIterationTime(childCpuSeconds() - start);
        g_luaResults[c->name] = lua.readAllStandardOutput().trimmed().toStdString();
    }
}

// Every case that ran on both sides gave the same result there.
bool resultsAgree()
{
    bool agree = true;
    for (const Case& c : kCases) {
        auto s = g_scriptResults.find(c.name);
        auto l = g_luaResults.find(c.name);
        if (s == g_scriptResults.end() || l == g_luaResults.end())
            continue; // filtered out, or Lua did not run
        if (s->second != l->second) {
            std::fprintf(
                stderr, "%s: the script answered %s, Lua %s\n", c.name, s->second.c_str(), l->second.c_str());
            agree = false;
        }
    }
    return agree;
}

// Keeps each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0) // with manual timing this holds the CPU seconds
                m_seconds[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
    }
    void printRatios() const
    {
        std::printf("\nscript CPU time / Lua 5.4 CPU time:\n");
        for (const Case& c : kCases) {
            auto s = m_seconds.find(std::string("script/") + c.name);
            auto l = m_seconds.find(std::string("lua/") + c.name);
            if (s == m_seconds.end() || l == m_seconds.end())
                continue;
            std::printf("  %-7s script %8.3f s   lua %8.3f s   ratio %8.4f\n", c.name, s->second, l->second,
                s->second / l->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("script/") + c.name).c_str(), scriptCase, &c)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
        auto* lua = benchmark::RegisterBenchmark((std::string("lua/") + c.name).c_str(), luaCase, &c)
                        ->Unit(benchmark::kMillisecond)
                        ->UseManualTime();
        // Lua's naive concatenation copies the whole string each time: one run is enough.
        lua->Iterations(std::string(c.name) == "string" ? 1 : 3);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return resultsAgree() ? 0 : 1;
}
