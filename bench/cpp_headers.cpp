// The C++ reader of reverse engineering over real headers nobody here wrote: every file of the
// given folders (by default the installed QtCore, QtGui and QtWidgets headers) goes through the
// directive remover and the declaration grammar, then into one code model. Prints the files,
// megabytes, the rate of the parse alone and of the whole build (one thread, its processor time), the classes
// and members found, and the files whose parse failed with the first error of each.
//
// Usage: cpp_headers [folder...]

#include "addins/cpp/reverse/codemodel/code_model_builder.h"
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/parser/directive_remover.h"
#include "addins/kit/parse/parser_control.h"
#include "platform/files/file_io.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The thread's processor time: on a shared machine it measures the reader, not its neighbours.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};

double Seconds(double since)
{
    return Clock::now() - since;
}

class TCounter : public kestrum::PCppVisitor {
public:
    void Visit(kestrum::PCppElement& element) override
    {
        if (auto* cls = dynamic_cast<kestrum::PCppClassType*>(&element)) {
            ++Classes;
            Members += cls->DataMembers().GetCount() + cls->FunctionMembers().GetCount();
        }
    }
    long Classes = 0;
    long Members = 0;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> folders;
    for (int n = 1; n < argc; ++n)
        folders.emplace_back(argv[n]);
    if (folders.empty())
        for (const char* module : { "QtCore", "QtGui", "QtWidgets" })
            folders.emplace_back(std::filesystem::path("/usr/include/x86_64-linux-gnu/qt6") / module);

    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const auto& file : files) {
        texts.push_back(ReadFileBytes(file));
        bytes += texts.back().size();
    }
    const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);

    // The parse alone: directives out, declarations parsed, nothing built.
    kestrum::PDirectiveRemover remover;
    kestrum::PCppGrammar grammar;
    kit::PParserControl control;
    control.SetGrammar(&grammar);
    double parseSeconds = 1e9;
    long recovered = 0;
    int recoveredFiles = 0;
    std::vector<std::string> skipped;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        recovered = 0;
        recoveredFiles = 0;
        for (const std::string& text : texts) {
            control.SetInputString(remover.RunText(text));
            control.Parse();
            recovered += control.GetNumErrors();
            recoveredFiles += control.GetNumErrors() > 0 ? 1 : 0;
        }
        parseSeconds = std::min(parseSeconds, Seconds(start));
    }
    if (std::getenv("CPP_HEADERS_SKIPPED")) {
        // The declarations skipped, for looking at what the grammar does not read.
        for (size_t n = 0; n < files.size(); ++n) {
            control.SetInputString(remover.RunText(texts[n]));
            control.Parse();
            for (int e = 0; e < control.GetNumErrors(); ++e) {
                const int line = control.GetInputLineNumber(control.GetErrorStartPos(e));
                std::string text
                    = control.GetTree().GetInput().substr(static_cast<size_t>(control.GetErrorStartPos(e)),
                        static_cast<size_t>(std::min(control.GetErrorNumChars(e), 160)));
                std::replace(text.begin(), text.end(), '\n', ' ');
                std::replace(text.begin(), text.end(), '\r', ' ');
                std::printf("%s:%d: %s\n", files[n].string().c_str(), line, text.c_str());
            }
        }
    }

    // The whole build into one model, the best of three (each into a model of its own).
    double buildSeconds = 1e9;
    TCounter counter;
    std::vector<std::string> failures;
    int failed = 0;
    kestrum::PCodeModelBuilder builder;
    for (int run = 0; run < 3; ++run) {
        kestrum::PCppNamespace root;
        root.SetGlobal(true);
        builder.SetRootNamespace(&root);
        failures.clear();
        failed = 0;
        builder.OnMessage = [&](const std::string& text) { failures.push_back(text); };
        const auto start = Clock::now();
        for (size_t n = 0; n < files.size(); ++n)
            if (!builder.ParseText(files[n].string(), texts[n]))
                ++failed;
        builder.Build(); // attaches the classes defined under qualified names
        buildSeconds = std::min(buildSeconds, Seconds(start));
        counter = TCounter();
        root.Accept(counter);
        builder.Clear();
    }

    // One large generated header, at two sizes: the time should grow with the text, not faster.
    double syntheticRate[2] = {};
    const int syntheticClasses[2] = { 10000, 40000 };
    for (int size = 0; size < 2; ++size) {
        std::string header = "namespace big {\n";
        for (int n = 0; n < syntheticClasses[size]; ++n)
            header += "class C" + std::to_string(n) + " : public C" + std::to_string(n / 2)
                + " {\npublic:\n  int value(int a, const QString &b) const;\n  QList<int> items;\n};\n";
        header += "}\n";
        // Best of three with one builder, as above: the first run also pays for fresh memory.
        kestrum::PCodeModelBuilder big;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            kestrum::PCppNamespace root;
            root.SetGlobal(true);
            big.SetRootNamespace(&root);
            const auto start = Clock::now();
            big.ParseText("big.h", header);
            best = std::min(best, Seconds(start));
        }
        syntheticRate[size] = static_cast<double>(header.size()) / (1024.0 * 1024.0) / best;
    }

    std::printf("files                  %zu\n", files.size());
    std::printf("megabytes              %.2f\n", megabytes);
    std::printf("parse                  %.3f s, %.1f MB/s\n", parseSeconds, megabytes / parseSeconds);
    std::printf("build                  %.3f s, %.1f MB/s\n", buildSeconds, megabytes / buildSeconds);
    std::printf("classes                %ld\n", counter.Classes);
    std::printf("members                %ld\n", counter.Members);
    std::printf("recovered declarations %ld in %d files\n", recovered, recoveredFiles);
    std::printf("generated header       %d classes %.1f MB/s, %d classes %.1f MB/s\n", syntheticClasses[0],
        syntheticRate[0], syntheticClasses[1], syntheticRate[1]);
    std::printf("files with errors      %d (%.2f %%)\n", failed,
        files.empty() ? 0.0 : 100.0 * failed / static_cast<double>(files.size()));
    for (const std::string& failure : failures)
        std::printf("  %s\n", failure.c_str());
    return 0;
}
