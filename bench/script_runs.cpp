// What a pattern-sized script costs when it runs in the script host (TScriptRunner, the way
// patterns run) against the engine in the program's own process (TScriptEngine), both with
// the program's type library: the first run of a fresh process (each measured in a process of
// its own, this program started again), then warm runs in one process. The script is the
// pattern prelude's calls and a few dozen more against an object that answers every call with
// itself and has every interface. Prints milliseconds per run: min / median / max.
//
// Usage: script_runs [fresh processes] [warm runs]

#include "platform/mcom/com_object.h"
#include "platform/mcom/variant.h"
#include "platform/script/script_engine.h"
#include "platform/script/script_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kScript = "var app = new ActiveXObject('MORVANE.MorvaneApplication');\n"
                                "var factory = app.UMLFactory;\n"
                                "var metaModel = app.MetaModel;\n"
                                "var dgm = app.SelectionManager.ActiveDiagram;\n"
                                "var owner = dgm.DiagramOwner;\n"
                                "for (var i = 0; i < 10; i++) {\n"
                                "  var c = factory.CreateClass(owner);\n"
                                "  c.Name = 'C' + i;\n"
                                "  factory.CreateOperation(c).Name = 'Run';\n"
                                "}\n";

// Answers every call with itself and has every interface, so any chain of members reaches it
// again.
class TEcho final : public ComObject<IDispatch> {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        AddRef();
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (result) {
            VariantInit(result);
            result->vt = VT_DISPATCH;
            result->pdispVal = this;
            AddRef();
        }
        return S_OK;
    }
};

std::string TypeLibrary()
{
    std::ifstream file(MORVANE_SOURCE_DIR "/automation/generated/morvane_type_library.json");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One run's milliseconds.
double RunOnce(bool host, const std::string& library)
{
    // The program reads the library's description once and keeps it, as patterns do.
    static const auto parsed = script::TScriptTypeLibrary::FromJson(library);
    ComPtr<IDispatch> app(new TEcho);
    const Clock::time_point start = Clock::now();
    if (host) {
        script::TScriptRunner runner(parsed);
        runner.RegisterServer("MORVANE.MorvaneApplication", app.Get(), "IMorvaneApplication");
        runner.Run(kScript, "pattern.js");
    } else {
        script::TScriptEngine engine(parsed);
        engine.RegisterServer("MORVANE.MorvaneApplication", app.Get(), "IMorvaneApplication");
        engine.Run(kScript, "pattern.js");
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf(
        "%-34s %8.2f / %8.2f / %8.2f ms\n", what, times.front(), times[times.size() / 2], times.back());
}

// The first run of a fresh process: this program started again to make one.
double FreshRun(bool host)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::string mode = host ? "--first-host" : "--first-engine";
    std::string program = "/proc/self/exe";
    char* arguments[] = { program.data(), mode.data(), nullptr };
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ) != 0)
        std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char text[64] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got > 0 ? std::atof(text) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string library = TypeLibrary();
    if (argc == 2
        && (std::strcmp(argv[1], "--first-host") == 0 || std::strcmp(argv[1], "--first-engine") == 0)) {
        std::printf("%.3f\n", RunOnce(std::strcmp(argv[1], "--first-host") == 0, library));
        return 0;
    }
    const int fresh = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int warm = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    std::printf("type library %zu bytes; %d fresh processes, %d warm runs\n", library.size(), fresh, warm);
    for (const bool host : { true, false }) {
        std::vector<double> first;
        for (int i = 0; i < fresh; ++i)
            first.push_back(FreshRun(host));
        Print(host ? "script host, first run" : "engine in process, first run", first);
        std::vector<double> runs;
        for (int i = 0; i < warm; ++i)
            runs.push_back(RunOnce(host, library));
        Print(host ? "script host, warm run" : "engine in process, warm run", runs);
    }
    return 0;
}
