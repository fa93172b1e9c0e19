/*
 * Times a code generator against writing its output again, at two project sizes. The parent
 * process builds no model itself: InChild forks a process for each step, and the child sends its
 * figures back as text through a pipe. BuildProject must come first, since it leaves in the folder
 * the project that every MeasureProcess child opens. MeasureProcess turns the answer lines back
 * into TRun records, which RunGenerationBench sorts into first and warm runs for each size and
 * prints as spreads, ratios and growth. A child that fails ends the whole benchmark.
 */
#include "bench/generation_bench.h"

#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "bench/private_folder.h"
#include "bench/uml_bench_project.h"
#include "framework/declarations/framework_startup.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

// One generator run and the plain writing of its files after it.
struct TRun {
    // Times are in seconds. The fields cross the pipe in the order of their declaration, so the
    // printing and the parsing in MeasureProcess must change together with them.
    double GenerateWall = 0;
    double GenerateProcessor = 0;
    double PlainWall = 0;
    double PlainProcessor = 0;
    double AtomicWall = 0;
    double AtomicProcessor = 0;
    size_t Files = 0;
    size_t Bytes = 0;
};

// One generated file held in memory. The path is relative to the output root, so the file can be
// written again after that root has been removed.
struct TFile {
    fs::path Relative;
    std::string Bytes;
};

// Processor time of the calling thread only: waiting for the disk does not count, nor does work
// done on other threads. 2 s and 500,000,000 ns give 2.5.
double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class F> void Timed(double& wall, double& processor, F&& body)
{
    // The wall clock is read first and last, so its interval encloses the processor interval.
    const BenchClock::time_point start = BenchClock::now();
    const double startProcessor = ThreadSeconds();
    body();
    processor = ThreadSeconds() - startProcessor;
    wall = SecondsSince(start);
}

void SyncFileSystem(const fs::path& path)
{
    // syncfs writes out the whole file system that holds the path, so leftovers of earlier steps
    // do not fall into the next timed one. The path must exist: if it cannot be opened, the sync
    // is silently skipped.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

std::vector<TFile> ReadTree(const fs::path& root)
{
    std::vector<TFile> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back({ entry.path().lexically_relative(root), ReadFileBytes(entry.path()) });
    // Directory iteration has no specified order; sorting gives both writers the same sequence and
    // keeps files of one folder mostly together.
    std::sort(
        files.begin(), files.end(), [](const TFile& a, const TFile& b) { return a.Relative < b.Relative; });
    return files;
}

// The floor: the same bytes under the same names, no temporary files, one sync at the end.
void WritePlainly(const fs::path& root, const std::vector<TFile>& files)
{
    // Remembers the last folder made, so neighbouring files skip the call. Coming back to an
    // earlier folder only repeats create_directories, which accepts an existing one.
    fs::path madeFolder;
    for (const TFile& file : files) {
        const fs::path path = root / file.Relative;
        if (path.parent_path() != madeFolder) {
            madeFolder = path.parent_path();
            fs::create_directories(madeFolder);
        }
        // A short write counts as a failure, while an empty file passes with 0 equal to 0. The
        // abort kills the child by a signal, which InChild reports as a failed process.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0
            || ::write(fd, file.Bytes.data(), file.Bytes.size()) != static_cast<ssize_t>(file.Bytes.size()))
            std::abort();
        ::close(fd);
    }
    SyncFileSystem(root);
}

// The same through the program's atomic writer, unflushed, as the generators write: what the
// safe replacement of every file costs above the floor.
void WriteAtomically(const fs::path& root, const std::vector<TFile>& files)
{
    fs::path madeFolder;
    for (const TFile& file : files) {
        const fs::path path = root / file.Relative;
        if (path.parent_path() != madeFolder) {
            madeFolder = path.parent_path();
            fs::create_directories(madeFolder);
        }
        TAtomicFileWriter writer(path);
        writer.Write(file.Bytes);
        writer.CommitUnflushed();
    }
    // One flush for all the files, inside the timed body, to match the single sync that ends
    // WritePlainly.
    FlushFileSystem(root);
}

