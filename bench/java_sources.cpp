// Java reverse engineering on real sources no one here wrote: every .java file below the
// folders given (the JDK's java.base: `unzip src.zip 'java.base/*'` from the package
// openjdk-17-source). First the reader alone: files, MB/s, files with errors (each listed
// with its error). Then the whole run through the program's automation server, every
// visibility, no diagrams: elements made per second. Yardsticks: no crash or hang on any
// file, fewer than 1 % of the files with errors, at least 20 MB/s, at least 20,000 elements
// per second end to end.
//
// Usage: java_sources folder... [--parse-only]

#include "addins/java/reverse/parser/java_parser.h"
#include "addins/java/reverse/translate/java_reverse.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "platform/files/file_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RegisterProfiles(const TAutomationTestHost& host)
{
    const fs::path profiles = fs::path(MORVANE_SOURCE_DIR) / "data" / "profiles";
    const fs::path folder = host.GetRegistryDir() / "machine.d";
    fs::create_directories(folder);
    for (const char* name : { "UMLStandard", "Java" })
        WriteFileAtomic(folder / (std::string("profile-") + name + ".reg"),
            std::string(
                "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\")
                + name + "]\n\"Path\"=\"" + profiles.string() + "\"\n\"FileName\"=\"" + name + ".xml\"\n");
    host.LoadProfiles();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<fs::path> files;
    bool parseOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--parse-only") {
            parseOnly = true;
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(arg))
            if (entry.is_regular_file() && entry.path().extension() == ".java")
                files.push_back(entry.path());
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: java_sources folder... [--parse-only]\n");
        return 2;
    }
    std::sort(files.begin(), files.end());

    // The reader alone, on texts already in memory.
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const fs::path& file : files) {
        texts.push_back(Read(file));
        bytes += texts.back().size();
    }
    wendrel::PJavaParser parser;
    int failed = 0;
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < files.size(); ++i)
        if (!parser.ParseText(texts[i], files[i].string())) {
            ++failed;
            std::printf("  error: %s:%d:%d: %s\n", files[i].string().c_str(), parser.GetErrorLine(),
                parser.GetErrorColumn(), parser.GetErrorText().c_str());
        }
    const double parseSeconds = Seconds(start);
    std::printf("reader: %zu files, %.1f MB in %.3f s: %.1f MB/s; %d files with errors (%.2f %%)\n",
        files.size(), static_cast<double>(bytes) / 1e6, parseSeconds,
        static_cast<double>(bytes) / 1e6 / parseSeconds, failed,
        100.0 * failed / static_cast<double>(files.size()));
    if (parseOnly)
        return 0;

    // The whole run: reading, both passes, the update lock.
    TAutomationTestHost host;
    RegisterProfiles(host);
    {
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        app.GetExtensionManager().IncludeProfile("Java");
        const MC::UMLPackage target = app.GetUMLFactory().CreatePackage(app.GetProject());
        target.SetName("jdk");
        wendrel::PJavaReverse reverse(app);
        for (const fs::path& file : files)
            reverse.AddFile(file.string());
        reverse.SetTargetPackage(target);
        reverse.SetCreatePublicMember(true);
        reverse.SetCreatePackageMember(true);
        reverse.SetCreateProtectedMember(true);
        reverse.SetCreatePrivateMember(true);
        reverse.SetReverseJavaDoc(true);
        int messages = 0;
        reverse.SetMessageSink([&](const MC::UMLModelElement&, const std::string&) { ++messages; });
        long elements = 0;
        reverse.OnElementCreated = [&](const MC::UMLModelElement&) { ++elements; };
        int state = -1;
        reverse.OnStateChange = [&](int value) { state = value; };
        const Clock::time_point runStart = Clock::now();
        reverse.Execute();
        const double runSeconds = Seconds(runStart);
        std::printf("end to end: %ld elements in %.2f s: %.0f elements/s; %d messages; final state %d\n",
            elements, runSeconds, static_cast<double>(elements) / runSeconds, messages, state);
    }
    return 0;
}
