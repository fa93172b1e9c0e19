// C++ reverse engineering end to end: every header of a folder (by default the installed
// QtCore headers) read, translated into UML elements in a package of a new project and
// committed, through the automation interfaces, in the program without its window (the
// automation test host). Prints the elements made per second of the whole run, the share of
// the run spent in the translation (the automation calls that make and relate the elements,
// with the name lookups between them), and the peak memory of the run against the peak memory
// of a fresh process that opens the saved project (goals: at least 20,000 elements per second;
// at most twice the memory).
//
// Usage: cpp_reverse_engineering [folder]

#include "addins/cpp/reverse/translate/rev_engine.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "bench/cpp_bench_profile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point at)
{
    return std::chrono::duration<double>(Clock::now() - at).count();
}

// Peak resident memory of this process, in megabytes.
double PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// In a fresh process: the peak memory of opening the saved project.
double PeakOfLoading(const fs::path& project)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        double peak = 0;
        {
            TAutomationTestHost host;
            InstallCppProfile(host);
            host.OpenProject(project);
            peak = PeakMegabytes();
        }
        const std::string answer = std::to_string(peak);
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer.empty() ? 0 : std::stod(answer);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path headers
        = argc > 1 ? fs::path(argv[1]) : fs::path("/usr/include/x86_64-linux-gnu/qt6/QtCore");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(headers))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no headers in %s\n", headers.string().c_str());
        return 1;
    }
    const fs::path folder = fs::temp_directory_path() / ("morvane-cpp-reverse-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path saved = folder / "QtCore.mvj";

    const double before = PeakMegabytes();
    long elements = 0;
    int codeElements = 0;
    int failed = 0;
    double total = 0;
    double translation = 0;
    double peak = 0;
    {
        TAutomationTestHost host;
        InstallCppProfile(host);
        const MC::MorvaneApplication application
            = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        application.GetExtensionManager().IncludeProfile("Cpp");
        const MC::UMLPackage target = application.GetUMLFactory().CreatePackage(application.GetProject());
        target.SetName("QtCore");

        kestrum::PRevEngine engine;
        engine.SetApplication(application);
        engine.SetTargetPackage(target);
        for (const std::string& file : files)
            engine.AddFile(file);
        Clock::time_point phase {};
        engine.OnProgress = [&](kestrum::PRevEngine&, int state, const std::vector<std::string>&) {
            if (state == kestrum::PRevEngine::Creating)
                phase = Clock::now();
            else if (state == kestrum::PRevEngine::UpdatingBrowser)
                translation = SecondsSince(phase);
        };
        engine.OnElementCreated = [&](kestrum::PRevEngine&, const MC::ExtensibleModel&) { ++elements; };
        engine.OnTranslateProgress
            = [&](kestrum::PRevEngine&, const kestrum::PCppElement&, int, int all) { codeElements = all; };
        engine.OnMessage = [](kestrum::PRevEngine&, const std::string& text) {
            if (std::getenv("CPP_REVERSE_MESSAGES"))
                std::fprintf(stderr, "%s\n", text.c_str());
        };
        engine.OnFileFailed = [&](kestrum::PRevEngine&, int, int, const std::string&) { ++failed; };
        const Clock::time_point start = Clock::now();
        engine.Execute();
        total = SecondsSince(start);
        peak = PeakMegabytes();
        application.GetProjectManager().SaveProjectAs(saved.string());
    }
    const double loaded = PeakOfLoading(saved);
    fs::remove_all(folder);

    std::printf("files: %zu (%d failed)\ncode model elements: %d\nUML elements: %ld\nrun: %.3f s\nelements "
                "per second: %.0f (goal >= 20000)\n"
                "translation (automation calls): %.3f s, %.0f %% of the run\n"
                "peak memory: %.1f MB (before the run %.1f MB)\nloading the saved project: %.1f MB\n"
                "ratio: %.2f (goal <= 2)\n",
        files.size(), failed, codeElements, elements, total, static_cast<double>(elements) / total,
        translation, 100.0 * translation / total, peak, before, loaded, loaded > 0 ? peak / loaded : 0.0);
    return 0;
}