// Runs `body` in a child process, handing it the write end of a pipe; answers what it wrote.
template <class F> std::string InChild(F&& body)
{
    int ends[2];
    if (::pipe(ends) != 0)
        std::abort();
    // Text still buffered at the fork would be copied into the child and printed twice, because
    // the child flushes its streams too.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        std::abort();
    if (child == 0) {
        ::close(ends[0]);
        body(ends[1]);
        // _Exit runs no exit handlers or static destructors and need not flush streams, so
        // buffered output has to be written out here.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    ::close(ends[1]);
    // With the parent's own write end closed, read returns 0 once the child is gone, and the loop
    // ends. Reading comes before waitpid because a child that filled the pipe would otherwise
    // block while the parent waited for it.
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a child process failed\n");
        std::exit(1);
    }
    return answer;
}

// For use in a child only: a failed or short write ends the process with status 1, which makes
// InChild stop the benchmark.
void Answer(int fd, const std::string& text)
{
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::_Exit(1);
}

// In a child: the project written, and the best of three saves.
double BuildProject(const fs::path& folder, int classCount)
{
    // The framework is initialized in the child, so none of its state reaches the parent or later
    // children. The answer is one number with six decimals, and stod stops at the line break.
    return std::stod(InChild([&](int fd) {
        InitializeFramework();
        InitializeUMLModel();
        InitializeUMLAux();
        PUMLProjectDocument* document = BuildBenchProject(folder, classCount);
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const BenchClock::time_point at = BenchClock::now();
            SaveAllDocuments(*document);
            best = std::min(best, SecondsSince(at));
        }
        FreeBenchProject(document);
        Answer(fd, std::to_string(best) + "\n");
    }));
}

// Appends classes in the order of ownership, descending through packages. The class test is by
// exact name, the package test also takes derived kinds; a class is not searched for classes
// nested in it.
void CollectClasses(const MC::UMLNamespace& owner, std::vector<MC::UMLModelElement>& classes)
{
    for (const MC::UMLModelElement& element : owner.OwnedElements()) {
        if (element.GetClassName() == "UMLClass")
            classes.push_back(element);
        else if (element.IsKindOf("UMLPackage"))
            CollectClasses(element.As<MC::UMLNamespace>(), classes);
    }
}

// In a fresh child: the project opened, then `runs` generator runs, each followed by the
// plain writing of its files.
std::vector<TRun> MeasureProcess(const TGenerationBench& bench, const fs::path& folder, int runs)
{
    const std::string answer = InChild([&](int fd) {
        TAutomationTestHost host;
        if (bench.Profile) {
            // The registry file has to be in place before LoadProfiles is called, and the profile
            // loaded before IncludeProfile names it below.
            const fs::path dropins = host.GetRegistryDir() / "machine.d";
            fs::create_directories(dropins);
            WriteFileAtomic(dropins / (std::string("profile-") + bench.Profile + ".reg"),
                std::string("MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
                            "SOFTWARE\\MORVANE\\Profiles\\")
                    + bench.Profile + "]\n\"Path\"=\"" MORVANE_SOURCE_DIR "/data/profiles\"\n\"FileName\"=\""
                    + bench.Profile + ".xml\"\n");
            host.LoadProfiles();
        }
        host.OpenProject(folder / "Project.mvj");
        const MC::MorvaneApplication application
            = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        if (bench.Profile)
            application.GetExtensionManager().IncludeProfile(bench.Profile);
        // Collected once, outside the timing, and handed to each run of this process.
        std::vector<MC::UMLModelElement> classes;
        CollectClasses(application.GetProject(), classes);
        const fs::path target = folder / "generated";
        for (int run = 0; run < runs; ++run) {
            TRun measured;
            {
                // Each run gets a newly prepared generator. The sync keeps writes still pending
                // from the setup out of the timing, and the enclosing block destroys the function
                // before its output is read back.
                const std::function<void()> generate = bench.Prepare(application, classes, target);
                SyncFileSystem(folder);
                Timed(measured.GenerateWall, measured.GenerateProcessor, generate);
            }
            const std::vector<TFile> files = ReadTree(target);
            measured.Files = files.size();
            for (const TFile& file : files)
                measured.Bytes += file.Bytes.size();
            // Each writer starts without a target folder, as the generator did, and the sync
            // settles the deletion before the clock starts. The folder above is synced because the
            // target no longer exists.
            fs::remove_all(target);
            SyncFileSystem(folder);
            Timed(measured.PlainWall, measured.PlainProcessor, [&] { WritePlainly(target, files); });
            fs::remove_all(target);
            SyncFileSystem(folder);
            Timed(measured.AtomicWall, measured.AtomicProcessor, [&] { WriteAtomically(target, files); });
            fs::remove_all(target);
            char line[256];
            std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.6f %.6f %.6f %zu %zu\n", measured.GenerateWall,
                measured.GenerateProcessor, measured.PlainWall, measured.PlainProcessor, measured.AtomicWall,
                measured.AtomicProcessor, measured.Files, measured.Bytes);
            Answer(fd, line);
        }
    });
    std::vector<TRun> measured;
    std::istringstream lines(answer);
    TRun run;
    while (lines >> run.GenerateWall >> run.GenerateProcessor >> run.PlainWall >> run.PlainProcessor
        >> run.AtomicWall >> run.AtomicProcessor >> run.Files >> run.Bytes)
        measured.push_back(run);
    // Parsing stops at the first line that does not fit, so a damaged or missing answer shows up
    // as too few runs.
    if (measured.size() != static_cast<size_t>(runs)) {
        std::fprintf(stderr, "a measuring process answered %zu runs of %d\n", measured.size(), runs);
        std::exit(1);
    }
    return measured;
}

