#pragma once

// What the XMI benchmarks share: runs timed in wall and processor time, their spread, ratios run
// by run, and one operation timed in a fresh process (this program started again with
// arguments of its own), which answers its times and its peak memory on a pipe.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

namespace xmi_bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of the whole process: user and system, all threads.
inline double ProcessorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Peak resident memory of this process so far, in megabytes: the kernel's high-water mark of its
// memory (getrusage would answer the peak of the program this one was started from, too).
inline double PeakMegabytes()
{
    double kilobytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1)
                break;
        std::fclose(status);
    }
    return kilobytes / 1024.0;
}

// Resident memory of this process now, in megabytes.
inline double ResidentMegabytes()
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Wall and processor seconds of each run.
struct TTimes {
    std::vector<double> Wall;
    std::vector<double> Processor;

    template <class F> void Run(F&& body)
    {
        const Clock::time_point start = Clock::now();
        const double processor = ProcessorSeconds();
        body();
        Processor.push_back(ProcessorSeconds() - processor);
        Wall.push_back(SecondsSince(start));
    }
};

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// "min / median / max (in order: ...)".
inline void PrintSpread(const char* name, const std::vector<double>& values, const char* unit = "s")
{
    if (values.empty())
        return;
    std::printf("%-28s %8.3f %8.3f %8.3f %s  (in order:", name,
        *std::min_element(values.begin(), values.end()), Median(values),
        *std::max_element(values.begin(), values.end()), unit);
    for (const double value : values)
        std::printf(" %.3f", value);
    std::printf(")\n");
}

// The ratio of each run to the run of the same number.
inline std::vector<double> Ratios(const std::vector<double>& measured, const std::vector<double>& yardstick)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(measured.size(), yardstick.size()); ++i)
        ratios.push_back(measured[i] / yardstick[i]);
    return ratios;
}

// Both spreads and the run-by-run ratios, in wall and processor time.
inline void PrintComparison(const char* measuredName, const TTimes& measured, const char* yardstickName,
    const TTimes& yardstick, double goal)
{
    std::printf("%zu runs each                       min   median      max\n", measured.Wall.size());
    PrintSpread((std::string(measuredName) + ", wall").c_str(), measured.Wall);
    PrintSpread((std::string(measuredName) + ", processor").c_str(), measured.Processor);
    PrintSpread((std::string(yardstickName) + ", wall").c_str(), yardstick.Wall);
    PrintSpread((std::string(yardstickName) + ", processor").c_str(), yardstick.Processor);
    const std::string ratio = std::string(measuredName) + " / " + yardstickName;
    PrintSpread((ratio + ", wall").c_str(), Ratios(measured.Wall, yardstick.Wall), "");
    PrintSpread((ratio + ", processor").c_str(), Ratios(measured.Processor, yardstick.Processor), "");
    std::printf("(goal: at most %.0f)\n", goal);
}

// What a fresh process answers about its one operation.
struct TFreshRun {
    double Wall = 0;
    double Processor = 0;
    double PeakMegabytes = 0; // of the whole process
    double BeforeMegabytes = 0; // resident just before the operation
};

// In the child: the figures written to the pipe the parent named.
inline void AnswerFreshRun(int fd, const TFreshRun& run)
{
    const std::string text = std::to_string(run.Wall) + " " + std::to_string(run.Processor) + " "
        + std::to_string(run.PeakMegabytes) + " " + std::to_string(run.BeforeMegabytes) + "\n";
    [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
}

// This program started again as `self --fresh <fd> <arguments>`, its figures read back; all
// zero when it failed.
inline TFreshRun FreshRun(const char* self, const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::vector<std::string> all { self, "--fresh", std::to_string(pipeEnds[1]) };
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    TFreshRun run;
    if (std::sscanf(answer.c_str(), "%lf %lf %lf %lf", &run.Wall, &run.Processor, &run.PeakMegabytes,
            &run.BeforeMegabytes)
        != 4)
        return {};
    return run;
}

inline void PrintFreshRuns(const char* name, const std::vector<TFreshRun>& runs)
{
    TTimes times;
    std::vector<double> peaks;
    std::vector<double> grown;
    for (const TFreshRun& run : runs) {
        times.Wall.push_back(run.Wall);
        times.Processor.push_back(run.Processor);
        peaks.push_back(run.PeakMegabytes);
        grown.push_back(run.PeakMegabytes - run.BeforeMegabytes);
    }
    PrintSpread((std::string(name) + ", wall").c_str(), times.Wall);
    PrintSpread((std::string(name) + ", processor").c_str(), times.Processor);
    PrintSpread((std::string(name) + ", peak").c_str(), peaks, "MB");
    PrintSpread((std::string(name) + ", peak - before").c_str(), grown, "MB");
}

// Fresh processes' first runs of an operation against those of its yardstick, pair by pair; with
// a file size, the peak memory beyond the yardstick's against it too.
inline void PrintFreshComparison(const char* measuredName, const std::vector<TFreshRun>& measured,
    const char* yardstickName, const std::vector<TFreshRun>& yardstick, double fileMegabytes = 0)
{
    PrintFreshRuns((std::string("first ") + measuredName).c_str(), measured);
    PrintFreshRuns((std::string("first ") + yardstickName).c_str(), yardstick);
    std::vector<double> wall;
    std::vector<double> processor;
    std::vector<double> memory;
    for (size_t i = 0; i < std::min(measured.size(), yardstick.size()); ++i) {
        wall.push_back(measured[i].Wall / yardstick[i].Wall);
        processor.push_back(measured[i].Processor / yardstick[i].Processor);
        memory.push_back((measured[i].PeakMegabytes - yardstick[i].PeakMegabytes) / fileMegabytes);
    }
    const std::string ratio = std::string("first ") + measuredName + " / " + yardstickName;
    PrintSpread((ratio + ", wall").c_str(), wall, "");
    PrintSpread((ratio + ", processor").c_str(), processor, "");
    if (fileMegabytes > 0)
        PrintSpread((std::string("(peak - ") + yardstickName + "'s peak) / file").c_str(), memory, "");
}

} // namespace xmi_bench
