// The C# reader of reverse engineering over the corpus of its tests (files written in the style
// of real libraries), each file in many copies under namespaces of their own: prints the files,
// megabytes, the rate of the parse alone (one thread, its processor time, best of three), and
// the whole reverse engineering (parse, code model, UML elements through the automation
// interfaces of the program without its window) in elements per second, with the files that
// failed. Goals: parse at least 20 MB/s, the whole run at least 20,000 elements per second.
//
// Usage: csharp_reverse [copies, default 40] [folder of .cs files]

#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/kit/parse/parser_control.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "platform/files/file_io.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

// The thread's processor time: on a shared machine it measures the reader, not its neighbours.
double Now()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const int copies = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const fs::path folder = argc > 2
        ? fs::path(argv[2])
        : fs::path(MORVANE_SOURCE_DIR) / "addins/csharp/reverse/tests/data/corpus";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".cs")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no .cs files in %s\n", folder.string().c_str());
        return 1;
    }

    // Each copy in namespaces of its own, so that the model gets distinct elements.
    const fs::path work = fs::temp_directory_path() / ("csharp_reverse_" + std::to_string(getpid()));
    std::vector<std::string> texts;
    std::vector<std::string> paths;
    size_t bytes = 0;
    for (int copy = 0; copy < copies; ++copy)
        for (const fs::path& file : files) {
            texts.push_back(Replaced(ReadFileBytes(file), "Tulvo", "Tulvo" + std::to_string(copy)));
            bytes += texts.back().size();
            const fs::path path = work / std::to_string(copy) / file.filename();
            fs::create_directories(path.parent_path());
            WriteFileAtomic(path, texts.back());
            paths.push_back(path.string());
        }
    const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);

    dellaq::PCSharpGrammar grammar;
    kit::PParserControl control;
    control.SetGrammar(&grammar);
    double parseSeconds = 1e9;
    int parseErrors = 0;
    for (int run = 0; run < 3; ++run) {
        parseErrors = 0;
        const double start = Now();
        for (const std::string& text : texts) {
            control.SetInputString(text);
            control.Parse();
            parseErrors += control.GetNumErrors() > 0 ? 1 : 0;
        }
        parseSeconds = std::min(parseSeconds, Now() - start);
    }

    double runSeconds = 0;
    long created = 0;
    std::vector<std::string> messages;
    {
        TAutomationTestHost host;
        const fs::path dropins = host.GetRegistryDir() / "machine.d";
        fs::create_directories(dropins);
        WriteFileAtomic(dropins / "profile-csharp.reg",
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
            "SOFTWARE\\MORVANE\\Profiles\\CSharp]\n"
            "\"Path\"=\"" MORVANE_SOURCE_DIR "/data/profiles\"\n\"FileName\"=\"CSharp.xml\"\n");
        host.LoadProfiles();
        const MC::MorvaneApplication application
            = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        application.GetExtensionManager().IncludeProfile("CSharp");
        const MC::UMLModel target = application.GetUMLFactory().CreateModel(application.GetProject());
        target.SetName("Reversed");
        dellaq::PRevEngine engine;
        engine.Application = application;
        engine.TargetPackage = target;
        engine.SourceFiles = paths;
        engine.OnMessage = [&](const std::string& text) { messages.push_back(text); };
        engine.OnElementProgress = [&](const std::string&, int, bool made, int) { created += made ? 1 : 0; };
        const double start = Now();
        engine.Execute();
        runSeconds = Now() - start;
    }
    fs::remove_all(work);

    std::printf("files %zu (%d copies of %zu), %.2f MB\n", texts.size(), copies, files.size(), megabytes);
    std::printf("parse: %.3f s, %.1f MB/s, %d files with errors\n", parseSeconds, megabytes / parseSeconds,
        parseErrors);
    std::printf("whole run: %.3f s, %ld elements, %.0f elements/s, %.1f MB/s\n", runSeconds, created,
        static_cast<double>(created) / runSeconds, megabytes / runSeconds);
    for (const std::string& message : messages)
        std::printf("message: %s\n", message.c_str());
    return 0;
}