// The results for one project size. First and Warm are filled in the same process order for both
// sizes, which PrintGrowth relies on.
struct TCount {
    int Classes = 0;
    double Save = 0;
    std::vector<TRun> First; // one per process
    std::vector<TRun> Warm; // the other runs, process by process
};

// Takes a copy because it sorts, and needs at least one value. 3, 1, 2 give 2; 1, 2, 3, 10 give (2
// + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The format must take exactly one double, as it is repeated for the three figures: "%.2f" becomes
// "%.2f / %.2f / %.2f". No values give a dash.
std::string Spread(std::vector<double> values, const char* format)
{
    if (values.empty())
        return "-";
    char text[128];
    std::snprintf(text, sizeof text, (std::string(format) + " / " + format + " / " + format).c_str(),
        *std::min_element(values.begin(), values.end()), Median(values),
        *std::max_element(values.begin(), values.end()));
    return text;
}

// Keeps the order of the runs. A ratio is thus formed within each run before the median is taken,
// not from two medians.
template <class F> std::vector<double> Each(const std::vector<TRun>& runs, F&& figure)
{
    std::vector<double> values;
    for (const TRun& run : runs)
        values.push_back(figure(run));
    return values;
}

void PrintRow(const char* name, const std::vector<double>& wall, const std::vector<double>& processor,
    const char* format)
{
    std::printf("  %-28s %-30s %s\n", name, Spread(wall, format).c_str(), Spread(processor, format).c_str());
}

void PrintRuns(const char* what, const std::vector<TRun>& runs)
{
    // With one run per process there are no warm runs, and the section is left out.
    if (runs.empty())
        return;
    std::printf(" %s (%zu)\n", what, runs.size());
    PrintRow("generation, s", Each(runs, [](const TRun& r) { return r.GenerateWall; }),
        Each(runs, [](const TRun& r) { return r.GenerateProcessor; }), "%.3f");
    PrintRow("plain writing, s", Each(runs, [](const TRun& r) { return r.PlainWall; }),
        Each(runs, [](const TRun& r) { return r.PlainProcessor; }), "%.3f");
    PrintRow("atomic writing, s", Each(runs, [](const TRun& r) { return r.AtomicWall; }),
        Each(runs, [](const TRun& r) { return r.AtomicProcessor; }), "%.3f");
    // A generation of 2 s over a plain writing of 0.5 s prints as 4.00.
    PrintRow("generation / plain (goal <= 5)",
        Each(runs, [](const TRun& r) { return r.GenerateWall / r.PlainWall; }),
        Each(runs, [](const TRun& r) { return r.GenerateProcessor / r.PlainProcessor; }), "%.2f");
}

// Each run of the larger count against the same run of the smaller count's process just before.
void PrintGrowth(const char* what, const std::vector<TRun>& small, const std::vector<TRun>& large)
{
    std::vector<double> wall;
    std::vector<double> processor;
    // Index i means the same process and the same run in both lists. With ten times the classes,
    // 0.2 s growing to 2.1 s gives 10.50, where strictly linear cost would give 10.
    for (size_t i = 0; i < std::min(small.size(), large.size()); ++i) {
        wall.push_back(large[i].GenerateWall / small[i].GenerateWall);
        processor.push_back(large[i].GenerateProcessor / small[i].GenerateProcessor);
    }
    if (!wall.empty())
        PrintRow(what, wall, processor, "%.2f");
}

} // namespace

int RunGenerationBench(int argc, char** argv, const TGenerationBench& bench)
{
    // The lower bound leaves the smaller project at least BenchUnits classes. Text that is not a
    // number reads as 0 and is raised to the bound, here and for the two counts below.
    const int classCount = argc > 1 ? std::max(BenchUnits * 10, std::atoi(argv[1])) : 10000;
    const int processes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    // A folder given by the user gets a subfolder of its own, so the removals below touch nothing
    // else in it.
    const fs::path root
        = argc > 4 ? fs::path(argv[4]) / (std::string(bench.Stem) + "-bench") : MakePrivateFolder(bench.Stem);
    fs::create_directories(root);

    std::vector<TCount> counts(2);
    // Integer division: 10,005 classes are compared with 1,000. The two sizes always differ, so
    // their folders never coincide.
    counts[0].Classes = classCount / 10;
    counts[1].Classes = classCount;
    const auto folderOf = [&](const TCount& count) { return root / std::to_string(count.Classes); };
    for (TCount& count : counts) {
        fs::create_directories(folderOf(count));
        count.Save = BuildProject(folderOf(count), count.Classes);
    }
    // The two counts' processes by turns, so that each growth figure divides two runs a few
    // seconds apart: this machine's speed changes between minutes by more than the figure's
    // goal leaves.
    for (int process = 0; process < processes; ++process)
        for (TCount& count : counts) {
            const std::vector<TRun> measured = MeasureProcess(bench, folderOf(count), runs);
            // front() is valid because runs is at least 1 and MeasureProcess returns exactly that
            // many.
            count.First.push_back(measured.front());
            count.Warm.insert(count.Warm.end(), measured.begin() + 1, measured.end());
        }
    for (const TCount& count : counts)
        fs::remove_all(folderOf(count));

    std::printf("%s code generation: %d fresh processes, %d runs each; min / median / max\n", bench.Language,
        processes, runs);
    std::printf("  %-28s %-30s %s\n", "", "wall", "processor");
    for (const TCount& count : counts) {
        // The file count and size are printed from the first run alone, standing for the others of
        // that size.
        const TRun& any = count.First.front();
        std::printf("%d classes: %zu files, %.1f MB; the project's save (document layer) %.3f s\n",
            count.Classes, any.Files, static_cast<double>(any.Bytes) / 1e6, count.Save);
        PrintRuns("first run of a process", count.First);
        PrintRuns("warm runs", count.Warm);
        // First and warm runs are pooled here, so this median covers each run of the size.
        std::vector<TRun> all = count.First;
        all.insert(all.end(), count.Warm.begin(), count.Warm.end());
        std::printf("  %-28s %.2f\n", "generation / save, medians",
            Median(Each(all, [](const TRun& r) { return r.GenerateWall; })) / count.Save);
    }
    std::printf("growth %d -> %d classes (goal <= 11)\n", counts[0].Classes, counts[1].Classes);
    PrintGrowth("first run of a process", counts[0].First, counts[1].First);
    PrintGrowth("warm runs", counts[0].Warm, counts[1].Warm);
    // Only the private folder is removed; under a folder the user named, the subfolder stays,
    // without the two projects.
    if (argc <= 4)
        fs::remove_all(root);
    return 0;
}
